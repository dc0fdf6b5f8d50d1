#pragma once

#include "design/poster/PosterArabicWord.h"

#include <QColor>
#include <QPointF>
#include <functional>

class QPainter;

namespace tarvilo {

/// How a poster measures and draws its glyph words in their page fonts. The reading library supplies the
/// real one (the mushaf page's glyph runs at the exact size); tests may draw boxes.
struct PosterGlyphs {
    /// A word's ideal width and its extent above and below the baseline at a type size.
    struct Metrics {
        qreal width = 0;
        qreal ascent = 0;
        qreal descent = 0;
    };
    std::function<Metrics(const PosterArabicWord& word, qreal size)> measure;
    /// Draws the word at `size` in `color`, its baseline's left end at `baselineOrigin`.
    std::function<void(QPainter& painter, const PosterArabicWord& word, qreal size, const QPointF& baselineOrigin,
                       const QColor& color)>
        draw;
};

} // namespace tarvilo
