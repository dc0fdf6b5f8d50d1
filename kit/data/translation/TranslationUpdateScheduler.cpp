/*
 * Ties a repeating activity to the checker: when the activity fires, the work either defers or
 * hands the check to a worker task, which reports the outcome and then completes the activity.
 * Errors travel inside the outcome, so the handler sees failures as well as results.
 */
#include "data/translation/TranslationUpdateScheduler.h"

namespace tarvilo {

// The tolerance is a whole-number division: 86400 seconds give 21600, or six hours. An empty
// handler becomes one that does nothing, so the task can call it untested.
TranslationUpdateScheduler::TranslationUpdateScheduler(
    TranslationUpdateChecker checker, std::chrono::seconds interval, const QString& identifier,
    std::function<void(const TranslationBackgroundResult&)> onResult,
    const BackgroundActivityMaker& makeActivity, std::shared_ptr<BackgroundWork> work)
    : activity_(makeActivity(BackgroundActivity::Configuration{identifier, interval, interval / 4, true})),
      checker_(std::move(checker)),
      onResult_(onResult ? std::move(onResult) : [](const TranslationBackgroundResult&) {}),
      work_(std::move(work)) {}

void TranslationUpdateScheduler::start() {
    if (started_) {
        return;
    }
    // The work holds the activity only weakly and carries its own copies of the checker and the handler.
    std::weak_ptr<BackgroundActivity> weakActivity = activity_;
    activity_->schedule([weakActivity, checker = checker_, onResult = onResult_,
                         work = work_](const BackgroundActivity::Completion& completion) {
        if (const auto activity = weakActivity.lock(); activity && activity->shouldDefer()) {
            completion(BackgroundActivity::Result::deferred);
            return;
        }
        const bool started = work->start([checker, onResult, completion](std::stop_token stop) {
            TranslationBackgroundResult outcome;
            try {
                outcome = checker.check(true, {}, std::move(stop));
            } catch (...) {
                // Caught here so that a failed or cancelled check still reaches the handler and
                // the completion below.
                outcome = std::current_exception();
            }
            onResult(outcome);
            completion(BackgroundActivity::Result::finished);
        }).has_value();
        // A refused task never runs its body, so the completion has to be called from here.
        if (!started) {
            // The application is quitting.
            completion(BackgroundActivity::Result::deferred);
        }
    });
    started_ = true;
}

void TranslationUpdateScheduler::stop() {
    activity_->invalidate();
    started_ = false;
}

} // namespace tarvilo
