#pragma once

#include <functional>

namespace tarvilo {

/// The wait before the page on screen counts as read: each restart replaces the pending wait.
class ReadCommitTimer {
public:
    /// How long a page stays current before it counts as read.
    static constexpr int delayMilliseconds = 2000;

    virtual ~ReadCommitTimer() = default;

    /// Calls `fire` once after the delay unless restarted or stopped first.
    virtual void restart(std::function<void()> fire) = 0;
    virtual void stop() = 0;
};

} // namespace tarvilo
