#pragma once

#include <QRectF>

namespace tarvilo {

/// Leading and trailing made left and right: scenes are computed left to right and mirrored for a
/// right-to-left layout.
struct TarviloVisualRect {
    /// `rect` (given for a left-to-right layout in a container `containerWidth` wide) as it lies in
    /// `direction`.
    static QRectF of(Qt::LayoutDirection direction, qreal containerWidth, const QRectF& rect) {
        if (direction != Qt::RightToLeft) {
            return rect;
        }
        return {containerWidth - rect.right(), rect.top(), rect.width(), rect.height()};
    }
};

} // namespace tarvilo
