/*
 * Paints the popup's fixed decoration, either directly or from cached pixels. paint() first asks
 * onDevicePixels() whether copies would land exactly; if not, draw() fills the shapes each time.
 * Otherwise the pieces for the current size, ratio, direction and colours are looked up, or cut by
 * pieces() from an image made with the same draw(), and copied in device pixels. Both paths share
 * draw(), so a change to the decoration belongs there, and any new input to it belongs in the
 * cache key.
 */
#include "playback/MenuBarPlayerFrame.h"

#include "design/components/TarviloShapePainter.h"
#include "design/logo/TarviloLogoShape.h"
#include "playback/MenuBarPlayerScene.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace tarvilo {

namespace {

/// Sizes past this many cached frames drop the others: a popup takes a handful of heights.
constexpr std::size_t kCachedFrames = 16;

// The tolerance absorbs floating-point error, as a product with a fractional ratio such as 1.1 may
// end a hair off a whole number.
bool isWhole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

bool MenuBarPlayerFrame::onDevicePixels(const QPainter& painter, const QSizeF& viewSize) {
    const QTransform device = painter.deviceTransform();
    const qreal ratio = device.m11();
    return painter.worldTransform().isIdentity() && device.type() <= QTransform::TxScale && ratio > 0 &&
           device.m22() == ratio && isWhole(device.dx()) && isWhole(device.dy()) &&
           isWhole(viewSize.width() * ratio) && isWhole(viewSize.height() * ratio);
}

void MenuBarPlayerFrame::draw(QPainter& painter, const MenuBarPlayerScene& scene, const QSizeF& viewSize,
                              TarviloTheme theme, Qt::LayoutDirection direction) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, scene.scene.visual(direction, scene.logoTile),
                              MenuBarPlayerScene::tileRadius, theme.color(TarviloColorToken::sage));
    painter.fillPath(TarviloLogoShape::path(scene.scene.visual(direction, scene.logo)),
                     theme.color(TarviloColorToken::onSage));
    TarviloShapePainter::strokeInside(painter, QRectF(QPointF(0, 0), viewSize), 0,
                                      theme.color(TarviloColorToken::border), 1);
    painter.restore();
}

std::vector<MenuBarPlayerFrame::Piece> MenuBarPlayerFrame::pieces(const MenuBarPlayerScene& scene,
                                                                  const QSizeF& viewSize, qreal ratio,
                                                                  TarviloTheme theme,
                                                                  Qt::LayoutDirection direction) {
    // The whole popup's paper and frame, filled as the view fills them, from which the tile and the edges
    // are cut: their pixels are those the view would fill at the same device pixels.
    QImage whole((viewSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // From here the painter works in points, as it does on the view, while the image holds device
    // pixels.
    whole.setDevicePixelRatio(ratio);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pieces are copied out.
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        TarviloShapePainter::fill(painter, QRectF(QPointF(0, 0), viewSize), 0,
                                  theme.color(TarviloColorToken::paperRaised));
        draw(painter, scene, viewSize, theme, direction);
    }
    const QRect bounds = whole.rect();
    const QRectF tile = scene.scene.visual(direction, scene.logoTile);
    // Rounded outwards and widened by a pixel on each side so the antialiased rim is included,
    // then cut to the image.
    const QRect tilePixels =
        QRectF(tile.topLeft() * ratio, tile.size() * ratio).toAlignedRect().adjusted(-1, -1, 1, 1) & bounds;
    // The border is one point wide; its edge bands take one more pixel for its antialiased inner side.
    const int band = static_cast<int>(std::ceil(ratio)) + 1;
    const int width = bounds.width();
    const int height = bounds.height();
    std::vector<Piece> made;
    // The top and bottom bands take the corners and the side bands fit between them, so the bands
    // do not overlap. At ratio 2 the band is 3 pixels; in an image of 640 by 400 the bottom band
    // starts at y 397 and the side bands run from y 3 for 394 rows.
    for (const QRect& rect :
         {tilePixels, QRect(0, 0, width, band), QRect(0, height - band, width, band),
          QRect(0, band, band, height - 2 * band), QRect(width - band, band, band, height - 2 * band)}) {
        const QRect inside = rect & bounds;
        if (!inside.isEmpty()) {
            QImage image = whole.copy(inside);
            // The copy inherits the image's ratio; with 1, drawImage() takes one image pixel for
            // one unit of the scale set in paint().
            image.setDevicePixelRatio(1);
            made.push_back({inside.topLeft(), std::move(image)});
        }
    }
    return made;
}

void MenuBarPlayerFrame::paint(QPainter& painter, const MenuBarPlayerScene& scene, const QSizeF& viewSize,
                               TarviloTheme theme, Qt::LayoutDirection direction) {
    if (!onDevicePixels(painter, viewSize)) {
        draw(painter, scene, viewSize, theme, direction);
        return;
    }
    const qreal ratio = painter.deviceTransform().m11();
    const QRectF tile = scene.scene.visual(direction, scene.logoTile);
    // Everything draw() and the paper depend on: the pixel size, the ratio, the direction, the
    // tile and the colours themselves, so a theme with other colours gets its own entry. The
    // logo's rectangle is left out because the layout derives it from the tile. Rounding loses
    // nothing here, as onDevicePixels() found the products whole.
    const Key key{qRound(viewSize.width() * ratio),
                  qRound(viewSize.height() * ratio),
                  ratio,
                  static_cast<int>(direction),
                  tile.x(),
                  tile.y(),
                  tile.width(),
                  tile.height(),
                  theme.color(TarviloColorToken::paperRaised).rgba(),
                  theme.color(TarviloColorToken::sage).rgba(),
                  theme.color(TarviloColorToken::onSage).rgba(),
                  theme.color(TarviloColorToken::border).rgba()};
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        // Emptied before the new frame is added, so the frame about to be drawn is kept.
        if (cache_.size() >= kCachedFrames) {
            cache_.clear();
        }
        found = cache_.emplace(key, pieces(scene, viewSize, ratio, theme, direction)).first;
    }
    // Keeps the caller's world transform, which is replaced below.
    painter.save();
    // Device pixels: the copies land on the pixels they were cut from.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const Piece& piece : found->second) {
        painter.drawImage(piece.at, piece.image);
    }
    painter.restore();
}

} // namespace tarvilo
