#pragma once

#include "reader/tajweed/TajweedHover.h"
#include "reader/tajweed/TajweedHoverCard.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

namespace tarvilo {

/// The layer over a page that hosts the tajweed hover card. It covers its parent page, is transparent for
/// the pointer (so are the card and its shadow), and places the card next to the card's word with
/// HoverCardPlacement in the page's coordinates.
class TajweedHoverOverlay : public QWidget {
    Q_OBJECT
public:
    /// Follows `page`'s size.
    explicit TajweedHoverOverlay(QWidget* page);

    /// Shows the card for the hover's card word when it has rules and `wordRect` knows its rectangle in the
    /// page; hides it otherwise.
    void apply(const TajweedHover& hover, bool ayahSelected,
               const std::function<std::optional<QRectF>(qint64)>& wordRect);
    void showCard(std::vector<TajweedSourceClass> classes,
                  std::function<QString(TajweedSourceClass)> ruleName, Qt::LayoutDirection direction,
                  const QRectF& wordRect);
    void hideCard();

    /// The page's rectangle in this overlay, which the card is placed within (it may stand out below it);
    /// the whole overlay when empty.
    void setContainer(const QRectF& container) { container_ = container; }

    const TajweedHoverCard& card() const { return *card_; }
    bool isCardShown() const { return !card_->isHidden(); }

Q_SIGNALS:
    /// The card showed or hid.
    void cardShownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TajweedHoverCard* card_;
    QRectF container_;
};

} // namespace tarvilo
