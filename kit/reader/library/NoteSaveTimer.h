#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tarvilo {

/// A single wait of the library models: between the last edit of a note and its automatic save, and before
/// a write the store refused is tried again. Each start replaces the pending wait. Its owner (the note
/// editor, a library's kept writes) owns the timer, so a wait never outlives it.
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
