#include "reader/mushaf/MushafPageWordsLayer.h"

#include "reader/mushaf/MushafPageImagePool.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tarvilo {

namespace {

/// Where the words layer of a scene lies and how many device pixels it takes.
struct Placement {
    MushafPageScene::WordsKey key;
    /// The part of the sheet the words cover, with room for what reaches past a word's frame.
    QRectF covered;
    QPointF topLeft;
    QSize pixels;
    /// How far marks and strokes may reach past a word's frame.
    qreal reach = 0;
};

std::optional<Placement> placementOf(const MushafPageScene& scene, qreal devicePixelRatio) {
    std::optional<MushafPageScene::WordsKey> key = scene.wordsKey();
    if (!key || !(devicePixelRatio > 0)) {
        return std::nullopt;
    }
    Placement placement;
    // Only the part of the sheet the words cover, with room for marks and strokes that reach past a word's
    // frame: half a line on every side.
    QRectF covered;
    for (const MushafPageScene::WordsKey::Word& word : key->words) {
        covered = covered.united(word.rect);
    }
    placement.reach = scene.metrics.lineHeight() / 2;
    const qreal reach = placement.reach;
    placement.covered = covered.adjusted(-reach, -reach, reach, reach).intersected(scene.sheet);
    placement.topLeft = QPointF(std::floor(placement.covered.left() * devicePixelRatio) / devicePixelRatio,
                                std::floor(placement.covered.top() * devicePixelRatio) / devicePixelRatio);
    placement.pixels =
        QSize(std::max(0, static_cast<int>(std::ceil((placement.covered.right() - placement.topLeft.x()) *
                                                     devicePixelRatio))),
              std::max(0, static_cast<int>(std::ceil((placement.covered.bottom() - placement.topLeft.y()) *
                                                     devicePixelRatio))));
    placement.key = std::move(*key);
    return placement;
}

/// A layer of `scene`'s words placed as `placement` says, its key taken from it, with no pixels yet.
MushafPageWordsLayer placedLayer(const MushafPageScene& scene, qreal devicePixelRatio, Placement& placement) {
    MushafPageWordsLayer layer;
    layer.page = scene.pageNumber;
    layer.key = std::move(placement.key);
    layer.devicePixelRatio = devicePixelRatio;
    layer.offset = placement.covered.isEmpty() ? QPointF() : placement.topLeft;
    return layer;
}

} // namespace

std::optional<MushafPageWordsLayer> MushafPageWordsLayer::render(const MushafPageScene& scene,
                                                                 qreal devicePixelRatio,
                                                                 MushafPageImagePool* pool) {
    std::optional<Placement> placement = placementOf(scene, devicePixelRatio);
    if (!placement) {
        return std::nullopt;
    }
    MushafPageWordsLayer layer = placedLayer(scene, devicePixelRatio, *placement);
    if (placement->covered.isEmpty()) {
        return layer;
    }
    if (pool) {
        // Every layer of a look fits a buffer of the whole sheet (from and to whole device pixels), so the
        // layers of all pages share buffers of one size.
        const QSize sheet(static_cast<int>(std::ceil(scene.sheet.width() * devicePixelRatio)) + 2,
                          static_cast<int>(std::ceil(scene.sheet.height() * devicePixelRatio)) + 2);
        layer.image = pool->lease(placement->pixels, sheet, devicePixelRatio);
    } else {
        layer.image = QImage(placement->pixels, QImage::Format_ARGB32_Premultiplied);
    }
    if (layer.image.isNull()) {
        return std::nullopt;
    }
    layer.image.setDevicePixelRatio(devicePixelRatio);
    layer.image.fill(Qt::transparent);
    QPainter painter(&layer.image);
    painter.translate(-layer.offset);
    scene.paintWords(painter);
    return layer;
}

std::optional<MushafPageWordsLayer>
MushafPageWordsLayer::renderPart(const MushafPageScene& scene, qreal devicePixelRatio, const QRect& area) {
    std::optional<Placement> placement = placementOf(scene, devicePixelRatio);
    if (!placement) {
        return std::nullopt;
    }
    MushafPageWordsLayer layer = placedLayer(scene, devicePixelRatio, *placement);
    if (placement->covered.isEmpty()) {
        return layer;
    }
    // The area in the layer's own pixels: the layer's corner lies on a whole device pixel from the sheet's.
    const QPoint corner(static_cast<int>(std::lround(layer.offset.x() * devicePixelRatio)),
                        static_cast<int>(std::lround(layer.offset.y() * devicePixelRatio)));
    const QRect pixels = area.translated(-corner).intersected(QRect(QPoint(0, 0), placement->pixels));
    // Its pixels are undefined outside the area: only touched rows of the buffer cost anything.
    layer.image = QImage(placement->pixels, QImage::Format_ARGB32_Premultiplied);
    if (layer.image.isNull()) {
        return std::nullopt;
    }
    layer.image.setDevicePixelRatio(devicePixelRatio);
    if (pixels.isEmpty()) {
        return layer;
    }
    const auto rowBytes = static_cast<std::size_t>(pixels.width()) * sizeof(QRgb);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        std::memset(layer.image.scanLine(y) + static_cast<std::size_t>(pixels.left()) * sizeof(QRgb), 0,
                    rowBytes);
    }
    // The words whose strokes may reach into the area, on the sheet: twice the room the layer leaves.
    const qreal reach = 2 * placement->reach;
    const QRectF reached =
        QRectF(QPointF(pixels.topLeft()) / devicePixelRatio, QSizeF(pixels.size()) / devicePixelRatio)
            .translated(layer.offset)
            .adjusted(-reach, -reach, reach, reach);
    std::vector<bool> drawn(scene.words.size(), false);
    bool any = false;
    for (std::size_t index = 0; index < scene.words.size(); ++index) {
        if (scene.words[index].drawn && scene.words[index].rect.intersects(reached)) {
            drawn[index] = true;
            any = true;
        }
    }
    if (!any) {
        return layer;
    }
    QPainter painter(&layer.image);
    // The same transformation as the whole layer's, so that every glyph falls on the same pixels.
    painter.translate(-layer.offset);
    scene.paintWords(painter, &drawn);
    return layer;
}

bool MushafPageWordsLayer::shows(const MushafPageScene::WordsKey& other, qreal ratio) const {
    return devicePixelRatio == ratio && key == other;
}

void MushafPageWordsLayer::paint(QPainter& painter, const QPointF& at) const {
    if (!image.isNull()) {
        painter.drawImage(at + offset, image);
    }
}

} // namespace tarvilo
