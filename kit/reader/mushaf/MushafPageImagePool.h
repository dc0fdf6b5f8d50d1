#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <deque>
#include <memory>
#include <mutex>

namespace tarvilo {

/// Buffers of page images and words layers no page shows any longer, kept for the next image of the same
/// size, so that a turn onto pages not drawn before paints into memory already in use instead of new memory
/// (whose first touch costs a page fault per page of memory). Page views take their page images from it and
/// give back the ones they let go of, the spread cache gives back the page images of the spreads it drops,
/// and words layers drawn on a worker lease buffers that come back by themselves when the layer goes. It
/// keeps at most `capacity` buffers, the ones given last; an image still shared with a page or a kept
/// spread is never taken in. Shared between threads (every call is under one lock): make it with
/// `std::make_shared`.
class MushafPageImagePool : public std::enable_shared_from_this<MushafPageImagePool> {
public:
    /// The page images of one two-page spread: a turn onto unseen pages paints its pages into the buffers of
    /// the spread the reader keeps no longer, and the words layers they were drawn with, once their page
    /// images hold the words, serve the next spread prepared.
    static constexpr int defaultCapacity = 2;

    explicit MushafPageImagePool(int capacity = defaultCapacity);

    /// A premultiplied image of `pixels` at `ratio`, its pixels undefined: a pooled buffer of that size when
    /// one is free, else a new image (null when it could not be allocated).
    QImage take(const QSize& pixels, qreal ratio);
    /// A premultiplied image of `pixels` at `ratio` (its pixels undefined) drawn in a buffer of `buffer`
    /// pixels, a pooled one when one is free: images of varying sizes share buffers of one size. The buffer
    /// comes back to the pool when the image and all its copies have gone, on whatever thread. A plain new
    /// image when `pixels` do not fit in `buffer`.
    QImage lease(const QSize& pixels, const QSize& buffer, qreal ratio);
    /// Takes in `image` for a later `take` when nothing else shares its pixels; the oldest buffer goes when
    /// the pool is full.
    void give(QImage image);

    int capacity() const { return capacity_; }
    /// The buffers free now.
    int count() const;
    qint64 bytes() const;
    /// How many `take`s and `lease`s were served from the pool, and how many made a new buffer.
    quint64 reused() const;
    quint64 allocated() const;

private:
    /// A free buffer of `pixels`, or a new one; under the lock.
    QImage buffer(const QSize& pixels);

    const int capacity_;
    mutable std::mutex lock_;
    std::deque<QImage> images_;
    quint64 reused_ = 0;
    quint64 allocated_ = 0;
};

} // namespace tarvilo
