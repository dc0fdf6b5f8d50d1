#pragma once

#include "data/mushaf/MushafModels.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/navigation/MushafAyahKey.h"

#include <map>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafStore;

/// What one ayah row shows: the ayah's words in the store's order, the page of each word, and the verse of the
/// shown translation.
struct AyahRowContent {
    MushafAyahKey key;
    std::vector<MushafWord> words;
    std::optional<AyahCopyText::Translation> translation;
    /// Word id → page number; an ayah across a page break has words on two pages.
    std::map<qint64, qint64> wordPages;

    bool operator==(const AyahRowContent&) const = default;

    /// None when the ayah cannot be read, is missing or has no words. A failing page look-up leaves
    /// `wordPages` empty; without a source, or without the verse, there is no translation. Never throws.
    static std::optional<AyahRowContent> load(MushafAyahKey key, MushafStore& store,
                                              const std::optional<AyahTranslationSource>& translations) noexcept;
};

} // namespace tarvilo
