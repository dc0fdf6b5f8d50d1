/*
 * Paints a thin rule in a widget of fixed size. paintEvent() asks color() and ruleRect() each
 * time, so a change of theme or layout direction shows at the next repaint.
 */
#include "design/components/FootnoteDivider.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloVisualRect.h"

#include <QPainter>

namespace tarvilo {

FootnoteDivider::FootnoteDivider(std::optional<TarviloTheme> theme, QWidget* parent)
    : QWidget(parent), fixedTheme_(theme) {
    // A fixed policy holds the widget at sizeHint() inside a layout: 48 wide and 1 + 2 × 4 = 9
    // high.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    TarviloAccessibility::install();
}

QColor FootnoteDivider::color() const {
    return fixedTheme_.value_or(TarviloTheme::of(this)).color(TarviloColorToken::border);
}

QRectF FootnoteDivider::ruleRect() const {
    // The rectangle is given in left-to-right terms, starting at x 0, and then converted for the
    // widget's layout direction.
    return TarviloVisualRect::of(layoutDirection(), width(), QRectF(0, padding, ruleWidth, ruleHeight));
}

QSize FootnoteDivider::sizeHint() const {
    return {static_cast<int>(ruleWidth), static_cast<int>(ruleHeight + 2 * padding)};
}

void FootnoteDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(ruleRect(), color());
}

} // namespace tarvilo
