#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/MushafEdition.h"
#include "reader/ReadingPreferences.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/onboarding/OnboardingStep.h"

#include <QtGlobal>
#include <optional>
#include <set>

namespace tarvilo {

/// The steps and choices of one window's onboarding: the step showing, the chosen edition and translation,
/// whether translations show on an ayah tap, and the editions whose data is available now. An edition is
/// only ever chosen among the available ones, except that a flow starts with the preferred edition as it is;
/// a change of the available editions that drops the chosen one falls back to `madinah1405`. Switching the
/// translation off keeps the translation chosen last, so it is still written into the preferences.
struct OnboardingFlow {
    /// The page and the ayah the preview shows.
    static constexpr qint64 samplePage = 1;
    static MushafAyahKey sampleAyah() { return MushafAyahKey(1, 2); }

    OnboardingStep step = OnboardingStep::mushaf;
    MushafEdition mushaf = MushafEdition::madinah1405;
    IndonesianTranslation translation = IndonesianTranslation::kemenag;
    bool showsTranslation = true;
    std::set<MushafEdition> availableMushaf;

    /// A flow at the first step with the preferences' edition, translation and show-translation setting.
    OnboardingFlow(const ReadingPreferences& preferences, std::set<MushafEdition> available);

    bool canGoBack() const { return step != OnboardingStep::mushaf; }
    bool isLast() const { return step == OnboardingStep::qari; }
    /// The next step; the last step stays.
    void next();
    /// The step before; the first step stays.
    void back();

    bool isAvailable(MushafEdition edition) const { return availableMushaf.contains(edition); }
    /// Replaces the available editions; a chosen edition that is not among them becomes `madinah1405`
    /// (also when that one is missing too).
    void setAvailableMushaf(std::set<MushafEdition> available);
    /// Chooses an available edition; false, and nothing changed, for any other.
    bool selectMushaf(MushafEdition edition);
    /// A translation is chosen and switched on; none switches translations off and keeps the chosen one.
    void selectTranslation(std::optional<IndonesianTranslation> translation);

    /// `preferences` with the edition, the translation and the show-translation setting of this flow; every
    /// other field as given.
    ReadingPreferences applied(const ReadingPreferences& preferences) const;

    bool operator==(const OnboardingFlow&) const = default;
};

} // namespace tarvilo
