/*
 * Works out the metrics and layer colours of one shaped word and draws it, either through the
 * shared raster cache or by filling its outlines directly. `layerColors` yields one colour per
 * layer in the shape's order, and `fill` pairs the two lists by index.
 */
#include "reader/mushaf/MushafColorGlyphWordView.h"

#include "reader/mushaf/MushafColorGlyphPalette.h"
#include "reader/mushaf/MushafColorGlyphRasterCache.h"

#include <QPainter>

namespace tarvilo {

qreal MushafColorGlyphWordView::scale() const {
    return size / MushafColorGlyphFont::referenceSize;
}

qreal MushafColorGlyphWordView::baseline() const {
    const qreal ascent = font ? font->unitAscent() : 0;
    const qreal descent = font ? font->unitDescent() : 0;
    // With height 40, size 20, ascent 1 and descent 0.5 this gives 20 + 5 = 25: the glyph box runs
    // from 5 to 35, leaving 5 above and below. Without a font the baseline is at half the height.
    return height / 2 + (ascent - descent) * size / 2;
}

QSizeF MushafColorGlyphWordView::viewSize() const {
    return {shape.width * scale(), height};
}

std::vector<QColor> MushafColorGlyphWordView::layerColors() const {
    std::vector<QColor> colors;
    colors.reserve(shape.layers.size());
    for (const MushafColorGlyphWordShape::Layer& layer : shape.layers) {
        if (override) {
            colors.push_back(*override);
            continue;
        }
        const MushafColorGlyphInk layerInk =
            font ? MushafColorGlyphPalette::ink(layer.paletteIndex, palette, font->tables())
                 : MushafColorGlyphInk::ink();
        if (const auto color = layerInk.paletteColor()) {
            colors.push_back(QColor(color->red, color->green, color->blue, color->alpha));
        } else {
            colors.push_back(ink);
        }
    }
    return colors;
}

void MushafColorGlyphWordView::paint(QPainter& painter, const QPointF& topLeft) const {
    // Only a null text bypasses the cache; an empty one that is not null still goes to it.
    if (text.isNull()) {
        fill(painter, topLeft);
        return;
    }
    MushafColorGlyphRasterCache::shared().paint(*this, painter, topLeft);
}

void MushafColorGlyphWordView::fill(QPainter& painter, const QPointF& topLeft) const {
    const std::vector<QColor> colors = layerColors();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // Moved before scaling, so that the corner and baseline stay in the painter's units while only
    // the outlines are scaled.
    painter.translate(topLeft.x(), topLeft.y() + baseline());
    painter.scale(scale(), scale());
    for (std::size_t index = 0; index < shape.layers.size(); ++index) {
        painter.fillPath(shape.layers[index].path, colors[index]);
    }
    painter.restore();
}

} // namespace tarvilo
