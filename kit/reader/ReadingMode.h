#pragma once

#include "design/tokens/RawValueTable.h"

#include <QJsonValue>

namespace tarvilo {

/// Whole mushaf pages, or the continuous list of ayahs. Use it like an enumeration. Stored as its raw value,
/// the case name.
class ReadingMode {
public:
    enum Value { mushaf, ayah };

    constexpr ReadingMode(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<ReadingMode>& allCases() { return table.allCases(); }
    QString rawValue() const { return table.rawValue(*this); }
    /// Exact (case-sensitive) raw values only.
    static std::optional<ReadingMode> fromRawValue(const QString& raw) { return table.fromRawValue(raw); }
    QJsonValue toJson() const { return rawValue(); }
    /// A raw value string, else none.
    static std::optional<ReadingMode> fromJson(const QJsonValue& value) {
        return value.isString() ? fromRawValue(value.toString()) : std::nullopt;
    }

private:
    static constexpr RawValueTable<ReadingMode, 2> table{{"mushaf", "ayah"}};
    Value value_;
};

} // namespace tarvilo
