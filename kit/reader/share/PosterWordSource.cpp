/*
 * Turns an ayah record into glyph words tied to their mushaf pages, and those into words a poster
 * can draw. Collecting reads pages from the store; the later step asks the registry for the font
 * of each page and pairs it with the glyphs. Both steps give everything or nothing, so a caller
 * does not receive part of an ayah.
 */
#include "reader/share/PosterWordSource.h"

#include "data/mushaf/MushafStore.h"
#include "reader/mushaf/MushafPageFontRegistry.h"

#include <map>
#include <set>

namespace tarvilo {

namespace {

/// The number of pages, the first included, that an ayah's words are looked for on.
constexpr qint64 kPagesSearched = 4;

} // namespace

std::vector<PosterWordSource> collectWords(const MushafAyah& ayah, MushafStore& store) {
    const std::size_t wanted = ayah.words.size();
    if (wanted == 0) {
        return {};
    }
    std::vector<PosterWordSource> result;
    try {
        const std::optional<qint64> first = store.pageNumber(ayah.surah, ayah.ayah);
        if (!first) {
            return {};
        }
        std::set<qint64> taken;
        // An ayah can run over a page break, so reading goes on while words are missing. The count
        // is checked between pages only; a page once begun is read to its end.
        for (qint64 page = *first; page < *first + kPagesSearched && result.size() < wanted; ++page) {
            const std::optional<MushafPage> content = store.page(page);
            if (!content) {
                break;
            }
            for (const MushafLine& line : content->lines) {
                if (line.type != MushafLineType::ayah) {
                    continue;
                }
                for (const MushafWord& word : line.words) {
                    if (word.surah == ayah.surah && word.ayah == ayah.ayah && taken.insert(word.id).second) {
                        result.push_back({page, word});
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // A failing page read ends the visit; the words found so far face the count below.
    }
    // Only an exact match counts: 11 words found for an ayah of 12 give the empty list, also after
    // a failed read or a missing page.
    return result.size() == wanted ? result : std::vector<PosterWordSource>{};
}

// A linear search keeps the order of first appearance, which a sorted set would lose.
std::vector<qint64> fontPages(const std::vector<PosterWordSource>& words) {
    std::vector<qint64> pages;
    for (const PosterWordSource& source : words) {
        if (std::find(pages.begin(), pages.end(), source.page) == pages.end()) {
            pages.push_back(source.page);
        }
    }
    return pages;
}

std::optional<std::vector<PosterArabicWord>> arabicWords(const std::vector<PosterWordSource>& words,
                                                        MushafPageFontRegistry& fonts) {
    if (words.empty()) {
        return std::nullopt;
    }
    // All font names are resolved before the first word is built, so one missing font ends the
    // call early. The map then covers each page in `words`, and `at` below finds its entry.
    std::map<qint64, QString> names;
    for (const qint64 page : fontPages(words)) {
        const std::optional<QString> name = fonts.fontName(page);
        if (!name) {
            return std::nullopt;
        }
        names.emplace(page, *name);
    }
    std::vector<PosterArabicWord> result;
    result.reserve(words.size());
    for (const PosterWordSource& source : words) {
        result.push_back({source.word.glyphCode, names.at(source.page), source.word.text});
    }
    return result;
}

} // namespace tarvilo
