/*
 * Joins an ayah's words to page fonts through the word-to-page map. `pages` gives the distinct
 * pages, `entries` pairs each word with its page and font, and `isFullyGlyphBased` tells from
 * those entries whether no word lacks a font.
 */
#include "reader/ayah/AyahWordFonts.h"

#include <algorithm>

namespace tarvilo {

std::vector<qint64> AyahWordFonts::pages(const std::vector<MushafWord>& words,
                                         const std::map<qint64, qint64>& wordPages) {
    std::vector<qint64> pages;
    for (const MushafWord& word : words) {
        if (const auto found = wordPages.find(word.id); found != wordPages.end()) {
            pages.push_back(found->second);
        }
    }
    // `std::unique` drops only neighbouring duplicates, so the sort must come first: pages 5, 4, 5
    // become 4, 5, 5 and then 4, 5.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

std::vector<AyahWordFonts::Entry> AyahWordFonts::entries(const std::vector<MushafWord>& words,
                                                         const std::map<qint64, qint64>& wordPages,
                                                         const FontName& fontName) {
    // Remembers the answer for each page, including none, so a page without a font is not asked
    // for again at its next word.
    std::map<qint64, std::optional<QString>> asked;
    std::vector<Entry> entries;
    entries.reserve(words.size());
    for (const MushafWord& word : words) {
        const auto found = wordPages.find(word.id);
        if (found == wordPages.end()) {
            // A word without a page still gets an entry, which keeps the entries in step with the
            // words.
            entries.push_back(Entry{word, std::nullopt, std::nullopt});
            continue;
        }
        const qint64 page = found->second;
        auto known = asked.find(page);
        if (known == asked.end()) {
            known = asked.emplace(page, fontName ? fontName(page) : std::nullopt).first;
        }
        entries.push_back(Entry{word, page, known->second});
    }
    return entries;
}

bool AyahWordFonts::isFullyGlyphBased(const std::vector<Entry>& entries) {
    // `std::all_of` is true for an empty range, so the empty case is ruled out separately.
    return !entries.empty() &&
           std::all_of(entries.begin(), entries.end(), [](const Entry& entry) { return entry.fontName.has_value(); });
}

} // namespace tarvilo
