/*
 * Works out the switch's look as plain rectangles and colours, then paints it. The static `scene`
 * depends on nothing but its arguments; the member overload feeds it the widget's current theme,
 * checked state, enabled state and layout direction. `paintEvent` asks for a new scene at each
 * repaint, so no look is stored that could go stale.
 */
#include "design/components/TarviloSwitch.h"

#include "design/tokens/TarviloComponentMetrics.h"

#include <QPainter>

namespace tarvilo {

TarviloSwitch::Scene TarviloSwitch::scene(TarviloTheme theme, bool on, bool enabled,
                                          Qt::LayoutDirection direction) {
    Scene scene;
    scene.track = QRectF(0, 0, trackWidth, trackHeight);
    scene.trackColor = theme.color(on ? TarviloColorToken::sage : TarviloColorToken::border);
    // The knob is 24 - 2 * 2 = 20 wide, so x is 40 - 2 - 20 = 18 at the right end and 2 at the
    // left. In a right-to-left layout the two swap: on gives 2.
    const qreal side = trackHeight - 2 * knobInset;
    // The knob rests on the trailing side while on.
    const bool trailing = on == (direction == Qt::LeftToRight);
    const qreal x = trailing ? trackWidth - knobInset - side : knobInset;
    scene.knob = QRectF(x, knobInset, side, side);
    scene.knobColor = theme.color(on ? TarviloColorToken::onSage : TarviloColorToken::paperRaised);
    scene.opacity = enabled ? 1.0 : TarviloComponentMetrics::disabledOpacity;
    return scene;
}

TarviloSwitch::TarviloSwitch(const QString& accessibilityLabel, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAccessibleName(accessibilityLabel);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The scene is in fixed coordinates and is not scaled to the widget, so the widget must be
    // exactly the track's size.
    setFixedSize(sizeHint());
}

TarviloSwitch::Scene TarviloSwitch::scene() const {
    return scene(TarviloTheme::of(this), isChecked(), isEnabled(), layoutDirection());
}

QSize TarviloSwitch::sizeHint() const {
    return {static_cast<int>(trackWidth), static_cast<int>(trackHeight)};
}

void TarviloSwitch::paintEvent(QPaintEvent*) {
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.trackColor);
    painter.drawRoundedRect(look.track, look.track.height() / 2, look.track.height() / 2);
    painter.setBrush(look.knobColor);
    painter.drawEllipse(look.knob);
    if (hasFocus()) {
        QPen ring(TarviloTheme::of(this).color(TarviloColorToken::sageInk), 1.5);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // Half the pen's width of 1.5 is taken off each side, which keeps the stroke inside the
        // track and the widget; the radius shrinks with it, from 12 to 11.25.
        painter.drawRoundedRect(look.track.adjusted(0.75, 0.75, -0.75, -0.75), look.track.height() / 2 - 0.75,
                                look.track.height() / 2 - 0.75);
    }
}

} // namespace tarvilo
