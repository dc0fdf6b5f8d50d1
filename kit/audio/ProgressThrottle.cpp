/*
 * Decides under a lock whether a progress report is due, counting the interval from the last
 * accepted report.
 */
#include "audio/ProgressThrottle.h"

#include <chrono>

namespace tarvilo {

double ProgressThrottle::uptime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ProgressThrottle::ProgressThrottle(double intervalSeconds, Clock now)
    : interval_(intervalSeconds), now_(std::move(now)) {}

bool ProgressThrottle::shouldReport(qint64 received, qint64 total) {
    const std::lock_guard guard(lock_);
    const double now = now_();
    // With a total of 0 or -1, any received count from 0 up passes at once.
    if (received >= total || !last_ || now - *last_ >= interval_) {
        last_ = now;
        return true;
    }
    return false;
}

} // namespace tarvilo
