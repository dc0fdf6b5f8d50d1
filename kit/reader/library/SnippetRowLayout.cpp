/*
 * Measures and places a single line of words from right to left. With spacing 10, widths 40, 50
 * and 30 measure 140, cut to a proposed 100.
 */
#include "reader/library/SnippetRowLayout.h"

#include <algorithm>

namespace tarvilo {

QSizeF SnippetRowLayout::sizeThatFits(const std::vector<QSizeF>& sizes, std::optional<qreal> proposedWidth) const {
    if (sizes.empty()) {
        // Returning here also keeps the unsigned sizes.size() - 1 below from wrapping round.
        return QSizeF(0, 0);
    }
    qreal natural = spacing_ * static_cast<qreal>(sizes.size() - 1);
    qreal height = 0;
    for (const QSizeF& size : sizes) {
        natural += size.width();
        height = std::max(height, size.height());
    }
    return QSizeF(std::min(natural, proposedWidth.value_or(natural)), height);
}

SnippetRowLayout::Placement SnippetRowLayout::place(const std::vector<QSizeF>& sizes, const QRectF& bounds) const {
    Placement placement;
    placement.frames.reserve(sizes.size());
    qreal cursor = bounds.right();
    bool fitting = true;
    const qreal middle = bounds.center().y();
    for (const QSizeF& size : sizes) {
        const qreal candidate = cursor - size.width();
        // In bounds from 0 to 100 with spacing 10, widths 40 and 50 land at 60 and 0; the next
        // starts from -10 and fails.
        if (fitting && candidate >= bounds.left() - overhangTolerance) {
            placement.frames.emplace_back(QPointF(candidate, middle - size.height() / 2), size);
            cursor = candidate - spacing_;
            ++placement.fitting;
            continue;
        }
        // Stays false, so a later, narrower word cannot fill the gap and the visible words remain
        // an unbroken run from the first.
        fitting = false;
        placement.frames.emplace_back(QPointF(bounds.left() - 2 * size.width(), middle - size.height() / 2), size);
    }
    return placement;
}

} // namespace tarvilo
