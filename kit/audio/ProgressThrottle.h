#pragma once

#include <QtGlobal>
#include <functional>
#include <mutex>
#include <optional>

namespace tarvilo {

/// Lets through at most one progress report per interval for one file: the first report, then one whenever
/// the interval has passed since the last, and always the report that reaches the total. Safe to use from
/// any thread.
class ProgressThrottle {
public:
    /// Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    /// The process's monotonic clock in seconds.
    static double uptime();

    explicit ProgressThrottle(double intervalSeconds, Clock now = uptime);

    /// True when this report should go out (it is then recorded as the last one).
    bool shouldReport(qint64 received, qint64 total);

private:
    double interval_;
    Clock now_;
    std::mutex lock_;
    std::optional<double> last_;
};

} // namespace tarvilo
