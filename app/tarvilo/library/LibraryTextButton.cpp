/*
 * A button drawn as bare text: the constructor fixes text, font and colour token, sizeHint()
 * measures the text and paintEvent() draws it in the current theme's colour.
 */
#include "library/LibraryTextButton.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloFocusRing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tarvilo {

LibraryTextButton::LibraryTextButton(const QString& text, TarviloTextStyle style, TarviloColorToken color,
                                     QWidget* parent)
    : QAbstractButton(parent), style_(style), color_(color) {
    setText(text);
    setAccessibleName(text);
    // Set on the widget so that sizeHint() and paintEvent() both use font() and the measured text
    // matches the drawn one.
    setFont(style_.format().font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    new TarviloFocusRing(*this, 2, 4);
}

QSize LibraryTextButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up with 2 pixels to spare: an advance of 47.3 gives a width of 50.
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2,
                 static_cast<int>(std::ceil(metrics.height())));
}

void LibraryTextButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor color = TarviloTheme::of(this).color(color_);
    // The text fades to 60 percent opacity while pressed, the only pressed feedback drawn here.
    if (isDown()) {
        color.setAlphaF(0.6);
    }
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
}

} // namespace tarvilo
