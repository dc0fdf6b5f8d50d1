#pragma once

#include "data/appupdate/AppUpdateChecker.h"
#include "data/appupdate/AppUpdatePreference.h"
#include "data/appupdate/AppUpdateScheduler.h"

#include <functional>
#include <memory>
#include <mutex>

namespace tarvilo {

/// Owns the update checker, the user's setting and the daily background check, and hands background
/// results to the registered handler. Built once at start-up on the GUI thread.
class AppUpdateService {
public:
    static constexpr const char* backgroundActivityIdentifier = "com.brenmoor.tarvilo.app-update";
    using Handler = std::function<void(const AppUpdateBackgroundResult&)>;

    /// Background checks run as tasks of `work`, whose shut-down cancels a running one.
    AppUpdateService(QString installedVersion, std::optional<QString> installedBuild,
                     std::shared_ptr<const AppReleaseClient> client, AppUpdatePreference preference,
                     const BackgroundActivityMaker& makeActivity,
                     std::shared_ptr<BackgroundWork> work = BackgroundWork::shared());

    /// The running application's version ("0" when it has none) and build (none when it has none).
    static QString runningVersion();
    static std::optional<QString> runningBuild();

    const AppUpdatePreference& preference() const { return preference_; }

    /// Replaces the handler of background results, which is called on a worker thread, never under the
    /// service's lock. A result that arrives while no handler is set is dropped.
    void setBackgroundHandler(Handler handler);
    void startBackgroundChecks() { scheduler_.start(); }
    void stopBackgroundChecks() { scheduler_.stop(); }
    bool backgroundChecksStarted() const { return scheduler_.started(); }
    /// Stores the setting, then starts the daily check when enabled or stops it when not.
    void setAutoCheck(bool enabled);
    /// One check; blocks the calling worker thread. See AppUpdateChecker::check.
    AppUpdateOutcome checkNow(std::stop_token stop = {}) const { return checker_.check(std::move(stop)); }

private:
    struct HandlerBox {
        std::mutex lock;
        Handler handler;
    };

    AppUpdatePreference preference_;
    AppUpdateChecker checker_;
    std::shared_ptr<HandlerBox> handlerBox_;
    AppUpdateScheduler scheduler_;
};

} // namespace tarvilo
