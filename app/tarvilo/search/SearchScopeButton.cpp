/*
 * Implements a capsule-shaped button for one search scope, with its look derived from the title,
 * the selected state and the theme. Nothing measured is stored: the size hint and each paint build
 * the title block and lay it out afresh, so they follow the current text and state. A click does
 * not select the button by itself; the owner does that through setSelected. Painting and hit
 * testing use the same capsule over the widget's actual size.
 */
#include "search/SearchScopeButton.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"
#include "search/SearchAccessibility.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvilo {

namespace {

constexpr qreal kHorizontalPadding = 12;
constexpr qreal kVerticalPadding = 8;

} // namespace

TarviloTextBlock SearchScopeButton::titleText(const QString& title, bool isSelected) {
    const TarviloTextStyle textStyle = isSelected ? TarviloTextStyle::label : TarviloTextStyle::caption;
    return TarviloTextBlock(title, textStyle.format(), Qt::AlignLeading);
}

// Lays `title` out in place, so the same block can be drawn afterwards.
SearchScopeButton::Scene SearchScopeButton::layout(TarviloTextBlock& title, bool isSelected,
                                                   TarviloTheme theme) {
    title.layout(title.naturalWidth(), false);
    Scene scene;
    scene.title = QRectF(kHorizontalPadding, kVerticalPadding, title.size().width(), title.size().height());
    // Rounded up to whole points so that the later conversion to QSize cannot cut the title: a
    // title 50 by 16.5 gives 74 by 33, from 74 by 32.5.
    scene.size = QSizeF(std::ceil(scene.title.right() + kHorizontalPadding),
                        std::ceil(scene.title.bottom() + kVerticalPadding));
    scene.fill = theme.color(isSelected ? TarviloColorToken::sageSoft : TarviloColorToken::paperRaised);
    scene.border = theme.color(isSelected ? TarviloColorToken::sage : TarviloColorToken::border);
    scene.titleColor = theme.color(isSelected ? TarviloColorToken::sageInk : TarviloColorToken::text);
    return scene;
}

SearchScopeButton::SearchScopeButton(const QString& title, SearchScope scope, QWidget* parent)
    : QAbstractButton(parent), scope_(scope) {
    SearchAccessibility::install();
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Called directly, because setSelected(false) would return early while isSelected_ is already
    // false, and the state would never be reported.
    TarviloAccessibility::setSelected(*this, false);
}

void SearchScopeButton::setSelected(bool isSelected) {
    if (isSelected_ == isSelected) {
        return;
    }
    isSelected_ = isSelected;
    TarviloAccessibility::setSelected(*this, isSelected);
    // The selected title uses another text style and so may need another width; the parent layout
    // has to ask for the size hint again.
    updateGeometry();
    update();
}

SearchScopeButton::Scene SearchScopeButton::scene() const {
    TarviloTextBlock title = titleText(text(), isSelected_);
    return layout(title, isSelected_, TarviloTheme::of(this));
}

QSize SearchScopeButton::sizeHint() const {
    return scene().size.toSize();
}

// QAbstractButton asks this for mouse presses. The widget's corners lie outside the capsule, so a
// press at (0, 0) does not count.
bool SearchScopeButton::hitButton(const QPoint& position) const {
    const QRectF capsule(QPointF(0, 0), QSizeF(size()));
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    return path.contains(position);
}

void SearchScopeButton::paintEvent(QPaintEvent*) {
    TarviloTextBlock title = titleText(text(), isSelected_);
    const Scene look = layout(title, isSelected_, TarviloTheme::of(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule(QPointF(0, 0), QSizeF(size()));
    const qreal radius = capsule.height() / 2;
    TarviloShapePainter::fill(painter, capsule, radius, look.fill);
    TarviloShapePainter::strokeInside(painter, capsule, radius, look.border, 1);
    // Centred in the actual widget, not at the scene's title position, since a layout may give the
    // button a size other than its hint.
    title.draw(painter, QPointF((width() - look.title.width()) / 2, (height() - look.title.height()) / 2),
               look.titleColor);
}

} // namespace tarvilo
