#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tarvilo {

/// The reading-position ribbon: a strip whose lower end is cut by a V-shaped notch reaching up to 82 % of
/// its height.
struct RibbonShape {
    /// How high the notch's apex stands, as a fraction of the height from the top.
    static constexpr qreal notchDepth = 0.82;

    /// Top-left, top-right, bottom-right, the notch apex, bottom-left, closed.
    static QPainterPath path(const QRectF& rect);
};

} // namespace tarvilo
