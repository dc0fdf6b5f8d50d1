#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo {

/// The spacing scale: each step is four times the number in its name, in points (logical pixels).
class TarviloSpacing {
public:
    enum Value : unsigned char { space1, space2, space3, space4, space6, space8, space12 };

    constexpr TarviloSpacing(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<TarviloSpacing>& allCases();
    /// The step whose raw value ("space-N") equals `rawValue` exactly, else none.
    static std::optional<TarviloSpacing> fromRawValue(const QString& rawValue);
    QString rawValue() const;

    /// The length in points: 4, 8, 12, 16, 24, 32 or 48.
    constexpr qreal value() const {
        constexpr qreal values[] = {4, 8, 12, 16, 24, 32, 48};
        return values[value_];
    }

private:
    Value value_;
};

/// The length in points of the spacing step `step`.
constexpr qreal spacingValue(TarviloSpacing::Value step) {
    return TarviloSpacing(step).value();
}

} // namespace tarvilo
