#include "reader/mushaf/MushafPageWordsLayer.h"

#include "reader/mushaf/MushafPageImagePool.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

std::optional<MushafPageWordsLayer> MushafPageWordsLayer::render(const MushafPageScene& scene,
                                                                 qreal devicePixelRatio,
                                                                 MushafPageImagePool* pool) {
    std::optional<MushafPageScene::WordsKey> key = scene.wordsKey();
    if (!key || !(devicePixelRatio > 0)) {
        return std::nullopt;
    }
    // Only the part of the sheet the words cover, with room for marks and strokes that reach past a word's
    // frame: half a line on every side.
    QRectF covered;
    for (const MushafPageScene::WordsKey::Word& word : key->words) {
        covered = covered.united(word.rect);
    }
    const qreal reach = scene.metrics.lineHeight() / 2;
    covered = covered.adjusted(-reach, -reach, reach, reach).intersected(scene.sheet);
    const QPointF topLeft(std::floor(covered.left() * devicePixelRatio) / devicePixelRatio,
                          std::floor(covered.top() * devicePixelRatio) / devicePixelRatio);
    const QSize pixels(
        std::max(0, static_cast<int>(std::ceil((covered.right() - topLeft.x()) * devicePixelRatio))),
        std::max(0, static_cast<int>(std::ceil((covered.bottom() - topLeft.y()) * devicePixelRatio))));
    MushafPageWordsLayer layer;
    layer.page = scene.pageNumber;
    layer.key = std::move(*key);
    layer.devicePixelRatio = devicePixelRatio;
    layer.offset = covered.isEmpty() ? QPointF() : topLeft;
    if (covered.isEmpty()) {
        return layer;
    }
    if (pool) {
        // Every layer of a look fits a buffer of the whole sheet (from and to whole device pixels), so the
        // layers of all pages share buffers of one size.
        const QSize sheet(static_cast<int>(std::ceil(scene.sheet.width() * devicePixelRatio)) + 2,
                          static_cast<int>(std::ceil(scene.sheet.height() * devicePixelRatio)) + 2);
        layer.image = pool->lease(pixels, sheet, devicePixelRatio);
    } else {
        layer.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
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

bool MushafPageWordsLayer::shows(const MushafPageScene::WordsKey& other, qreal ratio) const {
    return devicePixelRatio == ratio && key == other;
}

void MushafPageWordsLayer::paint(QPainter& painter, const QPointF& at) const {
    if (!image.isNull()) {
        painter.drawImage(at + offset, image);
    }
}

} // namespace tarvilo
