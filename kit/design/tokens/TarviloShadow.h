#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace tarvilo {

/// One drop shadow as designed: a downward offset, a blur length and a colour with its own opacity.
struct TarviloShadow {
    QString name;
    qreal offsetY = 0;
    /// The blur length as designed; `radius()` is half of it.
    qreal blur = 0;
    std::uint32_t rgb = 0;
    double opacity = 0;

    bool operator==(const TarviloShadow&) const = default;

    static const TarviloShadow page;
    static const TarviloShadow pop;
    /// page, pop.
    static const std::vector<TarviloShadow>& all();

    /// The shadow radius: `blur` × 0.5.
    qreal radius() const { return blur * 0.5; }
    /// The sRGB colour of `rgb` at `opacity`.
    QColor color() const;

    /// Gives `widget` this shadow (offset 0, `offsetY`) as a graphics effect owned by the widget, with
    /// `radius()` as its blur radius.
    void applyTo(QWidget& widget) const;
};

} // namespace tarvilo
