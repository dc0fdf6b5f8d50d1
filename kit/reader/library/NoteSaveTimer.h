#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tarvilo {

/// The wait between the last edit of a note and its automatic save: each start replaces the pending wait.
/// The note editor owns its timer, so a wait never outlives the editor.
class NoteSaveTimer {
public:
    virtual ~NoteSaveTimer() = default;

    /// A precise single-shot Qt timer on the calling (GUI) thread.
    static std::unique_ptr<NoteSaveTimer> qtTimer();

    /// Calls `fire` once after `delay` unless started again or stopped first.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace tarvilo
