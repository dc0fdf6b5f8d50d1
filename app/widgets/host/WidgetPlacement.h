#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <qnamespace.h>
#include <vector>

namespace tarvilo {

/// Where a widget goes on the desktop so that it keeps clear of the other widgets. Pure.
struct WidgetPlacement {
    /// Space kept between a widget that had to move and the widgets beside it.
    static constexpr int gap = 16;

    /// The top-left corner for the widget at `current` once it takes `size`. It grows from the corner
    /// where the reading direction starts (top left, or top right in a right-to-left interface), else
    /// from another corner, as long as it then stays on `desktop` and clear of `others`; otherwise it goes
    /// to the free place nearest to where it grew first. With no free place anywhere it grows where it is.
    /// An empty `desktop` sets no bound.
    static QPoint resized(const QRect& current, QSize size, const std::vector<QRect>& others,
                          const QRect& desktop, Qt::LayoutDirection direction);

    /// The top-left corner nearest to `wanted` at which a widget of `size` lies on `desktop` clear of
    /// `others` (`gap` away from those it moves beside); none is found when no such place exists.
    static std::optional<QPoint> nearestFree(QPoint wanted, QSize size, const std::vector<QRect>& others,
                                             const QRect& desktop);
};

} // namespace tarvilo
