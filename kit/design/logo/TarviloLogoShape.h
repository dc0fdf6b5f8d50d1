#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace tarvilo {

/// The brand mark as a shape that fits any rectangle.
struct TarviloLogoShape {
    /// Width over height of the mark's design space.
    static constexpr double aspectRatio = 2094.1 / 1458.2;

    /// How the design space maps into a rectangle: point (x, y) goes to (x × scale + offset.x, y × scale +
    /// offset.y).
    struct Fit {
        double scale = 0;
        QPointF offset;
    };
    /// The largest scale at which the design space fits `rect`, centred on the axis with room to spare.
    static Fit fit(const QRectF& rect);

    /// The outline scaled and centred in `rect` (decoded afresh on every call).
    static QPainterPath path(const QRectF& rect);
    /// The outline decoded from `commands` with the given fit; decoding stops at an incomplete record.
    static QPainterPath decode(const std::vector<double>& commands, const Fit& fit);
};

} // namespace tarvilo
