/*
 * Looks a step up by its raw value in the list of cases, so 2 gives translation while 0 and 4 give
 * none.
 */
#include "reader/onboarding/OnboardingStep.h"

namespace tarvilo {

const std::vector<OnboardingStep>& OnboardingStep::allCases() {
    static const std::vector<OnboardingStep> cases{mushaf, translation, qari};
    return cases;
}

std::optional<OnboardingStep> OnboardingStep::fromRawValue(int rawValue) {
    for (const OnboardingStep step : allCases()) {
        if (step.rawValue() == rawValue) {
            return step;
        }
    }
    return std::nullopt;
}

} // namespace tarvilo
