/*
 * Replaces the style's drawing of a check box with its own, while checking and keyboard handling
 * stay with `QCheckBox`. The static `layout()` turns a size, state and theme into a `Scene`; the
 * member `scene()` calls it with the widget's present values, and `paintEvent()` draws the result
 * without further decisions about geometry. The size hints use the same constants as the layout,
 * so the two must change together.
 */
#include "design/components/TarviloCheckBox.h"

#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloComponentMetrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tarvilo {

TarviloCheckBox::Scene TarviloCheckBox::layout(const QSizeF& size, const QMargins& margins, qreal labelWidth,
                                               TarviloTheme theme, bool checked, bool enabled, bool focused,
                                               Qt::LayoutDirection direction) {
    Scene scene;
    const QRectF inner = QRectF(QPointF(0, 0), size)
                             .adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    const bool mirrored = direction == Qt::RightToLeft;
    // With no margins, a width of 200 and a label 50 wide, the box spans 0 to 18 and the label
    // starts at 26. Mirrored, the box starts at 200 - 18 = 182 and the label at 182 - 8 - 50 =
    // 124.
    const qreal boxX = mirrored ? inner.right() - boxSize : inner.left();
    scene.box = QRectF(boxX, inner.center().y() - boxSize / 2, boxSize, boxSize);
    const qreal labelX = mirrored ? scene.box.left() - labelGap - labelWidth : scene.box.right() + labelGap;
    scene.label = QRectF(labelX, inner.top(), labelWidth, inner.height());
    scene.labelColor = theme.color(TarviloColorToken::text);
    if (checked) {
        scene.fill = theme.color(TarviloColorToken::sage);
        scene.outline = scene.fill;
        // Zero tells `paintEvent()` to skip the stroke; the filled box needs no edge.
        scene.outlineWidth = 0;
        scene.check =
            QRectF(scene.box.center() - QPointF(checkSize / 2, checkSize / 2), QSizeF(checkSize, checkSize));
        scene.checkColor = theme.color(TarviloColorToken::onSage);
    } else {
        // The muted text colour keeps the empty box visible on every theme's paper.
        scene.fill = theme.color(TarviloColorToken::paperRaised);
        scene.outline = theme.color(TarviloColorToken::textMuted);
        scene.outlineWidth = outlineWidth;
    }
    if (focused) {
        // Grows the box by 3 on each side, from 18 to 24 across.
        scene.focusRing = scene.box.adjusted(-focusOutset, -focusOutset, focusOutset, focusOutset);
    }
    scene.focusRingColor = theme.color(TarviloColorToken::sageInk);
    scene.opacity = enabled ? 1.0 : TarviloComponentMetrics::disabledOpacity;
    return scene;
}

TarviloCheckBox::TarviloCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
}

qreal TarviloCheckBox::labelWidth() const {
    // Rounded up so that a label given its full width is not elided over a fraction of a point.
    return std::ceil(QFontMetricsF(font()).horizontalAdvance(text()));
}

TarviloCheckBox::Scene TarviloCheckBox::scene() const {
    // What the box and gap leave for the label. A widget 60 wide without margins leaves 60 - 18 -
    // 8 = 34, and a longer label is elided to that; one 20 wide would leave -6, which becomes 0
    // below.
    const qreal available =
        width() - contentsMargins().left() - contentsMargins().right() - boxSize - labelGap;
    // A partially checked box counts as checked here and is drawn with the same mark.
    return layout(size(), contentsMargins(), std::max<qreal>(0, std::min(labelWidth(), available)),
                  TarviloTheme::of(this), checkState() != Qt::Unchecked, isEnabled(), hasFocus(),
                  layoutDirection());
}

QSize TarviloCheckBox::sizeHint() const {
    const QMargins margins = contentsMargins();
    // At least 18 + 2 * 3 = 24 high, so the focus ring fits above and below the box even with a
    // small font.
    const qreal line = std::max(boxSize + 2 * focusOutset, std::ceil(QFontMetricsF(font()).height()));
    return {int(std::ceil(boxSize + labelGap + labelWidth())) + margins.left() + margins.right(),
            int(line) + margins.top() + margins.bottom()};
}

QSize TarviloCheckBox::minimumSizeHint() const {
    return sizeHint();
}

bool TarviloCheckBox::hitButton(const QPoint& position) const {
    // The whole widget is clickable, including the label and any empty space after it.
    return rect().contains(position);
}

void TarviloCheckBox::paintEvent(QPaintEvent*) {
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    TarviloShapePainter::fill(painter, look.box, boxRadius, look.fill);
    if (look.outlineWidth > 0) {
        TarviloShapePainter::strokeInside(painter, look.box, boxRadius, look.outline, look.outlineWidth);
    }
    if (look.check) {
        TarviloSymbol::paint(painter, QStringLiteral("checkmark"), *look.check, look.checkColor);
    }
    painter.setPen(look.labelColor);
    painter.setFont(font());
    // Leading alignment follows the painter's direction, so the label stays next to the box when
    // mirrored.
    painter.setLayoutDirection(layoutDirection());
    const QString label = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, look.label.width());
    painter.drawText(look.label, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine, label);
    if (look.focusRing) {
        painter.setPen(QPen(look.focusRingColor, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Adding the outset to the radius, 4 + 3 = 7, keeps the ring's corners parallel to those
        // of the box.
        painter.drawRoundedRect(*look.focusRing, boxRadius + focusOutset, boxRadius + focusOutset);
    }
}

} // namespace tarvilo
