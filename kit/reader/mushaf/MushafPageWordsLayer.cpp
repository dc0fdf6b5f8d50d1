#include "reader/mushaf/MushafPageWordsLayer.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

std::optional<MushafPageWordsLayer> MushafPageWordsLayer::render(const MushafPageScene& scene,
                                                                 qreal devicePixelRatio) {
    std::optional<MushafPageScene::WordsKey> key = scene.wordsKey();
    if (!key || !(devicePixelRatio > 0)) {
        return std::nullopt;
    }
    const QSize pixels(static_cast<int>(std::ceil(scene.sheet.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(scene.sheet.height() * devicePixelRatio)));
    MushafPageWordsLayer layer;
    layer.page = scene.pageNumber;
    layer.key = std::move(*key);
    layer.devicePixelRatio = devicePixelRatio;
    layer.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    if (layer.image.isNull() && !pixels.isEmpty()) {
        return std::nullopt;
    }
    layer.image.setDevicePixelRatio(devicePixelRatio);
    layer.image.fill(Qt::transparent);
    QPainter painter(&layer.image);
    scene.paintWords(painter);
    return layer;
}

bool MushafPageWordsLayer::shows(const MushafPageScene::WordsKey& other, qreal ratio) const {
    return devicePixelRatio == ratio && key == other;
}

void MushafPageWordsLayer::paint(QPainter& painter, const QPointF& at) const {
    painter.drawImage(at, image);
}

} // namespace tarvilo
