/*
 * Derives every part of the frame from the page metrics, so that the frame grows with the page.
 */
#include "reader/mushaf/MushafSurahFrameGeometry.h"

namespace tarvilo {

MushafSurahFrameGeometry MushafSurahFrameGeometry::make(const MushafPageMetrics& metrics) {
    MushafSurahFrameGeometry geometry;
    geometry.frame = QRectF(0, 0, metrics.surahFrameWidth(), metrics.surahFrameHeight());
    geometry.outerStroke = metrics.surahFrameStroke();
    const qreal gap = metrics.surahFrameGap();
    geometry.innerPanel = geometry.frame.adjusted(gap, gap, -gap, -gap);
    geometry.innerStroke = metrics.surahFrameInnerStroke();

    const qreal size = metrics.surahOrnamentSize();
    // The ornament inset runs to the diamond's centre. With an inset of 20, a size of 10 and a
    // frame 200 wide, the diamonds span 15 to 25 and 175 to 185.
    const qreal sideInset = metrics.surahOrnamentInset() - size / 2;
    const qreal top = (geometry.frame.height() - size) / 2;
    geometry.leftDiamond = QRectF(sideInset, top, size, size);
    geometry.rightDiamond = QRectF(geometry.frame.width() - sideInset - size, top, size, size);
    return geometry;
}

} // namespace tarvilo
