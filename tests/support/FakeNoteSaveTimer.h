#pragma once

#include "reader/library/NoteSaveTimer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tarvilo::test {

/// A note save timer on a clock the test moves: `advance` fires the wait once its delay has passed. The
/// clock is shared with the test through `Clock`, which outlives the timer the editor owns.
class FakeNoteSaveTimer final : public NoteSaveTimer {
public:
    struct Clock {
        std::chrono::milliseconds now{0};
        /// The delay of every start, in call order.
        std::vector<std::chrono::milliseconds> starts;
        int stops = 0;
        /// Set while a wait is pending: when it fires.
        std::optional<std::chrono::milliseconds> due;
        std::function<void()> fire;

        /// Moves the clock by `step`, firing a wait that falls due on the way.
        void advance(std::chrono::milliseconds step) {
            now += step;
            if (due && *due <= now) {
                due.reset();
                const std::function<void()> pending = std::move(fire);
                fire = nullptr;
                if (pending) {
                    pending();
                }
            }
        }
    };

    explicit FakeNoteSaveTimer(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        clock_->starts.push_back(delay);
        clock_->due = clock_->now + delay;
        clock_->fire = std::move(fire);
    }
    void stop() override {
        ++clock_->stops;
        clock_->due.reset();
        clock_->fire = nullptr;
    }
    bool isActive() const override { return clock_->due.has_value(); }

private:
    std::shared_ptr<Clock> clock_;
};

} // namespace tarvilo::test
