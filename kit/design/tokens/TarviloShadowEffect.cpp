#include "design/tokens/TarviloShadowEffect.h"

#include <QPainter>
#include <algorithm>

namespace tarvilo {

TarviloShadowEffect::TarviloShadowEffect(QObject* parent) : QGraphicsDropShadowEffect(parent) {}

void TarviloShadowEffect::setOpacity(qreal opacity) {
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (!qFuzzyCompare(opacity_, opacity)) {
        opacity_ = opacity;
        update();
    }
}

void TarviloShadowEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) {
        return;
    }
    if (opacity_ >= 1) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    // The surface and its shadow are drawn whole onto a layer first, which then goes on at the opacity: drawn
    // each at the opacity, the shadow beneath the surface would show through it.
    QPoint origin;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &origin, PadToEffectiveBoundingRect);
    if (source.isNull()) {
        return;
    }
    const QRect area(origin, source.deviceIndependentSize().toSize());
    QPixmap layer(source.size());
    layer.setDevicePixelRatio(source.devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        // The shadow effect draws in device coordinates, without a world transform: the window moves the
        // area to the layer's origin.
        QPainter onLayer(&layer);
        onLayer.setWindow(area);
        onLayer.setViewport(QRect(QPoint(0, 0), area.size()));
        QGraphicsDropShadowEffect::draw(&onLayer);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * opacity_);
    painter->drawPixmap(origin, layer);
    painter->restore();
}

} // namespace tarvilo
