/*
 * Finds a top-left corner for a widget by testing candidate rectangles against the desktop and the
 * other widgets. Growing in place is tried first; only when that is blocked does the search widen
 * to a grid of edge and neighbour positions. No state is kept between calls. The list of others
 * must leave out the widget being resized, since its own rectangle would block every corner.
 */
#include "host/WidgetPlacement.h"

#include <algorithm>

namespace tarvilo {

namespace {

// Touching counts as free, since intersects() needs a shared pixel: columns 0 to 99 and 100 to 199
// do not collide. The gap comes from the candidates, not from this test.
bool isFree(const QRect& rect, const std::vector<QRect>& others, const QRect& desktop) {
    if (!desktop.isEmpty() && !desktop.contains(rect)) {
        return false;
    }
    return std::none_of(others.begin(), others.end(),
                        [&rect](const QRect& other) { return other.intersects(rect); });
}

// The square is enough for comparing, and it needs 64 bits: 50000 squared is already beyond int.
qint64 distance(QPoint a, QPoint b) {
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

QPoint WidgetPlacement::resized(const QRect& current, QSize size, const std::vector<QRect>& others,
                                const QRect& desktop, Qt::LayoutDirection direction) {
    const int left = current.left();
    // Keeps the right edge in place: left 100 and width 300 growing to 400 gives 100 + 300 - 400 =
    // 0. QRect::right() would be one less than left + width.
    const int right = current.left() + current.width() - size.width();
    const int top = current.top();
    const int bottom = current.top() + current.height() - size.height();
    const bool rightToLeft = direction == Qt::RightToLeft;
    const QPoint corners[] = {
        {rightToLeft ? right : left, top},
        {rightToLeft ? left : right, top},
        {rightToLeft ? right : left, bottom},
        {rightToLeft ? left : right, bottom},
    };
    for (const QPoint corner : corners) {
        if (isFree(QRect(corner, size), others, desktop)) {
            return corner;
        }
    }
    return nearestFree(corners[0], size, others, desktop).value_or(corners[0]);
}

std::optional<QPoint> WidgetPlacement::nearestFree(QPoint wanted, QSize size,
                                                   const std::vector<QRect>& others, const QRect& desktop) {
    // A free place, if there is one, can be slid until it meets the desktop's edge or lies `gap` beside a
    // widget in each direction: those are the places to try.
    std::vector<int> xs{wanted.x()};
    std::vector<int> ys{wanted.y()};
    if (!desktop.isEmpty()) {
        xs.insert(xs.end(), {desktop.left(), desktop.left() + desktop.width() - size.width()});
        ys.insert(ys.end(), {desktop.top(), desktop.top() + desktop.height() - size.height()});
    }
    // Each x is later paired with each y, so a place beside one widget and below another is
    // reached too. Three others and a bounded desktop give 9 x 9 = 81 places.
    for (const QRect& other : others) {
        xs.insert(xs.end(), {other.left() + other.width() + gap, other.left() - gap - size.width()});
        ys.insert(ys.end(), {other.top() + other.height() + gap, other.top() - gap - size.height()});
    }
    std::optional<QPoint> best;
    for (const int x : xs) {
        for (const int y : ys) {
            const QPoint place(x, y);
            // The strict comparison keeps the earlier place on a tie; `wanted` itself is tried
            // first and wins at distance 0 when free.
            if (isFree(QRect(place, size), others, desktop) &&
                (!best || distance(place, wanted) < distance(*best, wanted))) {
                best = place;
            }
        }
    }
    return best;
}

} // namespace tarvilo
