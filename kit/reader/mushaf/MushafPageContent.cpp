/*
 * Loads a page from the store into a self-contained value and answers questions about how it is
 * laid out. Loading converts the stored lines first, because the surah slots and the need for a
 * basmalah are worked out from the result. It then finds the header surah and the juz from one
 * anchor ayah. A missing page, surah or required basmalah throws, so a caller never receives a
 * half-filled page. The remaining methods only read the loaded value.
 */
#include "reader/mushaf/MushafPageContent.h"

#include "data/mushaf/MushafStore.h"
#include "reader/mushaf/MushafPageContentError.h"
#include "reader/mushaf/MushafPageRows.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace tarvilo {

namespace {

/// Surah lookups of one load: each surah number is read from the store at most once.
class SurahCache {
public:
    explicit SurahCache(MushafStore& store) : store_(store) {}

    // The returned reference stays valid while more surahs are added, because std::map does not
    // move its entries. A missing surah throws and leaves no entry.
    const MushafSurah& surah(qint64 number) {
        if (const auto found = surahs_.find(number); found != surahs_.end()) {
            return found->second;
        }
        std::optional<MushafSurah> surah = store_.surah(number);
        if (!surah) {
            throw MushafPageContentError::surahNotFound(number);
        }
        return surahs_.emplace(number, std::move(*surah)).first->second;
    }

private:
    MushafStore& store_;
    std::map<qint64, MushafSurah> surahs_;
};

// Ayah lines must have words and surah name lines a number; either lack throws with the page and
// line number, so later code can count on both.
MushafPageContent::Line convert(const MushafLine& line, qint64 page, SurahCache& surahs) {
    switch (line.type) {
    case MushafLineType::ayah:
        if (line.words.empty()) {
            throw MushafPageContentError::ayahLineWithoutWords(page, line.lineNumber);
        }
        return {line.lineNumber, MushafPageContent::Ayah{line.words, line.isCentered}};
    case MushafLineType::basmallah:
        return {line.lineNumber, MushafPageContent::Basmallah{}};
    case MushafLineType::surahName:
        if (!line.surahNumber) {
            throw MushafPageContentError::surahNameLineWithoutSurah(page, line.lineNumber);
        }
        return {line.lineNumber, MushafPageContent::SurahName{surahs.surah(*line.surahNumber)}};
    }
    Q_UNREACHABLE();
    return {line.lineNumber, MushafPageContent::Basmallah{}};
}

struct Anchor {
    qint64 surah = 1;
    qint64 ayah = 1;
};

/// The first word of the page, else ayah 1 of the first surah a line names, else 1:1.
Anchor anchorOf(const MushafPage& page) {
    // All lines are searched for words before names are considered, so a word wins even when a
    // surah name stands above it.
    for (const MushafLine& line : page.lines) {
        if (!line.words.empty()) {
            return {line.words.front().surah, line.words.front().ayah};
        }
    }
    for (const MushafLine& line : page.lines) {
        if (line.surahNumber) {
            return {*line.surahNumber, 1};
        }
    }
    return {};
}

std::optional<qint64> juzHolding(const std::vector<MushafSection>& juz, const Anchor& anchor) {
    for (const MushafSection& section : juz) {
        for (const MushafAyahRange& range : section.ranges) {
            // Both ends of a range are inclusive, and the first section that holds the anchor
            // wins.
            if (range.surah == anchor.surah && range.firstAyah <= anchor.ayah &&
                range.lastAyah >= anchor.ayah) {
                return section.number;
            }
        }
    }
    return std::nullopt;
}

/// The words of ayah 1:1 without its trailing end-of-ayah glyph.
std::vector<MushafWord> loadBasmalah(MushafStore& store) {
    const std::optional<MushafAyah> first = store.ayah(1, 1);
    // There must be more stored words than wordsCount, the surplus being the end glyph. With a
    // count of 4, five stored words yield the first four, while four throw.
    if (!first || static_cast<qint64>(first->words.size()) <= first->wordsCount) {
        throw MushafPageContentError::basmalahNotFound();
    }
    // A negative count would pass the check above, so it is raised to 0 to keep the end iterator
    // from falling before the beginning.
    const auto count = static_cast<std::ptrdiff_t>(std::max<qint64>(first->wordsCount, 0));
    return {first->words.begin(), first->words.begin() + count};
}

} // namespace

