#include "data/translation/TranslationUpdateScheduler.h"

#include <QThreadPool>

namespace tarvilo {

TranslationUpdateScheduler::TranslationUpdateScheduler(
    TranslationUpdateChecker checker, std::chrono::seconds interval, const QString& identifier,
    std::function<void(const TranslationBackgroundResult&)> onResult,
    const BackgroundActivityMaker& makeActivity)
    : activity_(makeActivity(BackgroundActivity::Configuration{identifier, interval, interval / 4, true})),
      checker_(std::move(checker)),
      onResult_(onResult ? std::move(onResult) : [](const TranslationBackgroundResult&) {}) {}

void TranslationUpdateScheduler::start() {
    if (started_) {
        return;
    }
    // The work holds the activity only weakly and carries its own copies of the checker and the handler.
    std::weak_ptr<BackgroundActivity> weakActivity = activity_;
    activity_->schedule([weakActivity, checker = checker_,
                         onResult = onResult_](const BackgroundActivity::Completion& completion) {
        if (const auto activity = weakActivity.lock(); activity && activity->shouldDefer()) {
            completion(BackgroundActivity::Result::deferred);
            return;
        }
        QThreadPool::globalInstance()->start([checker, onResult, completion] {
            TranslationBackgroundResult outcome;
            try {
                outcome = checker.check(true);
            } catch (...) {
                outcome = std::current_exception();
            }
            onResult(outcome);
            completion(BackgroundActivity::Result::finished);
        });
    });
    started_ = true;
}

void TranslationUpdateScheduler::stop() {
    activity_->invalidate();
    started_ = false;
}

} // namespace tarvilo
