#include "design/tokens/TarviloShadow.h"

#include "design/tokens/TarviloColor.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace tarvilo {

const TarviloShadow TarviloShadow::page{QStringLiteral("shadow-page"), 18, 48, 0x3C321E, 0.14};
const TarviloShadow TarviloShadow::pop{QStringLiteral("shadow-pop"), 20, 50, 0x281E0F, 0.22};

const std::vector<TarviloShadow>& TarviloShadow::all() {
    static const std::vector<TarviloShadow> shadows{page, pop};
    return shadows;
}

QColor TarviloShadow::color() const {
    return TarviloColor::fromHex(rgb, opacity);
}

void TarviloShadow::applyTo(QWidget& widget) const {
    auto* effect = new QGraphicsDropShadowEffect(&widget);
    effect->setOffset(0, offsetY);
    effect->setBlurRadius(radius());
    effect->setColor(color());
    widget.setGraphicsEffect(effect);
}

} // namespace tarvilo
