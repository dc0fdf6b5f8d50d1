/*
 * Picks the opening words of an ayah, either from a given list or from the store, and maps them to
 * page fonts through shared helpers.
 */
#include "reader/library/AyahSnippet.h"

#include "data/mushaf/MushafStore.h"

namespace tarvilo {

std::optional<AyahSnippet> AyahSnippet::select(const std::vector<PosterWordSource>& words, int maxWords) {
    // This guard also keeps the subtraction and the cast to an unsigned size below from wrapping.
    if (words.size() < 2 || maxWords < 1) {
        return std::nullopt;
    }
    const std::size_t showable = words.size() - 1;
    const std::size_t taken = std::min<std::size_t>(showable, static_cast<std::size_t>(maxWords));
    // Ten words with a limit of 8 leave 9 showable, so 8 are taken and the snippet is truncated;
    // nine words are not.
    return AyahSnippet{{words.begin(), words.begin() + static_cast<std::ptrdiff_t>(taken)}, taken < showable};
}

std::optional<AyahSnippet> AyahSnippet::load(const MushafAyahKey& ayah, MushafStore& store, int maxWords) {
    std::optional<MushafAyah> record;
    try {
        record = store.ayah(ayah.surah, ayah.ayah);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!record) {
        return std::nullopt;
    }
    return select(collectWords(*record, store), maxWords);
}

std::vector<qint64> AyahSnippet::fontPages() const {
    return tarvilo::fontPages(words);
}

std::optional<std::vector<PosterArabicWord>> AyahSnippet::arabicWords(MushafPageFontRegistry& fonts) const {
    return tarvilo::arabicWords(words, fonts);
}

} // namespace tarvilo
