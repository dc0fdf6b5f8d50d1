#pragma once

#include "platform/BackgroundActivity.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace tarvilo::test {

/// A background activity that runs its work only when a test says so and records every completion.
class FakeBackgroundActivity : public BackgroundActivity {
public:
    explicit FakeBackgroundActivity(Configuration configuration = {})
        : configuration(std::move(configuration)) {}

    /// A maker that hands out `activity` (keeping the configuration it was asked for in it).
    static BackgroundActivityMaker makerOf(const std::shared_ptr<FakeBackgroundActivity>& activity);

    void schedule(Work work) override;
    void invalidate() override;
    bool shouldDefer() const override { return defer; }

    /// Runs the scheduled work once, as the system would; false when nothing is scheduled.
    bool run();
    /// Waits until `count` completions arrived in all (from any thread); false after `timeout`.
    bool waitForCompletions(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::vector<Result> completions() const;

    Configuration configuration;
    /// What shouldDefer answers.
    bool defer = false;
    int scheduleCount = 0;
    int invalidateCount = 0;
    bool scheduled = false;

private:
    Work work_;
    mutable std::mutex lock_;
    std::condition_variable completed_;
    std::vector<Result> completions_;
};

} // namespace tarvilo::test
