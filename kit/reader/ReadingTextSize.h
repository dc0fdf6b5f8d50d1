#pragma once

#include "design/tokens/RawValueTable.h"

#include <QJsonValue>

namespace tarvilo {

/// The text size of long texts, from small to largest. Use it like an enumeration. Stored as its raw value,
/// the case name.
class ReadingTextSize {
public:
    /// `larger_` is the case whose raw value is "larger" (larger() names the next size up).
    enum Value { small, standard, large, larger_, largest };

    constexpr ReadingTextSize(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr Value defaultSize = standard;

    static const std::vector<ReadingTextSize>& allCases() { return table.allCases(); }
    QString rawValue() const { return table.rawValue(*this); }
    /// Exact (case-sensitive) raw values only.
    static std::optional<ReadingTextSize> fromRawValue(const QString& raw) { return table.fromRawValue(raw); }
    QJsonValue toJson() const { return rawValue(); }
    /// A raw value string, else none.
    static std::optional<ReadingTextSize> fromJson(const QJsonValue& value) {
        return value.isString() ? fromRawValue(value.toString()) : std::nullopt;
    }

    /// 1.0, 1.15, 1.3, 1.5 or 1.75.
    double scale() const;
    /// The next size up, none at the largest.
    std::optional<ReadingTextSize> larger() const;
    /// The next size down, none at the smallest.
    std::optional<ReadingTextSize> smaller() const;
    bool canIncrease() const { return larger().has_value(); }
    bool canDecrease() const { return smaller().has_value(); }
    /// One size up; unchanged at the largest.
    void increase() { *this = larger().value_or(*this); }
    /// One size down; unchanged at the smallest.
    void decrease() { *this = smaller().value_or(*this); }

private:
    static constexpr RawValueTable<ReadingTextSize, 5> table{
        {"small", "standard", "large", "larger", "largest"}};
    Value value_;
};

} // namespace tarvilo
