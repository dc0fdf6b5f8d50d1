#pragma once

#include <memory>
#include <utility>

namespace tarvilo {

/// While alive, the calling thread's own instance of `Cache` in place of the process-wide one:
/// `Cache::shared()` answers `active()` when there is one. Lets page layout, which goes through the process's
/// caches, run on a worker thread with caches of that thread. Scopes nest; the innermost one is the thread's.
/// A scope ends on the thread that made it, before the thread does, so whatever its cache holds of that
/// thread's fonts goes while they are still valid.
template <class Cache> class MushafThreadScope {
public:
    explicit MushafThreadScope(std::unique_ptr<Cache> cache)
        : cache_(std::move(cache)), previous_(std::exchange(current, cache_.get())) {}
    ~MushafThreadScope() { current = previous_; }
    MushafThreadScope(const MushafThreadScope&) = delete;
    MushafThreadScope& operator=(const MushafThreadScope&) = delete;

    Cache& cache() { return *cache_; }
    /// The cache of the innermost scope alive on this thread; null when there is none.
    static Cache* active() { return current; }

private:
    static thread_local Cache* current;
    std::unique_ptr<Cache> cache_;
    Cache* previous_;
};

template <class Cache> thread_local Cache* MushafThreadScope<Cache>::current = nullptr;

} // namespace tarvilo
