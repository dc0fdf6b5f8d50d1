#pragma once

#include "reader/mushaf/MushafPageScene.h"

#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <optional>

namespace tarvilo {

class MushafPageImagePool;

/// The words of a page scene drawn once into a transparent image over the part of the sheet they cover, at
/// one device pixel ratio.
/// A page that keeps its words in a layer paints the scene's under-words pass, the layer and the over-words
/// pass, and draws its glyphs again only when its words change, not when a highlight, a band or the ribbon
/// does. Made on any thread (a worker draws through its own glyph-run cache); a plain value afterwards.
struct MushafPageWordsLayer {
    /// The page whose words these are.
    qint64 page = 0;
    MushafPageScene::WordsKey key;
    qreal devicePixelRatio = 1;
    /// The words' part of the sheet at `devicePixelRatio`, premultiplied, its own device pixel ratio set.
    QImage image;
    /// Where the image's top-left corner lies on the sheet, on a whole device pixel.
    QPointF offset;

    /// Draws the words of `scene` through this thread's glyph-run cache; none when the scene's words are not
    /// plain glyph text, or `devicePixelRatio` is not positive. With a pool, the image lies in a pooled buffer
    /// the size of the whole sheet, which goes back to the pool with the layer's last copy.
    static std::optional<MushafPageWordsLayer> render(const MushafPageScene& scene, qreal devicePixelRatio,
                                                      MushafPageImagePool* pool = nullptr);
    /// The layer `render` would draw, with only its pixels in `area` drawn, and of the words only those whose
    /// strokes may reach into it: a page that changes in a few small places takes the words there from
    /// this. `area` is in device pixels from the sheet's top-left corner; the image's pixels outside it are
    /// undefined. None where `render` gives none.
    static std::optional<MushafPageWordsLayer> renderPart(const MushafPageScene& scene,
                                                          qreal devicePixelRatio, const QRect& area);

    /// Whether this layer shows words of `key` at `ratio`.
    bool shows(const MushafPageScene::WordsKey& key, qreal ratio) const;
    /// Draws the layer with the sheet's top-left corner at `at`.
    void paint(QPainter& painter, const QPointF& at = {}) const;
    /// The memory the image takes.
    qint64 byteCount() const { return image.sizeInBytes(); }
};

} // namespace tarvilo
