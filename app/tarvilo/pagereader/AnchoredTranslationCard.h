#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

/// Where the translation card stands beside the selected ayah's words: 12 points from them and 16 inside
/// the reader's edges, keeping the band reserved for the window's controls at the bottom free.
struct AnchoredTranslationCard {
    static constexpr qreal gap = 12;
    static constexpr qreal margin = 16;

    /// The card's frame in `area` for the word rectangles `anchors` (in the area's coordinates); none, and
    /// the card hidden, for an empty card size or when no rectangle can anchor it.
    static std::optional<QRectF> frame(const std::vector<QRectF>& anchors, const QSizeF& card,
                                       const QRectF& area, qreal reservedBottom);
};

} // namespace tarvilo
