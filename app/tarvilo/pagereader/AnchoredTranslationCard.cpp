/*
 * Turns the placement found for the card into a rectangle of the card's own size, or none when
 * nothing can be placed.
 */
#include "pagereader/AnchoredTranslationCard.h"

#include "reader/ayahmenu/AyahCardPlacement.h"

namespace tarvilo {

std::optional<QRectF> AnchoredTranslationCard::frame(const std::vector<QRectF>& anchors, const QSizeF& card,
                                                     const QRectF& area, qreal reservedBottom) {
    // Both sides must be zero to stop here; a 300 by 0 card still goes on to placement.
    if (card.width() == 0 && card.height() == 0) {
        return std::nullopt;
    }
    const std::optional<AyahCardPlacement> placement =
        AyahCardPlacement::place(anchors, card, area, reservedBottom, gap, margin);
    if (!placement) {
        return std::nullopt;
    }
    return QRectF(placement->origin, card);
}

} // namespace tarvilo
