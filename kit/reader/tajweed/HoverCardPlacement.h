#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tarvilo {

/// Where the tajweed hover card goes inside its page: centred over the word, pushed inwards to stay within
/// the page's width (a card wider than the page starts at 0), 4 points above the word, or 4 points below it
/// when it does not fit above. Nothing keeps it from passing the page's bottom.
struct HoverCardPlacement {
    static constexpr qreal gap = 4;

    /// The card's top-left corner for the word rectangle `word` in a page of size `container`.
    static QPointF origin(const QRectF& word, const QSizeF& card, const QSizeF& container);
};

} // namespace tarvilo
