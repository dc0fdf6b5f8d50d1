/*
 * Converts the columns of a statement's current row to Qt and C++ types, reading them straight
 * from the engine's handle. Most readers take the engine's own conversions; optionalInt looks at
 * the stored type first and parses text itself, so malformed text reads as missing rather than 0.
 * Text and bytes are copied out, so results outlive the next step.
 */
#include "data/storage/SQLiteRow.h"

#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace tarvilo {

qint64 SQLiteRow::int64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SQLiteRow::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

QString SQLiteRow::string(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) {
        return {};
    }
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its byte count.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
}

std::optional<qint64> SQLiteRow::optionalInt(int column) const {
    // The type is read before any conversion, after which the engine leaves it undefined.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement_, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        const int length = sqlite3_column_bytes(statement_, column);
        if (text == nullptr || length == 0) {
            return std::nullopt;
        }
        const char* begin = text;
        const char* end = text + length;
        bool negative = false;
        if (*begin == '+' || *begin == '-') {
            negative = *begin == '-';
            ++begin;
        }
        if (begin == end) {
            return std::nullopt;
        }
        // Digits only from here: "+-5", " 5" and "1.0" are all missing.
        for (const char* c = begin; c != end; ++c) {
            if (*c < '0' || *c > '9') {
                return std::nullopt;
            }
        }
        // Parse the magnitude as unsigned so that the most negative value still fits.
        unsigned long long magnitude = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, magnitude);
        if (ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        constexpr auto maxPositive = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
        if (negative) {
            if (magnitude > maxPositive + 1) {
                return std::nullopt;
            }
            // Magnitude 9223372036854775808 has no positive qint64 to negate, so the minimum is
            // returned directly; "-5" gives magnitude 5, then -5.
            return magnitude == maxPositive + 1 ? std::numeric_limits<qint64>::min()
                                                : -static_cast<qint64>(magnitude);
        }
        if (magnitude > maxPositive) {
            return std::nullopt;
        }
        return static_cast<qint64>(magnitude);
    }
    default:
        return std::nullopt;
    }
}

bool SQLiteRow::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

QByteArray SQLiteRow::bytes(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    const int length = sqlite3_column_bytes(statement_, column);
    // NULL and a zero-length blob both read as an empty array; isNull tells them apart.
    if (data == nullptr || length <= 0) {
        return {};
    }
    return QByteArray(static_cast<const char*>(data), length);
}

int SQLiteRow::columnCount() const {
    return sqlite3_column_count(statement_);
}

} // namespace tarvilo
