#include "data/storage/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace tarvilo;

namespace {

TEST(WorkerPoolTest, ALimitedRunHasAtMostItsLimitOfItemsAtWorkEvenWithMoreThreadsMadeBefore) {
    WorkerPool pool;
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    // An unlimited run first makes a thread per core.
    std::mutex lock;
    std::size_t done = 0;
    pool.run(
        cores * 2, [](std::size_t) {},
        [&](std::size_t) {
            const std::lock_guard guard(lock);
            ++done;
        });
    EXPECT_EQ(done, cores * 2);

    // Each item waits for a second one to be at work beside it (or for the last to start), so that a pool
    // letting more work at once would let a third start meanwhile.
    constexpr std::size_t limit = 2;
    constexpr std::size_t count = 12;
    // One core makes one thread whatever the limit.
    const std::size_t together = std::min(limit, cores);
    std::condition_variable changed;
    std::size_t started = 0;
    std::size_t active = 0;
    std::size_t mostActive = 0;
    pool.limitThreads(limit);
    pool.run(
        count, [](std::size_t) {},
        [&](std::size_t) {
            std::unique_lock guard(lock);
            ++started;
            ++active;
            mostActive = std::max(mostActive, active);
            changed.notify_all();
            // A deadline only so that a broken pool fails instead of hanging.
            changed.wait_for(guard, std::chrono::seconds(30),
                             [&] { return active >= together || started == count; });
            --active;
        });
    EXPECT_EQ(started, count);
    EXPECT_EQ(mostActive, together);

    // Lifted again: every core may work.
    pool.limitThreads(0);
    started = 0;
    mostActive = 0;
    const std::size_t all = std::min<std::size_t>(cores, 4);
    pool.run(
        all * 3, [](std::size_t) {},
        [&](std::size_t) {
            std::unique_lock guard(lock);
            ++started;
            ++active;
            mostActive = std::max(mostActive, active);
            changed.notify_all();
            changed.wait_for(guard, std::chrono::seconds(30),
                             [&] { return active >= all || started == all * 3; });
            --active;
        });
    EXPECT_GE(mostActive, all);
}

} // namespace
