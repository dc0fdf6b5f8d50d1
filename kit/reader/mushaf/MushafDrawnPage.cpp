#include "reader/mushaf/MushafDrawnPage.h"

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

} // namespace tarvilo
