/*
 * Ties the update check to a repeating background activity. start() schedules a closure that, at
 * each run, decides whether to defer, hands the check to the background work, and reports the
 * result and then the completion from the worker.
 */
#include "data/appupdate/AppUpdateScheduler.h"

namespace tarvilo {

// The tolerance is a quarter of the interval: 86400 seconds gives 21600.
AppUpdateScheduler::AppUpdateScheduler(AppUpdateChecker checker, std::chrono::seconds interval,
                                       const QString& identifier, std::function<bool()> isEnabled,
                                       std::function<void(const AppUpdateBackgroundResult&)> onResult,
                                       const BackgroundActivityMaker& makeActivity,
                                       std::shared_ptr<BackgroundWork> work)
    : activity_(makeActivity(BackgroundActivity::Configuration{identifier, interval, interval / 4, true})),
      checker_(std::move(checker)), isEnabled_(std::move(isEnabled)), onResult_(std::move(onResult)),
      work_(std::move(work)) {}

void AppUpdateScheduler::start() {
    if (!isEnabled_() || started_) {
        return;
    }
    // The work holds the activity only weakly and carries its own copies of what it calls.
    std::weak_ptr<BackgroundActivity> weakActivity = activity_;
    activity_->schedule([weakActivity, checker = checker_, isEnabled = isEnabled_, onResult = onResult_,
                         work = work_](const BackgroundActivity::Completion& completion) {
        const auto activity = weakActivity.lock();
        // The setting is asked again at each run because it may have been switched off since
        // start(). If the activity is gone, only the setting decides.
        if ((activity && activity->shouldDefer()) || !isEnabled()) {
            completion(BackgroundActivity::Result::deferred);
            return;
        }
        // start() tells only whether the task was accepted. An accepted task calls completion
        // itself, a refused one leaves that to the branch below, so one run does not complete
        // twice.
        const bool started = work->start([checker, onResult, completion](std::stop_token stop) {
            AppUpdateBackgroundResult result;
            try {
                result = checker.check(std::move(stop));
            } catch (...) {
                // A failed check is passed on as a result and still counts as finished, not
                // deferred.
                result = std::current_exception();
            }
            if (onResult) {
                onResult(result);
            }
            completion(BackgroundActivity::Result::finished);
        }).has_value();
        if (!started) {
            // The application is quitting.
            completion(BackgroundActivity::Result::deferred);
        }
    });
    // Blocks a second schedule until stop() clears it.
    started_ = true;
}

void AppUpdateScheduler::stop() {
    if (!started_) {
        return;
    }
    activity_->invalidate();
    started_ = false;
}

} // namespace tarvilo
