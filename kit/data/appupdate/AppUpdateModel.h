#pragma once

#include "data/appupdate/AppUpdateOutcome.h"
#include "data/appupdate/AppUpdatePreference.h"
#include "data/appupdate/AppUpdateScheduler.h"
#include "platform/MainThreadRelay.h"

#include <QObject>
#include <functional>
#include <stop_token>
#include <variant>

namespace tarvilo {

/// What the user sees of the application-update check: whether a check runs, whether a newer release is
/// known, whether the last user-started check failed, and whether the daily check is on. Lives on the GUI
/// thread; its check runs as a task of its background work. Signals only real changes.
class AppUpdateModel : public QObject {
    Q_OBJECT

public:
    /// No result has been applied since start-up.
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    /// The last result: a newer release.
    struct Available {
        AppRelease release;
        bool operator==(const Available&) const = default;
    };
    struct UpToDate {
        bool operator==(const UpToDate&) const = default;
    };
    /// The last user-started check failed; the error is not kept.
    struct Failed {
        bool operator==(const Failed&) const = default;
    };
    using State = std::variant<Idle, Checking, Available, UpToDate, Failed>;

    /// Runs one check, blocking a worker thread.
    using Check = std::function<AppUpdateOutcome(std::stop_token)>;

    AppUpdateModel(AppUpdatePreference preference, std::function<void(bool)> onAutoCheckChanged, Check check,
                   std::shared_ptr<BackgroundWork> work = BackgroundWork::shared(), QObject* parent = nullptr);
    /// Stops a running check; its outcome is dropped.
    ~AppUpdateModel() override;

    const State& state() const { return state_; }
    bool isChecking() const { return std::holds_alternative<Checking>(state_); }
    /// The release of an `Available` state, else none.
    std::optional<AppRelease> availableRelease() const;
    bool isAutoCheckEnabled() const { return autoCheckEnabled_; }

    /// Starts a check on a worker and returns at once; does nothing while one runs. checkFinished() follows
    /// the final state.
    void checkNow();
    /// Stores a changed setting and tells the callback; an unchanged value does nothing.
    void setAutoCheck(bool enabled);
    /// Applies a background result: ignored while a user-started check runs and when it is a failure.
    void receiveBackground(const AppUpdateBackgroundResult& result);

Q_SIGNALS:
    void stateChanged();
    void autoCheckEnabledChanged();
    void checkFinished();

private:
    void setState(State state);
    void apply(const AppUpdateOutcome& outcome);

    State state_ = Idle{};
    AppUpdatePreference preference_;
    std::function<void(bool)> onAutoCheckChanged_;
    Check check_;
    bool autoCheckEnabled_;
    std::shared_ptr<BackgroundWork> work_;
    std::optional<BackgroundWork::Task> task_;
    MainThreadRelay relay_{this};
};

} // namespace tarvilo
