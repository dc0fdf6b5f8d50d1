#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

class QPainter;

namespace tarvilo {

struct MushafColorGlyphWordView;

/// Words of colour fonts already filled, as images at the device resolution they were drawn at, so that
/// drawing a page again is a copy of each word rather than a fill of each of its layers. Holds at most
/// `capacityBytes()` of images, the least recently drawn going first. Confined to the GUI thread.
class MushafColorGlyphRasterCache {
public:
    explicit MushafColorGlyphRasterCache(qint64 capacityBytes);

    /// The cache of the process: 32 MiB, some ten pages of words at twice the design size.
    static MushafColorGlyphRasterCache& shared();

    qint64 capacityBytes() const { return capacityBytes_; }
    qint64 costBytes() const { return costBytes_; }
    std::size_t count() const { return entries_.size(); }
    void clear();

    /// Draws `view` with its box's top-left corner at `topLeft`: from an image made on first use (at the
    /// painter's device scale and quarter-pixel position) when the painter only translates and scales
    /// uniformly, else by filling the layers directly. Looks like `view.fill` either way.
    void paint(const MushafColorGlyphWordView& view, QPainter& painter, const QPointF& topLeft);

private:
    struct Key {
        quint64 font = 0;
        QString text;
        qreal size = 0;
        qreal height = 0;
        qreal deviceScale = 0;
        int subpixelX = 0;
        int subpixelY = 0;
        std::vector<QRgb> colors;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };
    struct Entry {
        QImage image;
        /// Where the image's top-left pixel goes relative to the whole device pixel of the box's corner.
        QPoint offset;
        std::list<Key>::iterator use;
    };

    const Entry* entryFor(const MushafColorGlyphWordView& view, Key key);

    qint64 capacityBytes_;
    qint64 costBytes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    /// Least recently drawn first.
    std::list<Key> uses_;
};

} // namespace tarvilo
