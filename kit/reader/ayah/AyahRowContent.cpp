/*
 * Gathers one row's content in three reads: the ayah's words are required, while the word pages
 * and the translation are optional and their failure leaves the row usable.
 */
#include "reader/ayah/AyahRowContent.h"

#include "data/mushaf/MushafStore.h"

namespace tarvilo {

std::optional<AyahRowContent> AyahRowContent::load(MushafAyahKey key, MushafStore& store,
                                                   const std::optional<AyahTranslationSource>& translations) noexcept {
    std::optional<MushafAyah> ayah;
    try {
        ayah = store.ayah(key.surah, key.ayah);
    } catch (...) {
        return std::nullopt;
    }
    // The optional is tested first because the word list may only be read when an ayah was found;
    // past this point `ayah` can be dereferenced and its words moved out.
    if (!ayah || ayah->words.empty()) {
        return std::nullopt;
    }
    std::map<qint64, qint64> wordPages;
    try {
        wordPages = store.wordPages(key.surah, key.ayah);
    } catch (...) {
        // The row still shows its words; their fonts fall back to plain text.
    }
    std::optional<AyahCopyText::Translation> translation;
    if (translations) {
        translation = translations->translation(key);
    }
    return AyahRowContent{key, std::move(ayah->words), std::move(translation), std::move(wordPages)};
}

} // namespace tarvilo
