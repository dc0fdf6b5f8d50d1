/*
 * Places a card beside a group of rectangles. The usable rectangles are united into an anchor and
 * sorted into its first and last line; the card's height then decides the side, the chosen line
 * gives the horizontal centre, and a final clamp keeps the corner within the inner area.
 */
#include "reader/ayahmenu/AyahCardPlacement.h"

#include <algorithm>

namespace tarvilo {

namespace {

/// The smallest rectangle holding all of `rects` (not empty), united in order.
QRectF unionOf(const std::vector<QRectF>& rects) {
    QRectF united = rects.front();
    for (std::size_t i = 1; i < rects.size(); ++i) {
        united = united.united(rects[i]);
    }
    return united;
}

} // namespace

std::optional<AyahCardPlacement> AyahCardPlacement::place(const std::vector<QRectF>& ayahRects,
                                                          const QSizeF& card, const QRectF& area,
                                                          qreal reservedBottom, qreal gap, qreal margin) {
    std::vector<QRectF> kept;
    for (const QRectF& rect : ayahRects) {
        if (!rect.isNull() && rect.width() > 0 && rect.height() > 0) {
            kept.push_back(rect);
        }
    }
    if (kept.empty()) {
        return std::nullopt;
    }
    const QRectF anchor = unionOf(kept);
    // Half a line height absorbs small differences between rectangles of one line. For lines at 0
    // to 20 and 30 to 50 it is 10: the last line needs a bottom of at least 40, the first a top of
    // at most 10. The rectangles that form the anchor's edges pass, so neither list is empty, as
    // `unionOf` requires.
    const qreal tolerance = std::min(anchor.height(), kept.front().height()) / 2;
    const QRectF inner(area.left() + margin, area.top() + margin,
                       std::max<qreal>(0, area.width() - 2 * margin),
                       std::max<qreal>(0, area.height() - 2 * margin - reservedBottom));

    std::vector<QRectF> lastLine;
    std::vector<QRectF> firstLine;
    for (const QRectF& rect : kept) {
        if (rect.bottom() >= anchor.bottom() - tolerance) {
            lastLine.push_back(rect);
        }
        if (rect.top() <= anchor.top() + tolerance) {
            firstLine.push_back(rect);
        }
    }
    const qreal width = card.width();
    const qreal height = card.height();
    const qreal below = anchor.bottom() + gap;
    const qreal above = anchor.top() - gap - height;
    const auto fits = [&](qreal top) { return top >= inner.top() && top + height <= inner.bottom(); };

    AyahCardPlacement placement;
    bool onLastLine = true;
    qreal top = below;
    if (fits(below)) {
        placement.side = Side::below;
    } else if (fits(above)) {
        placement.side = Side::above;
        onLastLine = false;
        top = above;
    } else {
        placement.side = Side::constrained;
        // Equal room goes below.
        onLastLine = inner.bottom() - anchor.bottom() >= anchor.top() - inner.top();
        top = onLastLine ? below : above;
    }
    const QRectF line = unionOf(onLastLine ? lastLine : firstLine);
    const qreal left = line.center().x() - width / 2;
    // Clamped into the inner area; when the card is larger, the lower bound wins.
    placement.origin = QPointF(std::max(inner.left(), std::min(inner.right() - width, left)),
                               std::max(inner.top(), std::min(inner.bottom() - height, top)));
    return placement;
}

} // namespace tarvilo
