#pragma once

#include "design/TarviloThemeID.h"
#include "reader/mushaf/MushafPageMetrics.h"

#include <QPointF>

class QColor;
class QPainter;
class QRectF;

namespace tarvilo {

/// The ornamental frame behind a surah name: a banded double rectangle with a diamond at each end, laid out
/// by MushafSurahFrameGeometry and coloured with the theme's band, paper and frame tokens.
struct MushafSurahFrame {
    /// Draws the frame with its top-left corner at `topLeft`.
    static void paint(QPainter& painter, const QPointF& topLeft, const MushafPageMetrics& metrics,
                      TarviloThemeID theme);
    /// Fills `rect` and draws a border of `stroke` inside its edge (none when `stroke` is not positive).
    static void fillWithInsideBorder(QPainter& painter, const QRectF& rect, const QColor& fill, qreal stroke,
                                     const QColor& border);
};

} // namespace tarvilo
