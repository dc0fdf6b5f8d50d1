#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "readingmenu/MushafDownloadOption.h"
#include "reader/MushafEdition.h"

#include <QString>
#include <optional>

namespace tarvilo {

/// The texts of the onboarding's option cards, in the interface language.
class OnboardingText {
public:
    OnboardingText() = delete;

    /// Between a detail and a status: a space, a middle dot and a space.
    static QString separator();

    /// The edition's name.
    static QString title(MushafEdition edition);
    /// The edition's description; for an edition that is not available, followed by the separator and the
    /// download option's status line, or "not available" without an option.
    static QString detail(MushafEdition edition, bool isAvailable, const std::optional<MushafDownloadOption>& download);
    /// The translation's language; for one not installed, followed by the separator and "not installed".
    static QString detail(IndonesianTranslation translation, bool isInstalled);
};

} // namespace tarvilo
