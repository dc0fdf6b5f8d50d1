/*
 * Keeps the state the user sees and moves it on as checks end. checkNow() goes to Checking, runs
 * the check on a worker and posts the outcome back through the relay, so state changes and signals
 * stay on the GUI thread. Background results enter through receiveBackground() and share apply()
 * with the user's own checks.
 */
#include "data/appupdate/AppUpdateModel.h"

namespace tarvilo {

AppUpdateModel::AppUpdateModel(AppUpdatePreference preference, std::function<void(bool)> onAutoCheckChanged,
                               Check check, std::shared_ptr<BackgroundWork> work, QObject* parent)
    : QObject(parent), preference_(std::move(preference)), onAutoCheckChanged_(std::move(onAutoCheckChanged)),
      check_(std::move(check)), autoCheckEnabled_(preference_.isAutoCheckEnabled()), work_(std::move(work)) {}

// The posted closure uses this, so the relay is detached before the members are destroyed.
AppUpdateModel::~AppUpdateModel() {
    relay_.detach();
    if (task_) {
        task_->requestStop();
    }
}

std::optional<AppRelease> AppUpdateModel::availableRelease() const {
    if (const auto* available = std::get_if<Available>(&state_)) {
        return available->release;
    }
    return std::nullopt;
}

void AppUpdateModel::checkNow() {
    if (isChecking()) {
        return;
    }
    setState(Checking{});
    // The worker calls its own copy of the check and touches no member; this is used only inside
    // the posted closure.
    task_ = work_->start([this, check = check_, post = relay_.poster()](std::stop_token stop) {
        std::optional<AppUpdateOutcome> outcome;
        try {
            outcome = check(std::move(stop));
        } catch (...) {
        }
        // An empty outcome means the check threw, whatever the error was.
        post([this, outcome] {
            if (outcome) {
                apply(*outcome);
            } else {
                setState(Failed{});
            }
            Q_EMIT checkFinished();
        });
    });
    if (!task_) {
        // The application is quitting.
        setState(Failed{});
        Q_EMIT checkFinished();
    }
}

void AppUpdateModel::setAutoCheck(bool enabled) {
    if (enabled == autoCheckEnabled_) {
        return;
    }
    // The flag changes before the signal, so a slot that sets the same value again returns at
    // once. The preference is written before the callback, which can then read the new setting.
    autoCheckEnabled_ = enabled;
    Q_EMIT autoCheckEnabledChanged();
    preference_.setAutoCheckEnabled(enabled);
    if (onAutoCheckChanged_) {
        onAutoCheckChanged_(enabled);
    }
}

void AppUpdateModel::receiveBackground(const AppUpdateBackgroundResult& result) {
    if (isChecking()) {
        return;
    }
    if (const auto* outcome = std::get_if<AppUpdateOutcome>(&result)) {
        apply(*outcome);
    }
}

void AppUpdateModel::apply(const AppUpdateOutcome& outcome) {
    setState(outcome.available ? State(Available{*outcome.available}) : State(UpToDate{}));
}

void AppUpdateModel::setState(State state) {
    // The comparison includes the release inside Available, so finding the same release again
    // emits nothing.
    if (state_ != state) {
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }
}

} // namespace tarvilo