MushafPageContent MushafPageContent::load(qint64 page, MushafStore& store, MushafLayoutEdition edition) {
    const std::optional<MushafPage> stored = store.page(page);
    if (!stored) {
        throw MushafPageContentError::pageNotFound(page);
    }
    // Shared by the name lines, the header and the slots, so a surah used in several places is
    // read once.
    SurahCache surahs(store);

    MushafPageContent content;
    content.number = page;
    content.edition = edition;
    content.lines.reserve(stored->lines.size());
    for (const MushafLine& line : stored->lines) {
        content.lines.push_back(convert(line, page, surahs));
    }

    const Anchor anchor = anchorOf(*stored);
    content.headerSurah = surahs.surah(anchor.surah);
    content.juz = juzHolding(store.allJuz(), anchor);

    // Slots are filled for this edition alone; for the others slotSurahs stays empty when
    // displayRows() passes it on.
    if (edition == MushafLayoutEdition::indopak15) {
        for (const qint64 number : MushafPageRows::surahStarts(content.lines)) {
            content.slotSurahs.push_back(surahs.surah(number));
        }
    }

    const bool hasBasmalahLine = std::any_of(content.lines.begin(), content.lines.end(),
                                             [](const Line& line) { return isBasmallah(line.kind); });
    const bool hasBasmalahSlot =
        std::any_of(content.slotSurahs.begin(), content.slotSurahs.end(), [](const MushafSurah& surah) {
            return surah.number != MushafPageRows::surahWithoutBasmalah;
        });
    // Read only when a line or slot will show it, so a store lacking the basmalah fails just the
    // pages that need it.
    if (hasBasmalahLine || hasBasmalahSlot) {
        content.basmalah = loadBasmalah(store);
    }
    return content;
}

std::vector<MushafWord> MushafPageContent::words() const {
    std::vector<MushafWord> result;
    std::unordered_set<qint64> seen;
    for (const Line& line : lines) {
        if (const Ayah* ayah = ayahLine(line.kind)) {
            for (const MushafWord& word : ayah->words) {
                // Insertion fails for an id already seen, so a repeated word keeps its first place
                // in reading order.
                if (seen.insert(word.id).second) {
                    result.push_back(word);
                }
            }
        }
    }
    return result;
}

// Judged from the lines themselves: at most 14 of them, at least one ayah line, and every ayah
// line centred. Surah name and basmalah lines count toward the limit but need no centring.
bool MushafPageContent::isCurved() const {
    if (lines.size() > 14) {
        return false;
    }
    bool anyAyahLine = false;
    for (const Line& line : lines) {
        if (const Ayah* ayah = ayahLine(line.kind)) {
            if (!ayah->isCentered) {
                return false;
            }
            anyAyahLine = true;
        }
    }
    return anyAyahLine;
}

// The edition decides which rule applies: the line-based test, a limit to pages up to 2 with fewer
// than 15 lines, or no curve at all.
bool MushafPageContent::rendersCurved() const {
    switch (edition) {
    case MushafLayoutEdition::madinah1405:
        return isCurved();
    case MushafLayoutEdition::madinah1441:
        return number <= 2 && lines.size() < 15;
    case MushafLayoutEdition::indopak15:
        return false;
    }
    return false;
}

std::vector<MushafPageRow> MushafPageContent::displayRows() const {
    return MushafPageRows::make(lines, edition, slotSurahs);
}

} // namespace tarvilo
