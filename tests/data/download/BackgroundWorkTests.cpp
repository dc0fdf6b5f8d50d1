/*
 * Checks that background tasks can be stopped one by one, and that shutting down stops the rest,
 * waits for them within a bound and refuses new work. The tasks either wait for their stop token
 * or ignore it.
 */
#include "data/download/BackgroundWork.h"

#include <QDeadlineTimer>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace tarvilo;
using namespace std::chrono_literals;

namespace {

/// Blocks until its token asks it to stop.
void waitForStop(const std::stop_token& stop) {
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock guard(lock);
    woken.wait(guard, stop, [] { return false; });
}

TEST(BackgroundWorkTest, ATaskStopsOnItsOwnAndShutDownStopsAndJoinsTheRest) {
    BackgroundWork work;
    std::atomic_int ended = 0;
    const auto waiting = [&](std::stop_token stop) {
        waitForStop(stop);
        ++ended;
    };
    BackgroundWork::Task first = *work.start(waiting);
    BackgroundWork::Task second = *work.start(waiting);
    BackgroundWork::Task third = *work.start(waiting);

    first.requestStop();
    EXPECT_TRUE(first.wait(10s));
    EXPECT_FALSE(second.wait(50ms)) << "the other tasks go on";

    EXPECT_TRUE(work.shutDown());
    // `first` ended by its own request, the other two through shutDown.
    EXPECT_EQ(ended, 3);
    EXPECT_TRUE(second.isDone() && third.isDone());
    EXPECT_EQ(work.activeCount(), 0);

    // Nothing starts once shut down.
    bool ran = false;
    EXPECT_FALSE(work.start([&](std::stop_token) { ran = true; }));
    EXPECT_TRUE(work.shutDown());
    EXPECT_FALSE(ran);
}

TEST(BackgroundWorkTest, ShuttingDownWaitsNoLongerThanItsBound) {
    BackgroundWork work;
    std::atomic_bool release = false;
    // Work that does not look at its token.
    const BackgroundWork::Task stubborn = *work.start([&](std::stop_token) {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_FALSE(work.shutDown(100ms));
    EXPECT_FALSE(stubborn.isDone());
    // The task reads this local by reference, so it has to end before the test returns. A second
    // shutDown then reports success, as nothing is left running.
    release = true;
    EXPECT_TRUE(stubborn.wait(10s));
    EXPECT_TRUE(work.shutDown());
}

} // namespace
