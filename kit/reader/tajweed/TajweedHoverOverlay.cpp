/*
 * Places a single hover card over a page and shows or hides it. apply() asks the hover for the
 * word and its classes, and the caller for the word's rectangle, then ends in showCard() or
 * hideCard(), which emit only when the card's state changes. An event filter on the page keeps the
 * overlay the page's size.
 */
#include "reader/tajweed/TajweedHoverOverlay.h"

#include "reader/tajweed/HoverCardPlacement.h"

#include <QEvent>

namespace tarvilo {

TajweedHoverOverlay::TajweedHoverOverlay(QWidget* page) : QWidget(page), card_(new TajweedHoverCard(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    card_->hide();
    if (page != nullptr) {
        setGeometry(page->rect());
        page->installEventFilter(this);
    }
}

void TajweedHoverOverlay::apply(const TajweedHover& hover, bool ayahSelected,
                                const std::function<std::optional<QRectF>(qint64)>& wordRect) {
    const std::optional<qint64> wordId = hover.cardWordId(ayahSelected);
    std::vector<TajweedSourceClass> classes = hover.cardClasses(ayahSelected);
    const std::optional<QRectF> rect = wordId && !classes.empty() ? wordRect(*wordId) : std::nullopt;
    if (!rect) {
        hideCard();
        return;
    }
    // A rectangle implies a card word, and there is none without a layer, so the pointer is set
    // here.
    const MushafTajweedLayer& layer = *hover.layer();
    showCard(std::move(classes), layer.ruleName, layer.uiLayoutDirection, *rect);
}

void TajweedHoverOverlay::showCard(std::vector<TajweedSourceClass> classes,
                                   std::function<QString(TajweedSourceClass)> ruleName,
                                   Qt::LayoutDirection direction, const QRectF& wordRect) {
    card_->setContent(std::move(classes), std::move(ruleName), direction);
    const QRectF area = container_.isEmpty() ? QRectF(rect()) : container_;
    // Placement works relative to the area's corner: with an area at (10, 20) a word at (50, 60)
    // is passed as (40, 40), and the corner is added back to the result.
    const QPointF origin = area.topLeft() + HoverCardPlacement::origin(wordRect.translated(-area.topLeft()),
                                                                       QSizeF(card_->size()), area.size());
    card_->move(origin.toPoint());
    // Read before show(), which would make it true.
    const bool shown = isCardShown();
    card_->show();
    raise();
    if (!shown) {
        Q_EMIT cardShownChanged();
    }
}

void TajweedHoverOverlay::hideCard() {
    if (isCardShown()) {
        card_->hide();
        Q_EMIT cardShownChanged();
    }
}

bool TajweedHoverOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvilo
