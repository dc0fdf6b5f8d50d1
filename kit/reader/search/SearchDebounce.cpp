/*
 * Keeps one pending callable beside a single-shot timer: restart replaces the callable and begins
 * the wait anew, stop drops both, and a timeout takes the callable out before running it.
 */
#include "reader/search/SearchDebounce.h"

#include <QTimer>

namespace tarvilo {

namespace {

class TimerSearchDebounce final : public SearchDebounce {
public:
    TimerSearchDebounce() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(delayMilliseconds);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fire_) {
                // The call may restart the wait; keep the callable alive while it runs.
                const std::function<void()> fire = std::move(fire_);
                // Emptied before the call, because a restart made inside fire stores its new
                // callable here and clearing afterwards would lose it.
                fire_ = nullptr;
                fire();
            }
        });
    }

    void restart(std::function<void()> fire) override {
        fire_ = std::move(fire);
        timer_.start();
    }
    void stop() override {
        timer_.stop();
        fire_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

} // namespace

std::unique_ptr<SearchDebounce> SearchDebounce::timer() {
    return std::make_unique<TimerSearchDebounce>();
}

} // namespace tarvilo
