/*
 * Implements the save timer on a single-shot QTimer that holds one callable at a time. Starting
 * again replaces both the callable and the remaining delay, and stopping drops both.
 */
#include "reader/library/NoteSaveTimer.h"

#include <QTimer>

namespace tarvilo {

namespace {

class QtNoteSaveTimer final : public NoteSaveTimer {
public:
    QtNoteSaveTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (fire_) {
                // The call may start the wait again; keep the callable alive while it runs.
                const std::function<void()> fire = std::move(fire_);
                // Emptied before the call, since a moved-from std::function has an unspecified
                // state; clearing it afterwards would wipe a callable set by a restart inside
                // fire.
                fire_ = nullptr;
                fire();
            }
        });
    }

    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        fire_ = std::move(fire);
        timer_.start(delay);
    }
    void stop() override {
        timer_.stop();
        fire_ = nullptr;
    }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

} // namespace

std::unique_ptr<NoteSaveTimer> NoteSaveTimer::qtTimer() {
    return std::make_unique<QtNoteSaveTimer>();
}

} // namespace tarvilo
