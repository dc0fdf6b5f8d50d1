#pragma once

#include <functional>
#include <memory>

namespace tarvilo {

/// The quiet time before a typed query is searched: each restart replaces the pending wait.
class SearchDebounce {
public:
    static constexpr int delayMilliseconds = 120;

    virtual ~SearchDebounce() = default;

    /// A precise single-shot Qt timer on the calling (GUI) thread.
    static std::unique_ptr<SearchDebounce> timer();

    /// Calls `fire` once after the delay unless restarted or stopped first.
    virtual void restart(std::function<void()> fire) = 0;
    virtual void stop() = 0;
};

} // namespace tarvilo
