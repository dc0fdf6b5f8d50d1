#include "design/components/TarviloChip.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

TarviloChip::Scene TarviloChip::layout(const QSizeF& title, qreal verticalPadding, bool isSelected,
                                       TarviloColorToken fill, TarviloTheme theme) {
    Scene scene;
    scene.size = QSizeF(std::ceil(title.width()) + 2 * horizontalPadding,
                        std::ceil(title.height()) + 2 * verticalPadding);
    scene.capsule = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(isSelected ? TarviloColorToken(TarviloColorToken::sageSoft) : fill);
    scene.title = QRectF(QPointF(horizontalPadding, verticalPadding), title);
    scene.titleColor = theme.color(isSelected ? TarviloColorToken::sageInk : TarviloColorToken::text);
    return scene;
}

TarviloChip::TarviloChip(const QString& title, qreal verticalPadding, TarviloColorToken fill, QWidget* parent)
    : QAbstractButton(parent), verticalPadding_(verticalPadding), fill_(fill) {
    TarviloAccessibility::install();
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    TarviloAccessibility::setSelected(*this, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TarviloChip::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    TarviloAccessibility::setSelected(*this, selected);
    updateGeometry();
    update();
}

TarviloTextBlock TarviloChip::titleBlock() const {
    TarviloTextBlock block(
        text(), TarviloTextStyle(selected_ ? TarviloTextStyle::label : TarviloTextStyle::caption).format());
    block.layout(0, false);
    return block;
}

TarviloChip::Scene TarviloChip::scene() const {
    return layout(titleBlock().size(), verticalPadding_, selected_, fill_, TarviloTheme::of(this));
}

QSize TarviloChip::sizeHint() const {
    return scene().size.toSize();
}

void TarviloChip::paintEvent(QPaintEvent*) {
    const Scene current = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = current.capsule.height() / 2;
    TarviloShapePainter::fill(painter, current.capsule, radius, current.fill);
    titleBlock().draw(painter, current.title.topLeft(), current.titleColor);
}

bool TarviloChip::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QAbstractButton::event(event);
}

} // namespace tarvilo
