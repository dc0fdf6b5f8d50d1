#pragma once

#include <QByteArray>
#include <vector>

namespace tarvilo::test {

/// Sets the process's local time zone (TZ) for its lifetime and restores the previous one afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    /// Zones whose daylight-saving gaps and odd offsets catch local-time mistakes.
    static const std::vector<QByteArray>& zones();

private:
    bool hadZone_;
    QByteArray previous_;
};

} // namespace tarvilo::test
