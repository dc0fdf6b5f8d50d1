#include "reader/mushaf/MushafDrawnPage.h"

#include "reader/mushaf/MushafPageWordsLayer.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

/// Fractions closer than this, in device pixels, fall on the same pixels.
constexpr qreal fractionTolerance = 1.0 / 256;

qreal fractionOfValue(qreal value) {
    return value - std::floor(value);
}

} // namespace

QPointF MushafDrawnPage::Image::fractionOf(const QPointF& origin, qreal ratio) {
    return {fractionOfValue(origin.x() * ratio), fractionOfValue(origin.y() * ratio)};
}

bool MushafDrawnPage::Image::fits(const QPointF& origin, qreal ratio) const {
    if (image.isNull() || ratio != devicePixelRatio) {
        return false;
    }
    const QPointF at = fractionOf(origin, ratio);
    return std::abs(at.x() - fraction.x()) < fractionTolerance &&
           std::abs(at.y() - fraction.y()) < fractionTolerance;
}

QPointF MushafDrawnPage::Image::corner(const QPointF& origin) const {
    // The image's corner sits on a whole device pixel whenever the origin lies at the image's fraction.
    const QPointF corner = origin + offset;
    return {std::round(corner.x() * devicePixelRatio) / devicePixelRatio,
            std::round(corner.y() * devicePixelRatio) / devicePixelRatio};
}

void MushafDrawnPage::Image::paint(QPainter& painter, const QPointF& origin) const {
    painter.drawImage(corner(origin), image);
}

bool MushafDrawnPage::Image::compose(const MushafPageScene& scene, const MushafPageWordsLayer* layer,
                                     const QPointF& origin, qreal ratio,
                                     const std::function<QImage(const QSize& pixels)>& buffer) {
    if (!(ratio > 0)) {
        return false;
    }
    // The image's corner lies on a whole device pixel, so copying it moves no pixel off its place.
    const QRectF bounds = scene.bounds().translated(origin);
    const QPointF topLeft(std::floor(bounds.left() * ratio) / ratio,
                          std::floor(bounds.top() * ratio) / ratio);
    const QSize pixels(static_cast<int>(std::ceil((bounds.right() - topLeft.x()) * ratio)),
                       static_cast<int>(std::ceil((bounds.bottom() - topLeft.y()) * ratio)));
    if (pixels.isEmpty()) {
        return false;
    }
    if (image.size() != pixels || !image.isDetached()) {
        QImage fresh = buffer(pixels);
        image = std::move(fresh);
        if (image.isNull()) {
            return false;
        }
    }
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-topLeft);
    paintScene(painter, scene, layer, origin, ratio);
    painter.end();
    offset = topLeft - origin;
    fraction = fractionOf(origin, ratio);
    devicePixelRatio = ratio;
    return true;
}

void MushafDrawnPage::paintScene(QPainter& painter, const MushafPageScene& scene,
                                 const MushafPageWordsLayer* layer, const QPointF& origin, qreal ratio) {
    painter.save();
    painter.translate(origin);
    if (layer) {
        scene.paintUnderWords(painter);
        // The layer's pixels go onto whole device pixels, the nearest to where its glyphs belong.
        const QPointF snapped(std::round(origin.x() * ratio) / ratio, std::round(origin.y() * ratio) / ratio);
        layer->paint(painter, snapped - origin);
        scene.paintOverWords(painter);
    } else {
        scene.paint(painter);
    }
    painter.restore();
}

} // namespace tarvilo
