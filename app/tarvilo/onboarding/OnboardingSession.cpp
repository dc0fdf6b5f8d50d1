/*
 * Moves onboarding through its phases, splash, steps and hidden, and holds the flow being edited.
 * A timer ends the splash, `finish` saves the choices, and `replay` reopens the steps. Changes
 * pass through `setPhase` and `setFlow`, which signal only real differences.
 */
#include "onboarding/OnboardingSession.h"

#include "mushafdata/MushafDataModel.h"
#include "reader/ReadingSettings.h"

namespace tarvilo {

OnboardingSession::OnboardingSession(OnboardingStore store, ReadingSettings& settings, MushafDataModel& data,
                                     std::unique_ptr<OnboardingSplashTimer> timer, QObject* parent)
    : QObject(parent), store_(std::move(store)), settings_(settings), data_(data),
      timer_(timer ? std::move(timer) : OnboardingSplashTimer::qtTimer()),
      phase_(store_.isCompleted() ? Phase::hidden : Phase::splash), flow_(freshFlow()) {
    // The initial phase is set without `setPhase`, so its timer has to be started here.
    if (phase_ == Phase::splash) {
        timer_->start(splashDuration, [this] { splashEnded(); });
    }
}

OnboardingSession::~OnboardingSession() {
    timer_->stop();
}

OnboardingFlow OnboardingSession::freshFlow() const {
    return OnboardingFlow(settings_.preferences(), data_.availableMushaf());
}

void OnboardingSession::setPhase(Phase phase) {
    if (phase == phase_) {
        return;
    }
    const bool wasSplash = phase_ == Phase::splash;
    phase_ = phase;
    // The splash's wait belongs to the splash: it starts anew on entering it and ends on leaving it.
    if (wasSplash) {
        timer_->stop();
    } else if (phase_ == Phase::splash && !closed_) {
        timer_->start(splashDuration, [this] { splashEnded(); });
    }
    Q_EMIT phaseChanged();
}

void OnboardingSession::setFlow(const OnboardingFlow& flow) {
    if (flow == flow_) {
        return;
    }
    flow_ = flow;
    Q_EMIT flowChanged();
}

void OnboardingSession::updateFlow(const std::function<void(OnboardingFlow&)>& change) {
    OnboardingFlow changed = flow_;
    change(changed);
    setFlow(changed);
}

void OnboardingSession::splashEnded() {
    // Ignores a timer callback that arrives after the splash was left or the session closed.
    if (phase_ != Phase::splash || closed_) {
        return;
    }
    // The flow is renewed first, so listeners to `phaseChanged` already find current preferences
    // in it.
    setFlow(freshFlow());
    setPhase(Phase::steps);
}

void OnboardingSession::finish() {
    // The choices are applied to the preferences as they are now, and before completion is
    // recorded.
    settings_.setPreferences(flow_.applied(settings_.preferences()));
    store_.markCompleted();
    setPhase(Phase::hidden);
}

void OnboardingSession::replay() {
    setFlow(freshFlow());
    setPhase(Phase::steps);
}

void OnboardingSession::close() {
    // Closing keeps the phase and emits nothing; it bars the splash timer from starting again.
    closed_ = true;
    timer_->stop();
}

} // namespace tarvilo
