#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/TranslationChoice.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class TranslationStore;

/// What a translation card shows for one ayah.
struct TranslationCard {
    /// The installed translations in the fixed order; may be empty.
    std::vector<TranslationChoice> choices;
    /// The translation the card shows; none when nothing is installed or there is no store.
    std::optional<IndonesianTranslation> selected;
    /// The verse of `selected` with its attribution; none when it cannot be read. A card with `selected`
    /// but no `translation` shows a missing verse, not a missing translation.
    std::optional<AyahCopyText::Translation> translation;

    /// The card of ayah `surah`:`ayah` for the requested translation (the window's override applied).
    static TranslationCard make(qint64 surah, qint64 ayah, IndonesianTranslation preferred,
                                const std::shared_ptr<TranslationStore>& store);

    bool operator==(const TranslationCard& other) const {
        return choices == other.choices && selected == other.selected && translation == other.translation;
    }
};

} // namespace tarvilo
