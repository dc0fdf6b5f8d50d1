#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo {

/// The corner radii, in points. `pill` is half the 52-point button height; `page` is the smallest.
class TarviloRadius {
public:
    enum Value : unsigned char { sm, md, lg, xl, pill, page };

    constexpr TarviloRadius(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<TarviloRadius>& allCases();
    /// The radius whose raw value ("radius-…") equals `rawValue` exactly, else none.
    static std::optional<TarviloRadius> fromRawValue(const QString& rawValue);
    QString rawValue() const;

    /// 6, 10, 16, 22, 26 or 4.
    constexpr qreal value() const {
        constexpr qreal values[] = {6, 10, 16, 22, 26, 4};
        return values[value_];
    }

private:
    Value value_;
};

} // namespace tarvilo
