/*
 * Traces the ribbon outline clockwise as one closed subpath of straight lines.
 */
#include "reader/mushaf/RibbonShape.h"

namespace tarvilo {

QPainterPath RibbonShape::path(const QRectF& rect) {
    QPainterPath path;
    path.moveTo(rect.left(), rect.top());
    path.lineTo(rect.right(), rect.top());
    path.lineTo(rect.right(), rect.bottom());
    // In a rect 100 high with its top at 0, the apex lies at y = 82.
    path.lineTo(rect.center().x(), rect.top() + notchDepth * rect.height());
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

} // namespace tarvilo
