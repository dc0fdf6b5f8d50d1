#pragma once

#include "reader/mushaf/MushafPageInputs.h"
#include "reader/mushaf/MushafPageScene.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace tarvilo {

struct MushafPageWordsLayer;

/// A page as a page view drew it: the inputs its scene was made from (with the theme it was made in), the
/// scene, and the whole page painted from that scene into an image. A page view that is offered one made from
/// its own inputs takes the scene instead of making one, and copies the image instead of painting, so a page
/// shown again as it was costs a copy. A plain value; copies share the scene and the pixels.
struct MushafDrawnPage {
    /// Everything a scene covers, painted once at one device pixel ratio.
    struct Image {
        /// Premultiplied, its device pixel ratio set; null when the page was not painted into an image.
        QImage image;
        /// Where the image's top-left corner lies from the sheet's origin, in logical points.
        QPointF offset;
        /// How far past a whole device pixel the sheet's origin lay when the image was painted: glyphs and
        /// edges fall on the same device pixels only at the same fraction.
        QPointF fraction;
        qreal devicePixelRatio = 0;

        /// The fraction of a device pixel that `origin` lies past a whole one at `ratio`.
        static QPointF fractionOf(const QPointF& origin, qreal ratio);
        /// Whether the image can stand for its scene with the sheet's origin at `origin`, at `ratio`.
        bool fits(const QPointF& origin, qreal ratio) const;
        /// Where the image's top-left corner goes, on a whole device pixel, with the sheet's origin at
        /// `origin`.
        QPointF corner(const QPointF& origin) const;
        /// Draws the image with the sheet's origin at `origin`.
        void paint(QPainter& painter, const QPointF& origin) const;
        /// Paints `scene` whole into `image` for the sheet's origin at `origin`, at `ratio`: the image's
        /// corner on a whole device pixel, its words from `layer` when there is one. The image keeps its
        /// buffer when it has the size needed and shares it with nothing; else `buffer` gives one of the
        /// pixels asked for (its pixels undefined). Runs on any thread (the words through that thread's
        /// glyph-run cache). False, and the image left null, when no image could be had.
        bool compose(const MushafPageScene& scene, const MushafPageWordsLayer* layer, const QPointF& origin,
                     qreal ratio, const std::function<QImage(const QSize& pixels)>& buffer);
        /// Makes the image of `scene` from `previous`, the image of a scene that paints the same pixels but
        /// in `changed` (rectangles of the sheet's coordinates) and in the strip that one image has above
        /// the other, for the sheet's origin at `origin`, at `ratio`, equal to the one `compose` paints: the
        /// rows down to the lowest changed pixel are painted again, the others copied from `previous`. The
        /// words there come from `layer` when there is one, else only those whose strokes may reach into
        /// those rows are drawn. `buffer` gives the new image's pixels, which must not be those of
        /// `previous`. False, and this image left as it was, when `previous` does not fit `origin` and
        /// `ratio`, lacks pixels below those rows, or the scene's words are not plain glyph text: the caller
        /// composes the page whole.
        bool recompose(const Image& previous, const MushafPageScene& scene,
                       const std::vector<QRectF>& changed, const MushafPageWordsLayer* layer,
                       const QPointF& origin, qreal ratio,
                       const std::function<QImage(const QSize& pixels)>& buffer);
        qint64 byteCount() const { return image.isNull() ? 0 : image.sizeInBytes(); }
    };

    /// Paints `scene` with the sheet's top-left corner at `origin`, its words from `layer` when there is
    /// one (laid onto the whole device pixels at `ratio` nearest to where its glyphs belong).
    static void paintScene(QPainter& painter, const MushafPageScene& scene, const MushafPageWordsLayer* layer,
                           const QPointF& origin, qreal ratio);

    MushafPageInputs inputs;
    std::shared_ptr<const MushafPageScene> scene;
    /// The page painted from `scene`; its `image` is null when it was not painted whole.
    Image image;
};

} // namespace tarvilo
