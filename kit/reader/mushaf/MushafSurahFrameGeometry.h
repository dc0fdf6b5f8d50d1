#pragma once

#include "design/tokens/TarviloColorToken.h"
#include "reader/mushaf/MushafPageMetrics.h"

#include <QRectF>

namespace tarvilo {

/// Where the parts of a surah-name frame lie, in the frame's own coordinates (origin at its top-left), drawn
/// back to front: the outer band with its border, the inner panel with its border, and a diamond at each end.
/// Borders are drawn inside their rectangle's edge. The surah name is drawn over it by the page.
struct MushafSurahFrameGeometry {
    /// The outer band's fill.
    static constexpr TarviloColorToken::Value bandToken = TarviloColorToken::band;
    /// The inner panel's fill.
    static constexpr TarviloColorToken::Value panelToken = TarviloColorToken::paper;
    /// Both borders and both diamonds.
    static constexpr TarviloColorToken::Value frameToken = TarviloColorToken::frame;

    /// The whole frame, one line high.
    QRectF frame;
    qreal outerStroke = 0;
    /// Inset from the frame on all sides.
    QRectF innerPanel;
    qreal innerStroke = 0;
    /// The diamond nearer the frame's left edge, and the one nearer its right edge; each centred vertically.
    QRectF leftDiamond;
    QRectF rightDiamond;

    bool operator==(const MushafSurahFrameGeometry&) const = default;

    static MushafSurahFrameGeometry make(const MushafPageMetrics& metrics);
};

} // namespace tarvilo
