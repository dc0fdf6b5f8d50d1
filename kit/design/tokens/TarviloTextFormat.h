#pragma once

#include <QFont>
#include <QFontMetricsF>

namespace tarvilo {

/// A text style as applied to a piece of text: its font (carrying the tracking as absolute letter spacing),
/// the tracking in points, and the extra space between lines in points.
struct TarviloTextFormat {
    QFont font;
    qreal tracking = 0;
    qreal lineSpacing = 0;

    /// The distance from one baseline to the next: the font's natural line spacing plus `lineSpacing`.
    qreal linePitch() const { return QFontMetricsF(font).lineSpacing() + lineSpacing; }
};

} // namespace tarvilo
