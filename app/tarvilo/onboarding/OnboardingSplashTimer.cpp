#include "onboarding/OnboardingSplashTimer.h"

#include <QTimer>

namespace tarvilo {

namespace {

class QtSplashTimer final : public OnboardingSplashTimer {
public:
    QtSplashTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The call may start the timer again or end its owner; it runs on a moved-out copy.
            const std::function<void()> fire = std::move(fire_);
            fire_ = nullptr;
            if (fire) {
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

std::unique_ptr<OnboardingSplashTimer> OnboardingSplashTimer::qtTimer() {
    return std::make_unique<QtSplashTimer>();
}

} // namespace tarvilo
