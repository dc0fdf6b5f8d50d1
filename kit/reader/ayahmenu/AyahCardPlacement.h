#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

/// Where a floating card goes beside an ayah's word rectangles: below the ayah's last line when it fits
/// there, else above its first line, else on the side with more room; centred on that line and kept inside
/// the area less a margin and a band reserved at the bottom. Pure geometry.
struct AyahCardPlacement {
    enum class Side { below, above, constrained };

    Side side = Side::below;
    /// The card's top-left corner in the area's coordinates.
    QPointF origin;

    bool operator==(const AyahCardPlacement&) const = default;

    /// The placement of a card of size `card` for the rectangles `ayahRects` (null and empty ones are
    /// ignored) in `area`, keeping `reservedBottom` free at the bottom, `gap` between the card and the ayah
    /// and `margin` inside the area's edges. None without a usable rectangle. A card larger than the inner
    /// area keeps its top or left edge and overflows to the bottom or right.
    static std::optional<AyahCardPlacement> place(const std::vector<QRectF>& ayahRects, const QSizeF& card,
                                                  const QRectF& area, qreal reservedBottom, qreal gap,
                                                  qreal margin);
};

} // namespace tarvilo
