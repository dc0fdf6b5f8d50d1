#pragma once

#include "data/download/BackgroundWork.h"
#include "data/translation/TranslationUpdateChecker.h"
#include "platform/BackgroundActivity.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace tarvilo {

/// The outcome of a background translation check: its result, or the error it failed with.
using TranslationBackgroundResult = std::variant<TranslationCheckResult, std::exception_ptr>;

/// Runs the translation check as a repeating background activity. Used on the GUI thread.
class TranslationUpdateScheduler {
public:
    /// One day.
    static constexpr std::chrono::seconds defaultInterval{86400};

    /// Makes the activity `identifier`, repeating every `interval` with a quarter of it as tolerance;
    /// schedules nothing yet. Each check runs as a task of `work`, whose shut-down cancels it; `onResult`
    /// receives every background outcome on that worker thread.
    TranslationUpdateScheduler(TranslationUpdateChecker checker, std::chrono::seconds interval,
                               const QString& identifier,
                               std::function<void(const TranslationBackgroundResult&)> onResult,
                               const BackgroundActivityMaker& makeActivity,
                               std::shared_ptr<BackgroundWork> work = BackgroundWork::shared());

    /// Hands the background work to the activity, once: while started, further calls do nothing.
    void start();
    /// Invalidates the activity; a later start() schedules it again.
    void stop();

    bool started() const { return started_; }

private:
    std::shared_ptr<BackgroundActivity> activity_;
    TranslationUpdateChecker checker_;
    std::function<void(const TranslationBackgroundResult&)> onResult_;
    std::shared_ptr<BackgroundWork> work_;
    bool started_ = false;
};

} // namespace tarvilo
