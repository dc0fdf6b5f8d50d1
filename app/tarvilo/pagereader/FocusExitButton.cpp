/*
 * Draws a capsule button that fades in and out. Pointer reveal and keyboard focus both feed
 * `isShown()`, and each change of either calls `fade()`, which moves `opacity_` towards 1 or 0.
 * The size hint and the painting both take their geometry from `scene()`, so they stay in step.
 */
#include "pagereader/FocusExitButton.h"

#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

FocusExitButton::FocusExitButton(QWidget* parent) : QAbstractButton(parent) {
    setText(qtTrId("focus.exit"));
    setToolTip(qtTrId("focus.exit.help"));
    setAccessibleName(qtTrId("focus.exit"));
    setFocusPolicy(Qt::TabFocus);
    animation_.setDuration(fadeMilliseconds);
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toReal();
        update();
    });
    resize(sizeHint());
}

TarviloTextBlock FocusExitButton::labelBlock() const {
    return TarviloTextBlock(text(), TarviloTextStyle(TarviloTextStyle::caption).format());
}

FocusExitButton::Scene FocusExitButton::scene() const {
    TarviloTextBlock label = labelBlock();
    // Rounded up so that the label, laid out again at this width, is not short by a fraction of a
    // point. A natural width of 60.3 gives 61 and a capsule 61 + 2 * 12 = 85 wide.
    const qreal textWidth = std::ceil(label.naturalWidth());
    label.layout(textWidth, false);
    const TarviloTheme theme = TarviloTheme::of(this);
    Scene scene;
    scene.size = QSizeF(textWidth + 2 * innerPadding, height);
    scene.capsule = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(TarviloColorToken::cream);
    scene.border = theme.color(TarviloColorToken::border);
    scene.label =
        QRectF(innerPadding, (height - label.size().height()) / 2, textWidth, label.size().height());
    scene.labelColor = theme.color(TarviloColorToken::textMuted);
    scene.opacity = opacity_;
    return scene;
}

QSize FocusExitButton::sizeHint() const {
    return scene().size.toSize();
}

void FocusExitButton::setRevealed(bool revealed) {
    if (revealed != revealed_) {
        revealed_ = revealed;
        fade();
    }
}

void FocusExitButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    fade();
}

void FocusExitButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    fade();
}

void FocusExitButton::fade() {
    // The target comes from both conditions together: losing the focus while still revealed keeps
    // it at 1, so the button stays visible.
    const qreal target = isShown() ? 1.0 : 0.0;
    animation_.stop();
    if (reduceMotion_ || qFuzzyCompare(opacity_, target)) {
        opacity_ = target;
        update();
        return;
    }
    // Starts from the current opacity, so a fade reversed halfway turns back from there without a
    // jump; it still takes the full duration.
    animation_.setStartValue(opacity_);
    animation_.setEndValue(target);
    animation_.start();
}

void FocusExitButton::paintEvent(QPaintEvent*) {
    const Scene s = scene();
    if (s.opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(s.opacity);
    const qreal radius = s.capsule.height() / 2;
    painter.setPen(QPen(s.border, 1));
    painter.setBrush(s.fill);
    // The half-point inset keeps the one-point border inside the widget: at height 30 the outline
    // runs from 0.5 to 29.5 with radius 14.5.
    painter.drawRoundedRect(s.capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    TarviloTextBlock label = labelBlock();
    label.layout(s.label.width(), false);
    label.draw(painter, s.label.topLeft(), s.labelColor);
}

} // namespace tarvilo
