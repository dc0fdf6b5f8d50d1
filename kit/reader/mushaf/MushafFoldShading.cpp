#include "reader/mushaf/MushafFoldShading.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

/// The pictures of this thread, the most recently used last: the two sides of a spread in a look or two.
constexpr std::size_t keptPictures = 4;

int& picturesDrawnHere() {
    thread_local int drawn = 0;
    return drawn;
}

} // namespace

void MushafFoldShading::fill(QPainter& painter, const QRectF& rect, bool atRight, const QColor& color,
                             const QRectF& sheet, qreal radius) {
    QLinearGradient gradient(atRight ? rect.topRight() : rect.topLeft(),
                             atRight ? rect.topLeft() : rect.topRight());
    QColor clear = color;
    clear.setAlphaF(0);
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, clear);
    QPainterPath rounded;
    rounded.addRoundedRect(sheet, radius, radius);
    painter.setClipPath(rounded);
    painter.fillRect(rect, gradient);
}

void MushafFoldShading::paint(QPainter& painter, const QRectF& rect, bool atRight, const QColor& color,
                              const QRectF& sheet, qreal radius) {
    const QTransform device = painter.deviceTransform();
    // The picture stands for the fill only where copying it blends as the fill would: plain source-over,
    // nothing clipped by the caller, a painter that only moves and scales.
    if (device.type() > QTransform::TxScale || painter.hasClipping() || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || rect.isEmpty()) {
        fill(painter, rect, atRight, color, sheet, radius);
        return;
    }
    const QPoint whole(static_cast<int>(std::floor(device.dx())), static_cast<int>(std::floor(device.dy())));
    const QTransform placement = device * QTransform::fromTranslate(-whole.x(), -whole.y());
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    thread_local std::vector<Picture> pictures;
    auto found = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& picture) {
        return picture.rect == rect && picture.atRight == atRight && picture.color == color.rgba() &&
               picture.sheet == sheet && picture.radius == radius && picture.placement == placement &&
               picture.antialiased == antialiased;
    });
    if (found == pictures.end()) {
        Picture picture{rect, atRight, color.rgba(), sheet, radius, placement, antialiased, {}, {}};
        // Whole device pixels around the fill, with one to spare for its antialiased edges.
        const QRect pixels = placement.mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
        picture.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.image.isNull()) {
            fill(painter, rect, atRight, color, sheet, radius);
            return;
        }
        picture.image.fill(Qt::transparent);
        picture.offset = pixels.topLeft();
        QPainter drawing(&picture.image);
        drawing.setRenderHints(painter.renderHints());
        drawing.setTransform(placement * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        fill(drawing, rect, atRight, color, sheet, radius);
        drawing.end();
        ++picturesDrawnHere();
        if (pictures.size() >= keptPictures) {
            pictures.erase(pictures.begin());
        }
        pictures.push_back(std::move(picture));
        found = pictures.end() - 1;
    } else {
        std::rotate(found, found + 1, pictures.end());
        found = pictures.end() - 1;
    }
    // Copied in device pixels: the painter's transform, its scale to the device's pixel ratio with it,
    // undone.
    painter.save();
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.drawImage(QPointF(whole + found->offset), found->image);
    painter.restore();
}

int MushafFoldShading::picturesDrawn() {
    return picturesDrawnHere();
}

} // namespace tarvilo
