/*
 * Holds the choices of one onboarding apart from the stored preferences: the constructor copies
 * them in, the step and select methods change the copy, and applied returns preferences with the
 * choices merged in, so nothing is saved here.
 */
#include "reader/onboarding/OnboardingFlow.h"

namespace tarvilo {

OnboardingFlow::OnboardingFlow(const ReadingPreferences& preferences, std::set<MushafEdition> available)
    : mushaf(preferences.mushaf), translation(preferences.translation),
      showsTranslation(preferences.showsTranslationOnAyahTap), availableMushaf(std::move(available)) {}

void OnboardingFlow::next() {
    // Past the last step the lookup gives none (3 + 1 = 4), which leaves the step alone.
    if (const std::optional<OnboardingStep> following = OnboardingStep::fromRawValue(step.number() + 1)) {
        step = *following;
    }
}

void OnboardingFlow::back() {
    if (const std::optional<OnboardingStep> before = OnboardingStep::fromRawValue(step.number() - 1)) {
        step = *before;
    }
}

void OnboardingFlow::setAvailableMushaf(std::set<MushafEdition> available) {
    availableMushaf = std::move(available);
    if (!isAvailable(mushaf)) {
        // Assigned directly, because selectMushaf would refuse this edition when it is unavailable
        // too.
        mushaf = MushafEdition::madinah1405;
    }
}

bool OnboardingFlow::selectMushaf(MushafEdition edition) {
    if (!isAvailable(edition)) {
        return false;
    }
    mushaf = edition;
    return true;
}

void OnboardingFlow::selectTranslation(std::optional<IndonesianTranslation> chosen) {
    if (chosen) {
        translation = *chosen;
        showsTranslation = true;
    } else {
        // The translation field is left untouched, so switching on again can offer the same one.
        showsTranslation = false;
    }
}

ReadingPreferences OnboardingFlow::applied(const ReadingPreferences& preferences) const {
    ReadingPreferences result = preferences;
    result.mushaf = mushaf;
    result.translation = translation;
    result.showsTranslationOnAyahTap = showsTranslation;
    return result;
}

} // namespace tarvilo
