#pragma once

#include "data/translation/IndonesianTranslation.h"

#include <optional>

namespace tarvilo {

/// A window's choice of another translation than the preferred one. It applies only while the preferred
/// translation is still `base`, so it lapses by itself when the preference changes.
struct TranslationOverride {
    /// The preferred translation when the choice was made.
    IndonesianTranslation base;
    /// The translation the user picked.
    IndonesianTranslation choice;

    /// The held override's choice when its base is `preferred`, else `preferred`.
    static IndonesianTranslation requested(IndonesianTranslation preferred,
                                           const std::optional<TranslationOverride>& held) {
        return held && held->base == preferred ? held->choice : preferred;
    }

    /// What choosing `chosen` while `preferred` is the preference leaves behind: an override, or none when
    /// the preferred translation itself was chosen.
    static std::optional<TranslationOverride> choosing(IndonesianTranslation chosen,
                                                       IndonesianTranslation preferred) {
        if (chosen == preferred) {
            return std::nullopt;
        }
        return TranslationOverride{preferred, chosen};
    }

    bool operator==(const TranslationOverride& other) const {
        return base == other.base && choice == other.choice;
    }
};

} // namespace tarvilo
