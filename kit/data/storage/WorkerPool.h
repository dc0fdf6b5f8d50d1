#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvilo {

/// Runs file work (hashing, copying, syncing) on a pool of at most one thread per core, made once and used
/// for any number of runs. For each index in order, `before(index)` runs on the calling thread and then
/// `work(index)` on the pool, so checkpoints and progress reports keep their order and stay on the caller's
/// thread. Only a few items per thread are queued ahead of the work, so that the progress reported follows
/// the work and a cancellation is noticed soon. After a failure no further item starts; once every started
/// item has ended, the first failure in index order is rethrown. Whichever way `run` ends, no item of it is
/// still running.
///
/// The threads are joined when the pool goes, so none of them is still ending when its owner returns: a
/// thread that is still exiting can hold a lock of the allocator that a process forked at that moment
/// inherits locked. (QThreadPool's threads are detached and can still be exiting after the pool is gone.)
class WorkerPool {
public:
    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void run(std::size_t count, const std::function<void(std::size_t)>& before,
             const std::function<void(std::size_t)>& work);

private:
    void serve();

    std::mutex mutex_;
    /// Tells the threads that there is an item or that the pool goes.
    std::condition_variable wake_;
    /// Tells `run` that an item has ended.
    std::condition_variable ended_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

} // namespace tarvilo
