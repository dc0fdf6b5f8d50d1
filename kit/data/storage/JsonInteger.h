#pragma once

#include <QJsonValue>
#include <optional>

namespace tarvilo {

/// The integer a JSON value holds exactly; none for text, booleans, null, fractions and numbers outside the
/// 64-bit range.
inline std::optional<qint64> jsonInteger(const QJsonValue& value) {
    // toInteger answers its fallback for anything that is not a whole number in range: two different
    // fallbacks tell that case from a stored 0 or 1.
    const qint64 integer = value.toInteger(0);
    if (integer != value.toInteger(1)) {
        return std::nullopt;
    }
    return integer;
}

} // namespace tarvilo
