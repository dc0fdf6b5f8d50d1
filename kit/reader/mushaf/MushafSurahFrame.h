#pragma once

#include "design/TarviloThemeID.h"
#include "reader/mushaf/MushafPageMetrics.h"

#include <QPointF>

class QPainter;

namespace tarvilo {

/// The ornamental frame behind a surah name: a banded double rectangle with a diamond at each end, laid out
/// by MushafSurahFrameGeometry and coloured with the theme's band, paper and frame tokens.
struct MushafSurahFrame {
    /// Draws the frame with its top-left corner at `topLeft`.
    static void paint(QPainter& painter, const QPointF& topLeft, const MushafPageMetrics& metrics,
                      TarviloThemeID theme);
};

} // namespace tarvilo
