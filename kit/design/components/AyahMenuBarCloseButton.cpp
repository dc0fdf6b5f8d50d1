/*
 * Paints an icon-only button of fixed size: the constructor pins the widget to sizeHint(), and
 * paintEvent() draws the symbol in the box that symbolRect() centres in it.
 */
#include "design/components/AyahMenuBarCloseButton.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloComponentMetrics.h"

#include <QPainter>

namespace tarvilo {

AyahMenuBarCloseButton::AyahMenuBarCloseButton(const QString& accessibilityLabel, QWidget* parent)
    : QAbstractButton(parent) {
    // The button draws no text, so this name is what a screen reader has to announce.
    setAccessibleName(accessibilityLabel);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

QRectF AyahMenuBarCloseButton::symbolRect() const {
    // The conversion to QRectF comes first because QRect::center() rounds to whole pixels. In a 36
    // by 32 frame the centre is (18, 16), so the 12-point box starts at (12, 10).
    const QPointF centre = QRectF(rect()).center();
    return {centre - QPointF(symbolSize / 2, symbolSize / 2), QSizeF(symbolSize, symbolSize)};
}

QSize AyahMenuBarCloseButton::sizeHint() const {
    return {static_cast<int>(TarviloComponentMetrics::iconButtonWidth),
            static_cast<int>(TarviloComponentMetrics::iconButtonHeight)};
}

void AyahMenuBarCloseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(TarviloComponentMetrics::disabledOpacity);
    }
    TarviloSymbol::paint(painter, QStringLiteral("xmark"), symbolRect(),
                         TarviloTheme::of(this).color(TarviloColorToken::onToolbar));
}

} // namespace tarvilo
