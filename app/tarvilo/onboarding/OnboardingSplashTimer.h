#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tarvilo {

/// The wait of a window's splash before its onboarding steps: a single-shot wait that a start replaces and a
/// stop cancels. The session owns its timer, so a wait never outlives the window.
class OnboardingSplashTimer {
public:
    virtual ~OnboardingSplashTimer() = default;

    /// A precise single-shot Qt timer on the calling (GUI) thread.
    static std::unique_ptr<OnboardingSplashTimer> qtTimer();

    /// Calls `fire` once after `delay` unless started again or stopped first.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace tarvilo
