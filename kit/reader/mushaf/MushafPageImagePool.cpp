/*
 * Recycles premultiplied pixel buffers through a deque whose back is the newest. A buffer handed
 * out by take returns only through a call to give, while lease wraps a smaller image around a
 * buffer that Qt's cleanup function passes back. A buffer in use is not in the deque, and one
 * mutex guards the deque and both counters.
 */
#include "reader/mushaf/MushafPageImagePool.h"

#include <algorithm>
#include <iterator>

namespace tarvilo {

namespace {

/// A buffer lent out under a smaller image, and where it goes back.
struct Lease {
    QImage buffer;
    std::weak_ptr<MushafPageImagePool> pool;
};

// Qt calls this when the last copy of a leased image goes. If the pool has gone by then, the
// buffer is freed with the lease.
void giveBack(void* info) {
    std::unique_ptr<Lease> lease(static_cast<Lease*>(info));
    if (const std::shared_ptr<MushafPageImagePool> pool = lease->pool.lock()) {
        pool->give(std::move(lease->buffer));
    }
}

} // namespace

MushafPageImagePool::MushafPageImagePool(int capacity) : capacity_(std::max(capacity, 0)) {}

QImage MushafPageImagePool::buffer(const QSize& pixels) {
    // The newest buffer of the size first: it is the likeliest still to be in the processor's caches.
    for (auto found = images_.rbegin(); found != images_.rend(); ++found) {
        if (found->size() == pixels) {
            QImage image = std::move(*found);
            // A reverse iterator's base() lies one element past it, so stepping on first gives the
            // forward iterator of the found image.
            images_.erase(std::next(found).base());
            ++reused_;
            return image;
        }
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        ++allocated_;
    }
    return image;
}

QImage MushafPageImagePool::take(const QSize& pixels, qreal ratio) {
    QImage image;
    {
        const std::lock_guard guard(lock_);
        image = buffer(pixels);
    }
    if (!image.isNull()) {
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

QImage MushafPageImagePool::lease(const QSize& pixels, const QSize& buffer, qreal ratio) {
    if (pixels.isEmpty() || pixels.width() > buffer.width() || pixels.height() > buffer.height()) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        return image;
    }
    auto lent = std::make_unique<Lease>();
    {
        const std::lock_guard guard(lock_);
        lent->buffer = this->buffer(buffer);
    }
    if (lent->buffer.isNull()) {
        return {};
    }
    lent->pool = weak_from_this();
    uchar* bits = lent->buffer.bits();
    const qsizetype bytesPerLine = lent->buffer.bytesPerLine();
    // The image keeps the buffer's row stride: in a buffer 400 pixels wide, rows start 1600 bytes
    // apart and a 300-pixel image uses the first 1200 of each.
    QImage image(bits, pixels.width(), pixels.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                 giveBack, lent.get());
    if (image.isNull()) {
        return {};
    }
    // Ownership passes to the cleanup function only once the image exists; a failure before this
    // frees the lease and its buffer.
    lent.release();
    image.setDevicePixelRatio(ratio);
    return image;
}

void MushafPageImagePool::give(QImage image) {
    if (capacity_ == 0 || image.isNull() || !image.isDetached() ||
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        return;
    }
    // Declared before the guard, so destroyed after it unlocks. Freeing a leased image under the
    // lock would reach give through giveBack and lock the same mutex twice.
    QImage dropped;
    const std::lock_guard guard(lock_);
    if (static_cast<int>(images_.size()) >= capacity_) {
        // Freed once the lock is let go.
        dropped = std::move(images_.front());
        images_.pop_front();
    }
    images_.push_back(std::move(image));
}

int MushafPageImagePool::count() const {
    const std::lock_guard guard(lock_);
    return static_cast<int>(images_.size());
}

qint64 MushafPageImagePool::bytes() const {
    const std::lock_guard guard(lock_);
    qint64 total = 0;
    for (const QImage& image : images_) {
        total += image.sizeInBytes();
    }
    return total;
}

quint64 MushafPageImagePool::reused() const {
    const std::lock_guard guard(lock_);
    return reused_;
}

quint64 MushafPageImagePool::allocated() const {
    const std::lock_guard guard(lock_);
    return allocated_;
}

} // namespace tarvilo
