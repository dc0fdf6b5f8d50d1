/*
 * Builds a floating bar from a painted reference text and child buttons, and fixes the widget to
 * the size of that row. The static layout() is pure geometry and colour; scene() feeds it the
 * measured sizes, the current theme and the direction. Placing the children, sizing and painting
 * all read scene(), which keeps the painted text and the button frames in step.
 */
#include "design/components/AyahMenuBar.h"

#include "design/components/AyahMenuBarButton.h"
#include "design/components/AyahMenuBarCloseButton.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloVisualRect.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kMenuBarSpacing = 4;
constexpr qreal kReferenceTrailing = 8;
constexpr qreal kPaddingLeading = 12;
constexpr qreal kPaddingTrailing = 4;
constexpr qreal kPaddingVertical = 4;

TarviloTextFormat referenceFormat() {
    return TarviloTextStyle(TarviloTextStyle::label).format();
}

} // namespace

AyahMenuBar::Scene AyahMenuBar::layout(const QSizeF& referenceSize, const std::vector<QSizeF>& itemSizes,
                                       const QSizeF& closeSize, TarviloTheme theme,
                                       Qt::LayoutDirection direction) {
    // The tallest element sets the row height, and the others are centred against it.
    qreal rowHeight = std::max(referenceSize.height(), closeSize.height());
    for (const QSizeF& size : itemSizes) {
        rowHeight = std::max(rowHeight, size.height());
    }
    Scene scene;
    qreal x = kPaddingLeading;
    const auto place = [&](const QSizeF& size) {
        // In a row 32 high, a reference 16 high gets y = 4 + (32 - 16) / 2 = 12.
        const QRectF frame(QPointF(x, kPaddingVertical + (rowHeight - size.height()) / 2), size);
        x += size.width() + kMenuBarSpacing;
        return frame;
    };
    scene.reference = place(referenceSize);
    // Comes on top of the spacing that place() has already added, so the gap before the next
    // element is 4 + 8 = 12.
    x += kReferenceTrailing;
    for (const QSizeF& size : itemSizes) {
        scene.items.push_back(place(size));
    }
    scene.close = place(closeSize);
    // place() leaves a spacing after the last element too, which is taken off here. A reference 60
    // wide, one item of 40 and a close button of 32 start at x = 12, 84 and 128; x ends at 164,
    // and the width is 164 - 4 + 4 = 164.
    scene.size = QSizeF(x - kMenuBarSpacing + kPaddingTrailing, rowHeight + 2 * kPaddingVertical);
    const qreal width = scene.size.width();
    // Frames are first placed in leading-to-trailing order and converted for the direction only
    // now, because that needs the total width.
    scene.reference = TarviloVisualRect::of(direction, width, scene.reference);
    for (QRectF& frame : scene.items) {
        frame = TarviloVisualRect::of(direction, width, frame);
    }
    scene.close = TarviloVisualRect::of(direction, width, scene.close);
    scene.cornerRadius = TarviloRadius(TarviloRadius::lg).value();
    scene.fill = theme.color(TarviloColorToken::toolbar);
    scene.referenceColor = theme.color(TarviloColorToken::onToolbar);
    return scene;
}

AyahMenuBar::AyahMenuBar(const QString& reference, std::vector<Item> items, const QString& barLabel,
                         const QString& closeLabel, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), reference_(reference) {
    TarviloAccessibility::install();
    setAccessibleName(barLabel);
    setAccessibleDescription(reference);
    for (Item& item : items) {
        // The bar is the parent, so Qt deletes the buttons with it and buttons_ holds plain
        // pointers.
        auto* button =
            new AyahMenuBarButton(item.id, item.title, item.isPrimary, std::move(item.action), this);
        button->setEnabled(item.isEnabled);
        buttons_.push_back(button);
    }
    close_ = new AyahMenuBarCloseButton(closeLabel, this);
    // Calling an empty std::function throws, so without a callback the click is left unconnected.
    if (onClose) {
        connect(close_, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    }
    TarviloShadow::pop.applyTo(*this);
    // Has to come after all buttons exist: scene() reads the size of each one and dereferences
    // close_.
    placeChildren();
}

QSizeF AyahMenuBar::referenceSize() const {
    // Measured with the same font that paintEvent() sets, so the text fits the frame reserved for
    // it.
    const QFontMetricsF metrics(referenceFormat().font);
    return {metrics.horizontalAdvance(reference_), metrics.height()};
}

AyahMenuBar::Scene AyahMenuBar::scene() const {
    std::vector<QSizeF> itemSizes;
    for (const AyahMenuBarButton* button : buttons_) {
        itemSizes.push_back(button->scene().size);
    }
    return layout(referenceSize(), itemSizes, QSizeF(close_->sizeHint()), TarviloTheme::of(this),
                  layoutDirection());
}

void AyahMenuBar::placeChildren() {
    const Scene layout = scene();
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        // layout() returns one frame per button in the order of buttons_, so the index fits both.
        // toAlignedRect() rounds outwards: a frame from 84.5 to 124.5 becomes 84 to 125, and no
        // button is cut.
        buttons_[index]->setGeometry(layout.items[index].toAlignedRect());
    }
    close_->setGeometry(layout.close.toAlignedRect());
    setFixedSize(sizeHint());
}

QSize AyahMenuBar::sizeHint() const {
    const QSizeF size = scene().size;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void AyahMenuBar::paintEvent(QPaintEvent*) {
    // Computed afresh at each paint, so a repaint after a theme change picks up the new colours.
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, QRectF(QPointF(0, 0), look.size), look.cornerRadius, look.fill);
    painter.setFont(referenceFormat().font);
    painter.setPen(look.referenceColor);
    painter.drawText(look.reference, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, reference_);
}

bool AyahMenuBar::event(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        // The frames already have the direction worked in, so the children must be placed again
        // when it changes. The event still goes on to QWidget.
        placeChildren();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
