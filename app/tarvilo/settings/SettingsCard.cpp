/*
 * Paints a themed, rounded card behind a column layout. The colours and shape come from a static
 * function of size and theme, which currentScene() feeds with the widget's present values at each
 * paint, so nothing is cached.
 */
#include "settings/SettingsCard.h"

#include "design/components/TarviloShapePainter.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarvilo {

SettingsCard::Scene SettingsCard::scene(const QSizeF& size, const TarviloTheme& theme) {
    return {QRectF(QPointF(0, 0), size), theme.color(TarviloColorToken::paperRaised),
            theme.color(TarviloColorToken::border)};
}

// Building the layout on this widget makes it the card's own layout, which the card then owns. A
// card 200 wide leaves 200 - 2 * 16 = 168 for content.
SettingsCard::SettingsCard(QWidget* parent) : QWidget(parent), content_(new QVBoxLayout(this)) {
    content_->setContentsMargins(inset, inset, inset, inset);
    content_->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

SettingsCard::Scene SettingsCard::currentScene() const {
    return scene(size(), TarviloTheme::of(this));
}

void SettingsCard::paintEvent(QPaintEvent*) {
    const Scene look = currentScene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, look.shape, cornerRadius, look.fill);
    // Drawn after the fill, which would otherwise cover it.
    TarviloShapePainter::strokeInside(painter, look.shape, cornerRadius, look.border, 1);
}

} // namespace tarvilo
