/*
 * Binds the replay command to the request published under the focus key, without a shortcut of its
 * own.
 */
#include "onboarding/OnboardingCommands.h"

#include "onboarding/OnboardingRequest.h"

namespace tarvilo {

OnboardingCommands::OnboardingCommands(FocusedScene& scene, QObject* parent)
    : QObject(parent), replay_(scene, QLatin1String(OnboardingRequest::focusKey), qtTrId("onboarding.menu.replay"),
                               QKeySequence(), [](QObject& value) {
                                   // The value arrives as a plain QObject, so one of another type
                                   // is ignored.
                                   if (auto* request = qobject_cast<OnboardingRequest*>(&value)) {
                                       request->replay();
                                   }
                               }) {}

OnboardingCommands::~OnboardingCommands() = default;

} // namespace tarvilo
