#pragma once

#include <QPainterPath>
#include <QRectF>

namespace tarvilo {

/// The diamond ornament at each end of a surah frame.
struct MushafSurahDiamond {
    /// The closed outline through the midpoints of the rectangle's sides: top, right, bottom, left. An empty
    /// rectangle gives a line or a point.
    static QPainterPath path(const QRectF& rect);
};

} // namespace tarvilo
