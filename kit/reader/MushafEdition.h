#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "design/tokens/RawValueTable.h"

#include <QJsonValue>

namespace tarvilo {

/// The edition the reader prefers to read; the same cases, raw values and order as MushafLayoutEdition. Use
/// it like an enumeration. Stored as its raw value, the case name.
class MushafEdition {
public:
    enum Value { madinah1405, madinah1441, indopak15 };

    constexpr MushafEdition(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<MushafEdition>& allCases() { return table.allCases(); }
    QString rawValue() const { return table.rawValue(*this); }
    /// Exact (case-sensitive) raw values only.
    static std::optional<MushafEdition> fromRawValue(const QString& raw) { return table.fromRawValue(raw); }
    QJsonValue toJson() const { return rawValue(); }
    /// A raw value string, else none.
    static std::optional<MushafEdition> fromJson(const QJsonValue& value) {
        return value.isString() ? fromRawValue(value.toString()) : std::nullopt;
    }

    /// The layout edition of the same name.
    MushafLayoutEdition layoutEdition() const;
    /// The edition of the same name as a layout edition; the exact inverse of layoutEdition().
    static MushafEdition from(MushafLayoutEdition edition);

private:
    static constexpr RawValueTable<MushafEdition, 3> table{{"madinah1405", "madinah1441", "indopak15"}};
    Value value_;
};

} // namespace tarvilo
