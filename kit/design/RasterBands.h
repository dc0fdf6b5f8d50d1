#pragma once

#include <QRectF>
#include <functional>

class QPainter;

namespace tarvilo {

/// Paints a tall fill a band of device rows at a time. Qt's raster engine hands a fill of many rows (a
/// scaled picture, a gradient) to its thread pool in pieces and waits for them; for the fills of a page
/// that hand-over costs more than the fill. Each band is clipped to whole device rows, so a picture drawn
/// scaled comes out pixel for pixel as in one fill. Shapes with antialiased edges, or a fill under an
/// antialiased clip path, may come out a step different at those edges: they are not for this.
struct RasterBands {
    /// The tallest band, in device rows: Qt paints fills of fewer rows than half again as many on the
    /// painting thread.
    static constexpr int rows = 64;

    /// Calls `paint` once per band of `area` (in the painter's coordinates) with the painter clipped to that
    /// band; once, unclipped, when `area` is no taller than a band or the painter turns or shears.
    static void paint(QPainter& painter, const QRectF& area, const std::function<void()>& paint);

    /// How many bands `paint` paints `area` in with `painter`.
    static int count(const QPainter& painter, const QRectF& area);
};

} // namespace tarvilo
