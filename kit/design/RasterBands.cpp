/*
 * Splits a tall fill into clipped bands by measuring the area in device rows and running the
 * caller's paint function once per band. Both methods use the same measurement and threshold, so
 * the count matches the calls made. The function must draw the same whole fill each time, as only
 * the clip changes.
 */
#include "design/RasterBands.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tarvilo {

namespace {

/// The device rows `area` covers, when the painter only moves and scales.
std::optional<std::pair<int, int>> deviceRows(const QPainter& painter, const QRectF& area) {
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || area.isEmpty()) {
        return std::nullopt;
    }
    const QRectF device = transform.mapRect(area);
    // Rounded outwards so partly covered rows count: 10.4 to 80.2 becomes rows 10 to 81.
    return std::pair(static_cast<int>(std::floor(device.top())),
                     static_cast<int>(std::ceil(device.bottom())));
}

} // namespace

int RasterBands::count(const QPainter& painter, const QRectF& area) {
    const auto span = deviceRows(painter, area);
    if (!span || span->second - span->first <= rows) {
        return 1;
    }
    // Rounds up: 130 rows give 193 / 64 = 3 bands, of 64, 64 and 2 rows.
    return (span->second - span->first + rows - 1) / rows;
}

void RasterBands::paint(QPainter& painter, const QRectF& area, const std::function<void()>& paint) {
    const auto span = deviceRows(painter, area);
    if (!span || span->second - span->first <= rows) {
        paint();
        return;
    }
    const QTransform transform = painter.deviceTransform();
    const QTransform back = transform.inverted();
    const QRectF device = transform.mapRect(area);
    // The extra pixel on each side keeps the clip from cutting the fill's left and right edges.
    const qreal left = std::floor(device.left()) - 1;
    const qreal right = std::ceil(device.right()) + 1;
    for (int top = span->first; top < span->second; top += rows) {
        const int bottom = std::min(top + rows, span->second);
        // Without the restore, the next band's clip would intersect this one's and leave nothing
        // to paint.
        painter.save();
        // Whole device rows: the engine rounds the band's edges back onto them.
        painter.setClipRect(back.mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))),
                            Qt::IntersectClip);
        paint();
        painter.restore();
    }
}

} // namespace tarvilo
