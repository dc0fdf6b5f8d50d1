/*
 * Lets a test drive background work by hand. schedule stores the work, run calls it on the
 * caller's thread, and the handler given to the work appends each result and wakes
 * waitForCompletions. The handler may run on another thread, so the lock guards the completions,
 * but not the other members.
 */
#include "support/FakeBackgroundActivity.h"

namespace tarvilo::test {

BackgroundActivityMaker
FakeBackgroundActivity::makerOf(const std::shared_ptr<FakeBackgroundActivity>& activity) {
    return [activity](const Configuration& configuration) {
        activity->configuration = configuration;
        return activity;
    };
}

void FakeBackgroundActivity::schedule(Work work) {
    work_ = std::move(work);
    scheduled = true;
    ++scheduleCount;
}

void FakeBackgroundActivity::invalidate() {
    work_ = nullptr;
    scheduled = false;
    ++invalidateCount;
}

bool FakeBackgroundActivity::run() {
    // Running keeps the work stored, so it can run again until invalidate clears it.
    if (!work_) {
        return false;
    }
    work_([this](Result result) {
        {
            std::lock_guard guard(lock_);
            completions_.push_back(result);
        }
        completed_.notify_all();
    });
    return true;
}

bool FakeBackgroundActivity::waitForCompletions(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    // Counts results since construction, not since this call.
    return completed_.wait_for(guard, timeout, [&] { return completions_.size() >= count; });
}

std::vector<BackgroundActivity::Result> FakeBackgroundActivity::completions() const {
    std::lock_guard guard(lock_);
    return completions_;
}

} // namespace tarvilo::test
