#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QTransform>
#include <vector>

class QPainter;

namespace tarvilo {

/// The shading along the fold of a two-page spread: a gradient from the fold's colour to clear, clipped to
/// the page's rounded sheet. Every page on the same side of a spread at the same place on the device shades
/// alike, so the shading is drawn once into a picture at that place and each page copies it: a gradient as
/// tall as the page is a fill Qt hands to its thread pool, a copy is not. The copy comes out pixel for pixel
/// as the fill would.
///
/// Used on any thread; the pictures are shared between threads (pages composed ahead on a worker shade
/// the places the reader's pages do).
class MushafFoldShading {
public:
    /// Shades `rect` (towards its right edge when `atRight`, else its left) within `sheet`, rounded by
    /// `radius`, as `painter` stands.
    static void paint(QPainter& painter, const QRectF& rect, bool atRight, const QColor& color,
                      const QRectF& sheet, qreal radius);

    /// Pictures of the shading drawn so far, on every thread.
    static int picturesDrawn();

    /// One shading drawn at one place on the device.
    struct Picture {
        QRectF rect;
        bool atRight = false;
        QRgb color = 0;
        QRectF sheet;
        qreal radius = 0;
        /// The painter's device transform, less its whole device pixels of offset.
        QTransform placement;
        bool antialiased = true;
        QImage image;
        /// The picture's top-left corner, in device pixels, relative to the whole pixels of offset.
        QPoint offset;
    };

private:
    /// The fill itself, as `painter` stands.
    static void fill(QPainter& painter, const QRectF& rect, bool atRight, const QColor& color,
                     const QRectF& sheet, qreal radius);
};

} // namespace tarvilo
