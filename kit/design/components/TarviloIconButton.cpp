/*
 * Works out the look of an icon-only button as plain data, then paints that data. The static
 * `scene` turns a theme and the enabled and pressed flags into rectangles, colours and an opacity
 * without needing a widget; the member overload feeds it the live state, and `paintEvent` draws
 * what comes back. No look is kept between paints, so a repaint is enough to show a new symbol or
 * state.
 */
#include "design/components/TarviloIconButton.h"

#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloComponentMetrics.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>

namespace tarvilo {

namespace {

using IconButtonMetrics = TarviloComponentMetrics;

} // namespace

TarviloIconButton::Scene TarviloIconButton::scene(TarviloTheme theme, bool enabled, bool pressed) {
    Scene scene;
    scene.frame = QRectF(0, 0, IconButtonMetrics::iconButtonWidth, IconButtonMetrics::iconButtonHeight);
    scene.cornerRadius = TarviloRadius(TarviloRadius::sm).value();
    if (pressed) {
        scene.fill = theme.color(TarviloColorToken::borderSoft);
    }
    // The symbol is sized by the body-strong style.
    const qreal side = TarviloTextStyle(TarviloTextStyle::bodyStrong).spec().size;
    // Steps back half a side from the centre: in a 36 by 32 frame the centre is (18, 16), so a
    // side of 16, say, would span (10, 8) to (26, 24).
    scene.symbol = QRectF(scene.frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    scene.symbolColor = theme.color(TarviloColorToken::textMuted);
    scene.opacity = enabled ? 1.0 : IconButtonMetrics::disabledOpacity;
    return scene;
}

TarviloIconButton::TarviloIconButton(const QString& systemImage, const QString& accessibilityLabel,
                                     QWidget* parent)
    : QAbstractButton(parent), systemImage_(systemImage) {
    setAccessibleName(accessibilityLabel);
    setFixedSize(sizeHint());
}

void TarviloIconButton::setSystemImage(const QString& systemImage) {
    systemImage_ = systemImage;
    update();
}

TarviloIconButton::Scene TarviloIconButton::scene() const {
    return scene(TarviloTheme::of(this), isEnabled(), isDown());
}

QSize TarviloIconButton::sizeHint() const {
    return {static_cast<int>(IconButtonMetrics::iconButtonWidth),
            static_cast<int>(IconButtonMetrics::iconButtonHeight)};
}

void TarviloIconButton::paintEvent(QPaintEvent*) {
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the drawing calls, so that a disabled button's symbol fades too and not just its
    // fill.
    painter.setOpacity(look.opacity);
    if (look.fill) {
        TarviloShapePainter::fill(painter, look.frame, look.cornerRadius, *look.fill);
    }
    TarviloSymbol::paint(painter, systemImage_, look.symbol, look.symbolColor, layoutDirection());
}

} // namespace tarvilo
