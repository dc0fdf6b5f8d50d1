/*
 * Draws shaped colour words from cached images, one for each combination of font, text, size,
 * height, colours, device scale and subpixel step. paint() builds the key and draws the image;
 * entryFor() finds or renders it and evicts the least recently used. The entries, the list of
 * their keys in order of use and the byte total must change together. Where no image can serve,
 * the word's outlines are filled directly.
 */
#include "reader/mushaf/MushafColorGlyphRasterCache.h"

#include "reader/mushaf/MushafColorGlyphWordView.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace tarvilo {

namespace {

constexpr int subpixelSteps = 4;

qint64 imageCost(const QImage& image) {
    return image.sizeInBytes();
}

} // namespace

MushafColorGlyphRasterCache::MushafColorGlyphRasterCache(qint64 capacityBytes)
    : capacityBytes_(capacityBytes) {}

MushafColorGlyphRasterCache& MushafColorGlyphRasterCache::shared() {
    static MushafColorGlyphRasterCache cache(32 * 1024 * 1024);
    return cache;
}

std::size_t MushafColorGlyphRasterCache::KeyHash::operator()(const Key& key) const noexcept {
    std::size_t seed = qHashMulti(0, key.font, key.text, key.size, key.height, key.deviceScale, key.subpixelX,
                                  key.subpixelY);
    return qHashRange(key.colors.begin(), key.colors.end(), seed);
}

void MushafColorGlyphRasterCache::clear() {
    entries_.clear();
    uses_.clear();
    costBytes_ = 0;
}

void MushafColorGlyphRasterCache::paint(const MushafColorGlyphWordView& view, QPainter& painter,
                                        const QPointF& topLeft) {
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    // An image is keyed by one positive scale, so rotation, shear, mirroring or unequal scaling
    // goes to the direct fill.
    if (device.type() > QTransform::TxScale || !(scale > 0) || !qFuzzyCompare(scale, device.m22())) {
        view.fill(painter, topLeft);
        return;
    }
    const QPointF corner = device.map(topLeft);
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    Key key;
    key.font = view.font ? view.font->serial() : 0;
    key.text = view.text;
    key.size = view.size;
    key.height = view.height;
    key.deviceScale = scale;
    // Cuts the fraction down to quarter pixels: a corner at 10.6 gives whole pixel 10 and step 2,
    // so the word is drawn as if at 10.5.
    key.subpixelX = qBound(0, static_cast<int>((corner.x() - whole.x()) * subpixelSteps), subpixelSteps - 1);
    key.subpixelY = qBound(0, static_cast<int>((corner.y() - whole.y()) * subpixelSteps), subpixelSteps - 1);
    for (const QColor& color : view.layerColors()) {
        key.colors.push_back(color.rgba());
    }
    const Entry* entry = key.text.isNull() ? nullptr : entryFor(view, std::move(key));
    if (!entry) {
        view.fill(painter, topLeft);
        return;
    }
    // A null image marks a word without ink, which is different from having no entry: nothing
    // needs drawing.
    if (entry->image.isNull()) {
        return;
    }
    // Device pixels one to one: undo whatever scaling the device itself applies below the world transform.
    painter.save();
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.drawImage(whole.toPoint() + entry->offset, entry->image);
    painter.restore();
}

const MushafColorGlyphRasterCache::Entry*
MushafColorGlyphRasterCache::entryFor(const MushafColorGlyphWordView& view, Key key) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        // Splicing moves the node to the recent end and keeps the stored iterator valid.
        uses_.splice(uses_.end(), uses_, found->second.use);
        return &found->second;
    }
    // The ink's extent in device pixels, relative to the whole pixel of the box's corner.
    const QPointF fraction(static_cast<qreal>(key.subpixelX) / subpixelSteps,
                           static_cast<qreal>(key.subpixelY) / subpixelSteps);
    // The last call applies first: outlines are scaled to the view, moved down to the baseline,
    // scaled to the device, then shifted by the fraction.
    QTransform place;
    place.translate(fraction.x(), fraction.y());
    place.scale(key.deviceScale, key.deviceScale);
    place.translate(0, view.baseline());
    place.scale(view.scale(), view.scale());
    QRectF bounds;
    for (const MushafColorGlyphWordShape::Layer& layer : view.shape.layers) {
        bounds |= place.mapRect(layer.path.boundingRect());
    }
    Entry entry;
    if (!bounds.isEmpty()) {
        // Rounds outwards and adds a pixel on each side for soft edges: ink from 2.3 to 9.6 gets
        // pixels 1 to 10.
        const QRect pixels = bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
        QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        // At the shared 32 MiB capacity, one image may take at most 8 MiB; for a larger one the
        // caller fills directly.
        if (image.isNull() || imageCost(image) > capacityBytes_ / 4) {
            return nullptr;
        }
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(-pixels.topLeft());
        painter.scale(key.deviceScale, key.deviceScale);
        // The painter already scales, so the fraction is divided first: 0.5 at scale 2 is passed
        // as 0.25 and lands on 0.5.
        view.fill(painter, fraction / key.deviceScale);
        painter.end();
        entry.image = std::move(image);
        entry.offset = pixels.topLeft();
    }
    costBytes_ += imageCost(entry.image);
    // Copies the key into the use list, which must happen before the next line moves it away.
    entry.use = uses_.insert(uses_.end(), key);
    const Entry& stored = entries_.emplace(std::move(key), std::move(entry)).first->second;
    // The new entry is last in use order and the loop stops at one entry, so the pointer returned
    // below is never to an evicted one.
    while (costBytes_ > capacityBytes_ && uses_.size() > 1) {
        const auto oldest = entries_.find(uses_.front());
        costBytes_ -= imageCost(oldest->second.image);
        entries_.erase(oldest);
        uses_.pop_front();
    }
    return &stored;
}

} // namespace tarvilo
