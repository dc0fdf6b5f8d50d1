#pragma once

#include "design/tokens/RawValueTable.h"

#include <QSizeF>
#include <QString>
#include <vector>

namespace tarvilo {

/// The sizes a desktop widget comes in. Use it like an enumeration (`WidgetFamily::medium`, `switch`, `==`);
/// its raw value is the case name.
class WidgetFamily {
public:
    enum Value : unsigned char { small, medium, large };

    constexpr WidgetFamily(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<WidgetFamily>& allCases();
    QString rawValue() const { return table.rawValue(*this); }
    /// Exact (case-sensitive) raw values only.
    static std::optional<WidgetFamily> fromRawValue(const QString& raw) { return table.fromRawValue(raw); }

    /// The widget's whole size in points: small 170 × 170, medium 364 × 170, large 364 × 382.
    QSizeF size() const;

private:
    static constexpr RawValueTable<WidgetFamily, 3> table{{"small", "medium", "large"}};
    Value value_;
};

} // namespace tarvilo
