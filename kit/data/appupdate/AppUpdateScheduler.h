#pragma once

#include "data/appupdate/AppUpdateChecker.h"
#include "data/download/BackgroundWork.h"
#include "platform/BackgroundActivity.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace tarvilo {

/// The outcome of a background update check: its outcome, or the error it failed with.
using AppUpdateBackgroundResult = std::variant<AppUpdateOutcome, std::exception_ptr>;

/// Runs the update check as a repeating background activity while the user allows it. Used on the GUI
/// thread; `isEnabled` and `onResult` may be called from any thread.
class AppUpdateScheduler {
public:
    /// One day.
    static constexpr std::chrono::seconds defaultInterval{86400};

    /// Makes the activity `identifier`, repeating every `interval` with a quarter of it as tolerance;
    /// schedules nothing yet. Each check runs as a task of `work`, whose shut-down cancels it.
    AppUpdateScheduler(AppUpdateChecker checker, std::chrono::seconds interval, const QString& identifier,
                       std::function<bool()> isEnabled,
                       std::function<void(const AppUpdateBackgroundResult&)> onResult,
                       const BackgroundActivityMaker& makeActivity,
                       std::shared_ptr<BackgroundWork> work = BackgroundWork::shared());

    /// Schedules the activity when enabled and not yet started.
    void start();
    /// Invalidates the activity when started.
    void stop();

    bool started() const { return started_; }

private:
    std::shared_ptr<BackgroundActivity> activity_;
    AppUpdateChecker checker_;
    std::function<bool()> isEnabled_;
    std::function<void(const AppUpdateBackgroundResult&)> onResult_;
    std::shared_ptr<BackgroundWork> work_;
    bool started_ = false;
};

} // namespace tarvilo
