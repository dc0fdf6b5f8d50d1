/*
 * Works out the chip's whole picture in scene() from its look, text, symbol, enabled state and
 * theme. Both sizeHint() and paintEvent() use that result, so the room asked for and the drawing
 * follow the same numbers. The scene is not stored, so a change only has to request a new layout
 * or a repaint. A colour or symbol rectangle that is absent from the scene is simply not drawn.
 */
#include "pagereader/MemorizationChip.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace tarvilo {

MemorizationChip::MemorizationChip(Look look, const QString& title, const QString& systemImage,
                                   QWidget* parent)
    : QAbstractButton(parent), look_(look), systemImage_(systemImage) {
    setText(title);
    // The chip can be reached with Tab, but a click does not take the keyboard focus away from the
    // reader.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MemorizationChip::setLook(Look look, const QString& systemImage) {
    if (look != look_ || systemImage != systemImage_) {
        look_ = look;
        systemImage_ = systemImage;
        // The symbol takes part in the width, so gaining or losing one needs a new layout as well
        // as a repaint.
        updateGeometry();
        update();
    }
}

TarviloTextBlock MemorizationChip::titleBlock() const {
    return TarviloTextBlock(text(), TarviloTextStyle(TarviloTextStyle::label).format());
}

MemorizationChip::Scene MemorizationChip::scene() const {
    const TarviloTheme theme = TarviloTheme::of(this);
    Scene scene;
    scene.opacity = isEnabled() ? 1 : 0.5;
    // The close look has a fixed size and no title, fill or border. Its symbol is centred: x is
    // (36 - 12) / 2 = 12 and y is (32 - 12) / 2 = 10.
    if (look_ == Look::close) {
        scene.size = QSizeF(closeWidth, closeHeight);
        scene.shape = QRectF(QPointF(0, 0), scene.size);
        scene.symbol =
            QRectF((closeWidth - symbolSize) / 2, (closeHeight - symbolSize) / 2, symbolSize, symbolSize);
        scene.foreground = theme.color(TarviloColorToken::textMuted);
        return scene;
    }
    TarviloTextBlock title = titleBlock();
    // Rounded up, so the title is never laid out narrower than its natural width.
    const qreal textWidth = std::ceil(title.naturalWidth());
    title.layout(textWidth, false);
    const qreal contentHeight = std::max(symbolSize, title.size().height());
    qreal x = horizontalPadding;
    // The title starts at 8 + 12 + 4 = 24 with a symbol, and at 8 without one.
    if (!systemImage_.isEmpty()) {
        scene.symbol = QRectF(x, verticalPadding + (contentHeight - symbolSize) / 2, symbolSize, symbolSize);
        x += symbolSize + spacing;
    }
    scene.title = QRectF(x, verticalPadding + (contentHeight - title.size().height()) / 2, textWidth,
                         title.size().height());
    // A title 50 wide and 16 high beside a symbol gives 24 + 50 + 8 = 82 by 16 + 2 * 4 = 24.
    // Rounding up here keeps toSize() in sizeHint(), which rounds to the nearest whole number,
    // from cutting a fraction off.
    scene.size =
        QSizeF(std::ceil(x + textWidth + horizontalPadding), std::ceil(contentHeight + 2 * verticalPadding));
    scene.shape = QRectF(QPointF(0, 0), scene.size);
    if (look_ == Look::filled) {
        scene.fill = theme.color(TarviloColorToken::sageSoft);
        scene.foreground = theme.color(TarviloColorToken::sageInk);
    } else {
        scene.border = theme.color(TarviloColorToken::border);
        scene.foreground = theme.color(TarviloColorToken::textMuted);
    }
    return scene;
}

QSize MemorizationChip::sizeHint() const {
    return scene().size.toSize();
}

void MemorizationChip::paintEvent(QPaintEvent*) {
    const Scene s = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(s.opacity);
    if (s.fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*s.fill);
        painter.drawRoundedRect(s.shape, cornerRadius, cornerRadius);
    }
    if (s.border) {
        painter.setPen(QPen(*s.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(s.shape.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5,
                                cornerRadius - 0.5);
    }
    if (s.symbol) {
        // The close look draws its own symbol and ignores systemImage_.
        TarviloSymbol::paint(painter, look_ == Look::close ? u"xmark"_qs : systemImage_, *s.symbol,
                             s.foreground);
    }
    if (look_ != Look::close) {
        TarviloTextBlock title = titleBlock();
        // Laid out at the width scene() measured, so the text fills exactly the rectangle reserved
        // for it.
        title.layout(s.title.width(), false);
        title.draw(painter, s.title.topLeft(), s.foreground);
    }
}

void MemorizationChip::changeEvent(QEvent* event) {
    // scene() takes the opacity from the enabled state, so a change of it must be painted.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

} // namespace tarvilo
