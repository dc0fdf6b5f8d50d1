/*
 * Paints the frame from back to front, with sizes from the geometry and colours from the given
 * theme. Each rectangle is filled with its border inside its edge, and the diamonds come last so
 * that they lie on top of the panel.
 */
#include "reader/mushaf/MushafSurahFrame.h"

#include "design/TarviloTheme.h"
#include "reader/mushaf/MushafSurahDiamond.h"
#include "reader/mushaf/MushafSurahFrameGeometry.h"

#include <QPainter>

namespace tarvilo {

void MushafSurahFrame::paint(QPainter& painter, const QPointF& topLeft, const MushafPageMetrics& metrics,
                             TarviloThemeID themeId) {
    const TarviloTheme theme(themeId);
    const MushafSurahFrameGeometry geometry = MushafSurahFrameGeometry::make(metrics);
    const QColor frame = theme.color(MushafSurahFrameGeometry::frameToken);
    painter.save();
    // The geometry starts at (0,0), so the painter is moved instead; save and restore keep the
    // shift and the antialiasing from the caller.
    painter.translate(topLeft);
    painter.setRenderHint(QPainter::Antialiasing, true);
    fillWithInsideBorder(painter, geometry.frame, theme.color(MushafSurahFrameGeometry::bandToken),
                         geometry.outerStroke, frame);
    fillWithInsideBorder(painter, geometry.innerPanel, theme.color(MushafSurahFrameGeometry::panelToken),
                         geometry.innerStroke, frame);
    painter.fillPath(MushafSurahDiamond::path(geometry.leftDiamond), frame);
    painter.fillPath(MushafSurahDiamond::path(geometry.rightDiamond), frame);
    painter.restore();
}

void MushafSurahFrame::fillWithInsideBorder(QPainter& painter, const QRectF& rect, const QColor& fill,
                                            qreal stroke, const QColor& border) {
    painter.fillRect(rect, fill);
    if (stroke <= 0) {
        return;
    }
    QPainterPath ring;
    // With the odd-even rule the inner rectangle becomes a hole. A 100 by 40 rectangle with a
    // stroke of 2 leaves out the 96 by 36 in its middle.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(rect);
    ring.addRect(rect.adjusted(stroke, stroke, -stroke, -stroke));
    painter.fillPath(ring, border);
}

} // namespace tarvilo
