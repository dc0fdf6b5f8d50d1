/*
 * Swaps the TZ variable and calls tzset() after each change, so that the C library takes up the
 * new zone.
 */
#include "support/ScopedTimeZone.h"

#include <QtGlobal>
#include <ctime>

namespace tarvilo::test {

const std::vector<QByteArray>& ScopedTimeZone::zones() {
    static const std::vector<QByteArray> names{
        "UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Jakarta", "Pacific/Chatham",
    };
    return names;
}

ScopedTimeZone::ScopedTimeZone(const QByteArray& zone)
    : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    // An unset TZ differs from an empty one, so it is removed again rather than set to empty.
    if (hadZone_) {
        qputenv("TZ", previous_);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

} // namespace tarvilo::test
