/*
 * Traces the outline clockwise on screen; a 10 by 10 rectangle at the origin gives (5,0), (10,5),
 * (5,10), (0,5).
 */
#include "reader/mushaf/MushafSurahDiamond.h"

namespace tarvilo {

QPainterPath MushafSurahDiamond::path(const QRectF& rect) {
    const QPointF center = rect.center();
    QPainterPath path;
    path.moveTo(center.x(), rect.top());
    path.lineTo(rect.right(), center.y());
    path.lineTo(center.x(), rect.bottom());
    path.lineTo(rect.left(), center.y());
    path.closeSubpath();
    return path;
}

} // namespace tarvilo
