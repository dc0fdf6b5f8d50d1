#pragma once

#include "reader/mushaf/MushafColorGlyphFont.h"
#include "reader/mushaf/MushafColorGlyphWordShape.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tarvilo {

/// One shaped word of a colour font drawn in a box of the line's height: each layer filled with its palette
/// colour (or the foreground, or the override), the font's ascent-to-descent box centred vertically.
///
/// A drawable value rather than a widget, so that a page paints all its words in one paint event.
struct MushafColorGlyphWordView {
    MushafColorGlyphWordShape shape;
    /// The font that shaped the word (its tables and metrics).
    std::shared_ptr<const MushafColorGlyphFont> font;
    /// The point size to draw at.
    qreal size = 0;
    /// The height of the box the word is centred in.
    qreal height = 0;
    /// The palette number to colour with.
    int palette = 0;
    /// The foreground colour.
    QColor ink;
    /// When set, every layer is drawn in this colour.
    std::optional<QColor> override;
    /// The text that was shaped; when given, `paint` may draw the word from the raster cache.
    QString text;

    /// `size` / the reference size.
    qreal scale() const;
    /// The baseline's distance from the top of the box.
    qreal baseline() const;
    /// The fixed size of the word's box: the shape's width scaled, by `height`.
    QSizeF viewSize() const;
    /// The colour of each layer of `shape`, in drawing order.
    std::vector<QColor> layerColors() const;

    /// Draws the word with the box's top-left corner at `topLeft`: through the process's raster cache when
    /// `text` is given (see MushafColorGlyphRasterCache), else as `fill`.
    void paint(QPainter& painter, const QPointF& topLeft) const;
    /// Fills every layer, bottom first, with the box's top-left corner at `topLeft`.
    void fill(QPainter& painter, const QPointF& topLeft) const;
};

} // namespace tarvilo
