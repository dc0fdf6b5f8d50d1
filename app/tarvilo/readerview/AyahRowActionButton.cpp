/*
 * Draws a capsule button from a scene value. The layout function turns the measured title size,
 * the prominence, the enabled state and the theme into geometry and colours, and both the size
 * hint and the painting read that same result, so they cannot disagree. The scene is computed anew
 * on each call, so a paint follows the current text, state and theme.
 */
#include "readerview/AyahRowActionButton.h"

#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kHorizontalPadding = 12;
constexpr qreal kVerticalPadding = 6;

} // namespace

AyahRowActionButton::Scene AyahRowActionButton::layout(const QSizeF& title, bool isProminent, bool isEnabled,
                                                       TarviloTheme theme) {
    Scene scene;
    // A title of 40.3 by 15.2 gives 41 + 24 = 65 wide and 16 + 12 = 28 high. The sides are whole
    // numbers, so the rounding in sizeHint() cuts nothing off.
    scene.size = QSizeF(std::ceil(title.width()) + 2 * kHorizontalPadding,
                        std::ceil(title.height()) + 2 * kVerticalPadding);
    scene.capsule = QRectF(QPointF(0, 0), scene.size);
    scene.title = QRectF(QPointF(kHorizontalPadding, kVerticalPadding), title);
    if (isProminent) {
        scene.fill = theme.color(TarviloColorToken::yellow);
        scene.titleColor = theme.color(TarviloColorToken::onYellow);
    } else {
        scene.fill = theme.color(TarviloColorToken::paperRaised);
        scene.border = theme.color(TarviloColorToken::border);
        scene.titleColor = theme.color(TarviloColorToken::text);
    }
    scene.opacity = isEnabled ? 1.0 : 0.5;
    return scene;
}

AyahRowActionButton::AyahRowActionButton(const QString& id, const QString& title, bool isProminent,
                                         QWidget* parent)
    : QAbstractButton(parent), id_(id), prominent_(isProminent) {
    setText(title);
    // Tab reaches the button, while a click does not take the keyboard focus.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AyahRowActionButton::setTitle(const QString& title) {
    if (title != text()) {
        setText(title);
        updateGeometry();
    }
}

TarviloTextBlock AyahRowActionButton::titleBlock() const {
    TarviloTextBlock block(
        text(), TarviloTextStyle(prominent_ ? TarviloTextStyle::label : TarviloTextStyle::caption).format());
    block.layout(0, false);
    return block;
}

AyahRowActionButton::Scene AyahRowActionButton::scene() const {
    return layout(titleBlock().size(), prominent_, isEnabled(), TarviloTheme::of(this));
}

QSize AyahRowActionButton::sizeHint() const {
    return scene().size.toSize();
}

void AyahRowActionButton::paintEvent(QPaintEvent*) {
    const Scene current = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(current.opacity);
    // Half the height makes the ends semicircles: a capsule 28 high gets a radius of 14.
    const qreal radius = current.capsule.height() / 2;
    TarviloShapePainter::fill(painter, current.capsule, radius, current.fill);
    if (current.border) {
        TarviloShapePainter::strokeInside(painter, current.capsule, radius, *current.border, 1);
    }
    titleBlock().draw(painter, current.title.topLeft(), current.titleColor);
}

bool AyahRowActionButton::event(QEvent* event) {
    // Neither change affects the measured title, so a repaint is enough and the geometry stays.
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::EnabledChange) {
        update();
    }
    return QAbstractButton::event(event);
}

} // namespace tarvilo
