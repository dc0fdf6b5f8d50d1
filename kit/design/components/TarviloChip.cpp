/*
 * Draws a capsule button whose size follows its title. `look()` picks style and colour tokens from
 * the selection, `titleBlock()` sets the title in that style, and `layout()` turns both into a
 * `Scene` that serves the size hint as well as painting. Subclasses change the appearance through
 * the virtual `look()` and inherit the rest. Selection is kept twice, in `selected_` for drawing
 * and in `TarviloAccessibility` for assistive technologies, and `setSelected()` updates both.
 */
#include "design/components/TarviloChip.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloShapePainter.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

TarviloChip::Scene TarviloChip::layout(const QSizeF& title, qreal verticalPadding, const Look& look,
                                       bool isEnabled, TarviloTheme theme) {
    Scene scene;
    // Whole points for the title, then the padding: a title of 40.3 by 15.2 with a vertical
    // padding of 6 gives 41 + 24 = 65 by 16 + 12 = 28.
    scene.size = QSizeF(std::ceil(title.width()) + 2 * horizontalPadding,
                        std::ceil(title.height()) + 2 * verticalPadding);
    scene.capsule = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(look.fill);
    if (look.border) {
        scene.border = theme.color(*look.border);
    }
    scene.title = QRectF(QPointF(horizontalPadding, verticalPadding), title);
    scene.titleColor = theme.color(look.title);
    scene.opacity = isEnabled ? 1.0 : 0.5;
    return scene;
}

// Hands the other constructor an empty title, which makes it skip its title step; the title is set
// here once the chip is marked as a choice.
TarviloChip::TarviloChip(const QString& title, qreal verticalPadding, TarviloColorToken fill, QWidget* parent)
    : TarviloChip(Plain{}, QString(), verticalPadding, fill, parent) {
    // Before anything asks for its accessible face: a choice reads as a selectable button.
    TarviloAccessibility::setSelected(*this, false);
    setText(title);
    setAccessibleName(title);
}

TarviloChip::TarviloChip(Plain, const QString& title, qreal verticalPadding, TarviloColorToken fill,
                         QWidget* parent)
    : QAbstractButton(parent), verticalPadding_(verticalPadding), fill_(fill) {
    TarviloAccessibility::install();
    // Events of a title set here would make the accessible face before a choice is marked as one.
    if (!title.isEmpty()) {
        setText(title);
        setAccessibleName(title);
    }
    // Tab reaches the chip, but a click does not take the focus from where it is.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TarviloChip::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    TarviloAccessibility::setSelected(*this, selected);
    // The chosen title is set in another text style, so the chip's size can change along with its
    // colours.
    updateGeometry();
    update();
}

TarviloChip::Look TarviloChip::look() const {
    if (selected_) {
        return {TarviloTextStyle::label, TarviloColorToken::sageInk, TarviloColorToken::sageSoft,
                std::nullopt};
    }
    // `fill_` matters just for an unchosen chip; the chosen one has a fixed fill.
    return {TarviloTextStyle::caption, TarviloColorToken::text, fill_, std::nullopt};
}

TarviloTextBlock TarviloChip::titleBlock() const {
    TarviloTextBlock block(text(), TarviloTextStyle(look().titleStyle).format());
    // The block is laid out before it is returned, as `scene()` measures it and `paintEvent()`
    // draws it straight away.
    block.layout(0, false);
    return block;
}

TarviloChip::Scene TarviloChip::scene() const {
    return layout(titleBlock().size(), verticalPadding_, look(), isEnabled(), TarviloTheme::of(this));
}

QSize TarviloChip::sizeHint() const {
    return scene().size.toSize();
}

void TarviloChip::paintEvent(QPaintEvent*) {
    const Scene current = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(current.opacity);
    // Half the height makes the ends full semicircles.
    const qreal radius = current.capsule.height() / 2;
    TarviloShapePainter::fill(painter, current.capsule, radius, current.fill);
    if (current.border) {
        TarviloShapePainter::strokeInside(painter, current.capsule, radius, *current.border, 1);
    }
    titleBlock().draw(painter, current.title.topLeft(), current.titleColor);
}

bool TarviloChip::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::EnabledChange) {
        // Both changes affect colours or opacity, not size, so a repaint is enough. The event
        // still goes on to the base class.
        update();
    }
    return QAbstractButton::event(event);
}

} // namespace tarvilo
