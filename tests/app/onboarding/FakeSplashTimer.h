#pragma once

#include "onboarding/OnboardingSplashTimer.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// A splash wait that fires only when the test says so. Its state lives in `Wait`, which the test keeps
/// after the window (and the timer it owns) is gone.
class FakeSplashTimer final : public OnboardingSplashTimer {
public:
    struct Wait {
        /// The delay of every start, in call order.
        std::vector<std::chrono::milliseconds> starts;
        int stops = 0;
        std::function<void()> fire;
        bool active = false;

        /// Runs the pending wait as if its delay had passed; false when none is pending.
        bool elapse() {
            if (!active) {
                return false;
            }
            active = false;
            const std::function<void()> pending = std::move(fire);
            fire = nullptr;
            if (pending) {
                pending();
            }
            return true;
        }
    };

    explicit FakeSplashTimer(std::shared_ptr<Wait> wait) : wait_(std::move(wait)) {}

    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        wait_->starts.push_back(delay);
        wait_->fire = std::move(fire);
        wait_->active = true;
    }
    void stop() override {
        ++wait_->stops;
        wait_->active = false;
        wait_->fire = nullptr;
    }
    bool isActive() const override { return wait_->active; }

    /// Makes timers for the application's windows, keeping each one's wait in `waits` in window order.
    static std::function<std::unique_ptr<OnboardingSplashTimer>()>
    maker(std::vector<std::shared_ptr<Wait>>& waits) {
        return [&waits] {
            waits.push_back(std::make_shared<Wait>());
            return std::make_unique<FakeSplashTimer>(waits.back());
        };
    }

private:
    std::shared_ptr<Wait> wait_;
};

} // namespace tarvilo::test
