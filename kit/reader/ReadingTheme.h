#pragma once

#include "design/TarviloTheme.h"
#include "design/tokens/RawValueTable.h"

#include <QJsonValue>

namespace tarvilo {

/// The reading theme. Use it like an enumeration (`ReadingTheme::sepia`, `switch`, `==`). Stored as its raw
/// value, the case name.
class ReadingTheme {
public:
    enum Value { light, sepia, dark };

    constexpr ReadingTheme(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<ReadingTheme>& allCases() { return table.allCases(); }
    QString rawValue() const { return table.rawValue(*this); }
    /// Exact (case-sensitive) raw values only.
    static std::optional<ReadingTheme> fromRawValue(const QString& raw) { return table.fromRawValue(raw); }
    QJsonValue toJson() const { return rawValue(); }
    /// The design theme the windows are drawn in: light, sepia or dark of `TarviloTheme`.
    TarviloTheme designTheme() const {
        switch (value_) {
        case sepia:
            return TarviloTheme(TarviloThemeID::sepia);
        case dark:
            return TarviloTheme(TarviloThemeID::dark);
        case light:
            break;
        }
        return TarviloTheme(TarviloThemeID::light);
    }
    /// A raw value string, else none.
    static std::optional<ReadingTheme> fromJson(const QJsonValue& value) {
        return value.isString() ? fromRawValue(value.toString()) : std::nullopt;
    }

private:
    static constexpr RawValueTable<ReadingTheme, 3> table{{"light", "sepia", "dark"}};
    Value value_;
};

} // namespace tarvilo
