/*
 * Clamps the card's centre across the page, then picks the side above or below the word.
 */
#include "reader/tajweed/HoverCardPlacement.h"

#include <algorithm>

namespace tarvilo {

QPointF HoverCardPlacement::origin(const QRectF& word, const QSizeF& card, const QSizeF& container) {
    const qreal halfWidth = card.width() / 2;
    // For a card 300 wide in a page 200 wide both limits become 150, which puts the left edge at
    // 0.
    const qreal centreX =
        std::min(std::max(word.center().x(), halfWidth), std::max(container.width() - halfWidth, halfWidth));
    const qreal top = word.top() - gap - card.height();
    return {centreX - halfWidth, top >= 0 ? top : word.bottom() + gap};
}

} // namespace tarvilo
