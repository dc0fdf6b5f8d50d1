#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <optional>

namespace tarvilo {

/// Seconds since 1970 with the fraction kept to the millisecond, which is what QDateTime holds; the form
/// in which stores keep times.
inline double secondsSince1970(const QDateTime& time) {
    return static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0;
}

/// The UTC instant of a stored time; none for a value that names no instant QDateTime can hold (not
/// finite, or far outside its range), as a damaged file may hold.
inline std::optional<QDateTime> dateFromSecondsSince1970(double seconds) {
    constexpr double limit = 1e14; // about three million years either way
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0), QTimeZone::utc());
}

} // namespace tarvilo
