/*
 * Connects poster layout and planning to the glyph caches of the mushaf page. Planning calls the
 * height measure for each trial page, and that measure hands the shared glyph functions to the
 * view's layout, so words are measured and drawn with the same fonts.
 */
#include "reader/share/PosterMeasurer.h"

#include "design/poster/PosterView.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "reader/share/PosterPlanner.h"

namespace tarvilo {

const PosterGlyphs& PosterMeasurer::glyphs() {
    // Built on the first call and then shared; the lambdas capture nothing and fetch the caches at
    // each use.
    static const PosterGlyphs shared{
        [](const PosterArabicWord& word, qreal size) {
            const MushafGlyphRunCache::UnitMetrics metrics =
                MushafGlyphRunCache::shared().unitMetrics(word.fontName);
            // The cached values are for size 1 and scale linearly: a unit width of 0.6 at size 40
            // gives 24.
            return PosterGlyphs::Metrics{MushafTextWidthCache::shared().unitWidth(word.glyph, word.fontName) * size,
                                         metrics.ascent * size, metrics.descent * size};
        },
        [](QPainter& painter, const PosterArabicWord& word, qreal size, const QPointF& baselineOrigin,
           const QColor& color) {
            MushafGlyphRunCache::shared().draw(painter, word.fontName, word.glyph, size, baselineOrigin, color);
        }};
    return shared;
}

qreal PosterMeasurer::height(const PosterModel& model) {
    return PosterView::intrinsicHeight(model, glyphs());
}

PosterPlan PosterMeasurer::plan(const PosterModel& model) {
    return PosterPlanner::plan(model, [](const PosterModel& page) { return height(page); });
}

} // namespace tarvilo
