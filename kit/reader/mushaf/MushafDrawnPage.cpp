#include "reader/mushaf/MushafDrawnPage.h"

#include "reader/mushaf/MushafPageWordsLayer.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

namespace tarvilo {

namespace {

/// Fractions closer than this, in device pixels, fall on the same pixels.
constexpr qreal fractionTolerance = 1.0 / 256;

qreal fractionOfValue(qreal value) {
    return value - std::floor(value);
}

/// Where the image of a scene with `bounds` (translated to the sheet's origin) starts, on a whole device
/// pixel, and how many device pixels it takes.
std::pair<QPointF, QSize> imageGeometry(const QRectF& bounds, qreal ratio) {
    const QPointF topLeft(std::floor(bounds.left() * ratio) / ratio,
                          std::floor(bounds.top() * ratio) / ratio);
    const QSize pixels(static_cast<int>(std::ceil((bounds.right() - topLeft.x()) * ratio)),
                       static_cast<int>(std::ceil((bounds.bottom() - topLeft.y()) * ratio)));
    return {topLeft, pixels};
}

QPoint wholePixels(const QPointF& point, qreal ratio) {
    return {static_cast<int>(std::lround(point.x() * ratio)),
            static_cast<int>(std::lround(point.y() * ratio))};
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
    const auto [topLeft, pixels] = imageGeometry(scene.bounds().translated(origin), ratio);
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

bool MushafDrawnPage::Image::recompose(const Image& previous, const MushafPageScene& scene,
                                       const std::vector<QRectF>& changed, const MushafPageWordsLayer* layer,
                                       const QPointF& origin, qreal ratio,
                                       const std::function<QImage(const QSize& pixels)>& buffer) {
    if (!(ratio > 0) || !previous.fits(origin, ratio)) {
        return false;
    }
    const auto [topLeft, pixels] = imageGeometry(scene.bounds().translated(origin), ratio);
    if (pixels.isEmpty()) {
        return false;
    }
    const QRect whole(QPoint(0, 0), pixels);
    // The previous image's corner on the new image's pixels: both lie on whole device pixels.
    const QPoint shift = wholePixels(previous.corner(origin) - topLeft, ratio);
    const QRect kept = QRect(shift, previous.image.size()).intersected(whole);
    // What is painted again: the strip the previous image lacks, and every changed rectangle rounded out to
    // whole device pixels (with one more, for the edges of what is drawn there). It is painted as the
    // image's top rows down to the lowest of them, whole: a band that starts at the image's corner paints
    // under the very transformation a whole compose paints under, and with no clip, so that every pass
    // (the fold's shading copied from its kept picture too) gives the same pixels.
    int bandRows = 0;
    if (kept != whole) {
        for (const QRect& rect : QRegion(whole).subtracted(QRegion(kept))) {
            bandRows = std::max(bandRows, rect.bottom() + 1);
        }
    }
    for (const QRectF& rect : changed) {
        const qreal bottom = rect.translated(origin - topLeft).bottom();
        bandRows = std::max(bandRows, static_cast<int>(std::ceil(bottom * ratio)) + 1);
    }
    bandRows = std::min(bandRows, pixels.height());
    if (bandRows < pixels.height() && (kept.top() > bandRows || kept.bottom() < pixels.height() - 1 ||
                                       kept.left() > 0 || kept.right() < pixels.width() - 1)) {
        // The previous image lacks pixels below the band: not a change of a few areas at the top.
        return false;
    }

    // The words layer's pixels go onto whole device pixels, the nearest to where its glyphs belong.
    const QPointF snapped(std::round(origin.x() * ratio) / ratio, std::round(origin.y() * ratio) / ratio);
    std::optional<MushafPageWordsLayer> part;
    if (!layer && bandRows > 0) {
        // The band in device pixels from the sheet's corner where the layer puts it.
        const QRect band(0, 0, pixels.width(), bandRows);
        part = MushafPageWordsLayer::renderPart(scene, ratio,
                                                band.translated(-wholePixels(snapped - topLeft, ratio)));
        if (!part) {
            return false;
        }
        layer = &*part;
    }

    const QImage old = previous.image;
    QImage fresh = buffer(pixels);
    if (fresh.isNull() || fresh.size() != pixels || fresh.format() != QImage::Format_ARGB32_Premultiplied ||
        old.format() != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    // Everything below the band stands as the previous image has it.
    const auto pixelBytes = static_cast<std::size_t>(sizeof(QRgb));
    const auto rowBytes = static_cast<std::size_t>(pixels.width()) * pixelBytes;
    for (int y = bandRows; y < pixels.height(); ++y) {
        std::memcpy(fresh.scanLine(y),
                    old.constScanLine(y - shift.y()) -
                        static_cast<std::ptrdiff_t>(shift.x()) * static_cast<std::ptrdiff_t>(pixelBytes),
                    rowBytes);
    }
    if (bandRows > 0) {
        QImage band(fresh.scanLine(0), pixels.width(), bandRows, fresh.bytesPerLine(),
                    QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
        band.fill(Qt::transparent);
        QPainter painter(&band);
        painter.translate(-topLeft);
        paintScene(painter, scene, layer, origin, ratio);
    }
    image = std::move(fresh);
    image.setDevicePixelRatio(ratio);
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
