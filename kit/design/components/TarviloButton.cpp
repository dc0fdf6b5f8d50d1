/*
 * Paints a pill-shaped button from a `Scene`, a plain description of its geometry and colours. The
 * static `scene()` computes it from its arguments alone, and the member `scene()` feeds it the
 * widget's present size, kind, theme and state. Painting and hit testing both start from that
 * scene, so the clickable area matches the drawn pill.
 */
#include "design/components/TarviloButton.h"

#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloComponentMetrics.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloSpacing.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarvilo {

namespace {

using ButtonMetrics = TarviloComponentMetrics;

constexpr qreal kPressedOpacity = 0.85;

TarviloTextFormat labelFormat() {
    return TarviloTextStyle(TarviloTextStyle::bodyStrong).format();
}

qreal horizontalPadding() {
    return TarviloSpacing(TarviloSpacing::space6).value();
}

} // namespace

TarviloButton::Scene TarviloButton::scene(const QSizeF& size, TarviloButtonKind kind, TarviloTheme theme,
                                          bool enabled, bool pressed) {
    Scene scene;
    // The pill keeps its height and is centred in a widget of another height: with a
    // `buttonHeight` of 52, a widget 60 high puts its top at (60 - 52) / 2 = 4.
    scene.shape = QRectF(QPointF(0, (size.height() - ButtonMetrics::buttonHeight) / 2),
                         QSizeF(size.width(), ButtonMetrics::buttonHeight));
    scene.cornerRadius = TarviloRadius(TarviloRadius::pill).value();
    switch (kind) {
    case TarviloButtonKind::primary:
        scene.fill = theme.color(TarviloColorToken::yellow);
        scene.text = theme.color(TarviloColorToken::onYellow);
        break;
    case TarviloButtonKind::secondary:
        scene.fill = theme.color(TarviloColorToken::paperRaised);
        scene.text = theme.color(TarviloColorToken::text);
        scene.border = theme.color(TarviloColorToken::border);
        break;
    case TarviloButtonKind::brand:
        scene.fill = theme.color(TarviloColorToken::sage);
        scene.text = theme.color(TarviloColorToken::onSage);
        break;
    }
    scene.label = scene.shape.adjusted(horizontalPadding(), 0, -horizontalPadding(), 0);
    // Disabled is tested first, so the two opacities are never multiplied.
    scene.opacity = !enabled ? ButtonMetrics::disabledOpacity : pressed ? kPressedOpacity : 1.0;
    return scene;
}

TarviloButton::TarviloButton(const QString& title, TarviloButtonKind kind, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTitle(title);
}

void TarviloButton::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    // The size hint depends on the title's width, so the layout has to ask again; a new kind
    // changes colours alone and needs just a repaint.
    updateGeometry();
    update();
}

void TarviloButton::setKind(TarviloButtonKind kind) {
    kind_ = kind;
    update();
}

TarviloButton::Scene TarviloButton::scene() const {
    return scene(size(), kind_, TarviloTheme::of(this), isEnabled(), isDown());
}

QSize TarviloButton::sizeHint() const {
    const qreal label = QFontMetricsF(labelFormat().font).horizontalAdvance(title_);
    // Rounded up, since cutting off a fraction would leave the label narrower than the title and
    // elide it.
    return {static_cast<int>(std::ceil(label + 2 * horizontalPadding())),
            static_cast<int>(ButtonMetrics::buttonHeight)};
}

QSize TarviloButton::minimumSizeHint() const {
    // Leaves no room for the label: a button squeezed below its size hint shortens its title
    // instead of forcing its container wider.
    return {static_cast<int>(2 * horizontalPadding()), static_cast<int>(ButtonMetrics::buttonHeight)};
}

void TarviloButton::paintEvent(QPaintEvent*) {
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    TarviloShapePainter::fill(painter, look.shape, look.cornerRadius, look.fill);
    // Stroked after the fill, which would otherwise cover the line, as it lies inside the same
    // shape.
    if (look.border) {
        TarviloShapePainter::strokeInside(painter, look.shape, look.cornerRadius, *look.border,
                                          ButtonMetrics::strokeWidth);
    }
    const TarviloTextFormat format = labelFormat();
    painter.setFont(format.font);
    painter.setPen(look.text);
    const QString shown = QFontMetricsF(format.font).elidedText(title_, Qt::ElideRight, look.label.width());
    painter.drawText(look.label, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// Decides which mouse positions `QAbstractButton` takes as on the button: the corners outside the
// rounding and the space above or below the pill do not count.
bool TarviloButton::hitButton(const QPoint& position) const {
    const Scene look = scene();
    QPainterPath shape;
    shape.addRoundedRect(look.shape, look.cornerRadius, look.cornerRadius);
    // Tests the pixel's centre rather than its top left corner: pixel (10, 4) is tested as (10.5,
    // 4.5).
    return shape.contains(QPointF(position) + QPointF(0.5, 0.5));
}

} // namespace tarvilo
