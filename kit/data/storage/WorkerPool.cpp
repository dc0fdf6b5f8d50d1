/*
 * Hands indexed items from the calling thread to a shared queue that long-lived threads drain. A
 * run throttles itself by a count of pending items kept in its own frame, and waits for that count
 * to reach zero before it leaves. `mutex_` guards the queue, the stop flag and each run's
 * counters, but not `threads_`, so calls of `run` on one pool must not overlap.
 */
#include "data/storage/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <map>

namespace tarvilo {

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a thread cannot test the flag and then fall asleep past the
        // notification.
        stopping_ = true;
    }
    wake_.notify_all();
    // The threads are joined as `threads_` goes, before everything they use.
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& before,
                     const std::function<void(std::size_t)>& work) {
    const std::size_t threadCount =
        std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), 64);
    while (threads_.size() < std::min(threadCount, count)) {
        threads_.emplace_back([this] { serve(); });
    }
    // On 8 cores up to 16 items are pending, queued or running, before the caller waits.
    const std::size_t ahead = 2 * threadCount;
    std::size_t pending = 0;
    std::map<std::size_t, std::exception_ptr> failures;
    // Also on the way out of a failing `before`: the items reach into this frame.
    struct Drain {
        WorkerPool& pool;
        std::size_t& pending;
        ~Drain() {
            std::unique_lock lock(pool.mutex_);
            pool.ended_.wait(lock, [this] { return pending == 0; });
        }
    } drain{*this, pending};
    for (std::size_t index = 0; index < count; ++index) {
        {
            std::unique_lock lock(mutex_);
            ended_.wait(lock, [&] { return !failures.empty() || pending < ahead; });
            if (!failures.empty()) {
                break;
            }
        }
        before(index);
        {
            const std::lock_guard lock(mutex_);
            ++pending;
            queue_.push_back([&, index] {
                std::exception_ptr failure;
                try {
                    work(index);
                } catch (...) {
                    failure = std::current_exception();
                }
                const std::lock_guard lock(mutex_);
                if (failure) {
                    failures.emplace(index, failure);
                }
                // Lowered under the lock as the last touch of the caller's frame, which may be
                // gone once the count reads zero.
                --pending;
                ended_.notify_all();
            });
        }
        wake_.notify_one();
    }
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return pending == 0; });
    if (!failures.empty()) {
        std::rethrow_exception(failures.begin()->second);
    }
}

void WorkerPool::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Empty here means stopping: items still queued are run before a thread ends.
        if (queue_.empty()) {
            return;
        }
        const std::function<void()> item = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        item();
        lock.lock();
    }
}

} // namespace tarvilo
