/*
 * Runs the latest callback once when the delay elapses; restart replaces both the callback and the
 * running wait.
 */
#include "pagereader/QtReadCommitTimer.h"

namespace tarvilo {

QtReadCommitTimer::QtReadCommitTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(delayMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (fire_) {
            fire_();
        }
    });
}

void QtReadCommitTimer::restart(std::function<void()> fire) {
    fire_ = std::move(fire);
    timer_.start();
}

void QtReadCommitTimer::stop() {
    // fire_ keeps its captures until the next restart.
    timer_.stop();
}

} // namespace tarvilo
