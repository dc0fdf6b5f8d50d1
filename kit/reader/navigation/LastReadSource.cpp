/*
 * Maps each source to its stored string and back; the reverse lookup compares against the forward
 * one, so each spelling lives in one place.
 */
#include "reader/navigation/LastReadSource.h"

namespace tarvilo {

QString toRawValue(LastReadSource source) {
    switch (source) {
    case LastReadSource::wordTap:
        return QStringLiteral("wordTap");
    case LastReadSource::audio:
        return QStringLiteral("audio");
    }
    return {};
}

std::optional<LastReadSource> lastReadSourceFromRawValue(const QString& rawValue) {
    // A new case must be listed here too, or its stored string decodes to none.
    for (const LastReadSource source : {LastReadSource::wordTap, LastReadSource::audio}) {
        if (toRawValue(source) == rawValue) {
            return source;
        }
    }
    return std::nullopt;
}

} // namespace tarvilo
