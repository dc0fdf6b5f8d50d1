#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <optional>
#include <variant>

namespace tarvilo {

/// One bound statement parameter: text, 64-bit integer, double or NULL.
struct SQLiteValue {
    enum class Kind { text, integer, real, null };

    SQLiteValue() : value(nullptr) {}
    SQLiteValue(std::nullptr_t) : value(nullptr) {}
    SQLiteValue(QString text) : value(std::move(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) SQLiteValue(T integer)
        : value(static_cast<qint64>(integer)) {}
    SQLiteValue(bool flag) : value(static_cast<qint64>(flag ? 1 : 0)) {}
    SQLiteValue(double real) : value(real) {}
    /// An optional integer binds as NULL when absent.
    SQLiteValue(const std::optional<qint64>& integer) : value(nullptr) {
        if (integer) {
            value = *integer;
        }
    }

    Kind kind() const { return static_cast<Kind>(value.index()); }

    std::variant<QString, qint64, double, std::nullptr_t> value;

    bool operator==(const SQLiteValue&) const = default;
};

} // namespace tarvilo
