/*
 * Checks a pool that keeps the pixel memory of used page images so that later pages can draw into
 * it again. Images enter through give and leave through take, while a leased image returns its
 * buffer by itself when the last QImage sharing it goes. The tests tell buffers apart by the
 * address from constBits, because equal pixels would not show whether memory was reused. The
 * counters for kept, reused and allocated buffers are then compared with the calls made.
 */
#include "reader/mushaf/MushafPageImagePool.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvilo;

namespace {

QImage pageImage(const QSize& size, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(size, format);
    image.fill(Qt::red);
    return image;
}

} // namespace

TEST(MushafPageImagePoolTest, TakesInOnlyBuffersNothingElseShows) {
    struct Case {
        const char* image;
        // The case may store a second handle in sharedWith, which outlives the call to give and so
        // keeps the pixels shared.
        std::function<QImage(QImage& sharedWith)> make;
        bool takenIn;
    };
    const Case cases[] = {
        {"a page image nothing else holds", [](QImage&) { return pageImage({40, 60}); }, true},
        {"one a kept spread still shows",
         [](QImage& sharedWith) {
             // QImage shares its pixels on copy, so both handles show one buffer until one of them
             // is written to.
             sharedWith = pageImage({40, 60});
             return sharedWith;
         },
         false},
        {"a null image", [](QImage&) { return QImage(); }, false},
        {"another pixel format", [](QImage&) { return pageImage({40, 60}, QImage::Format_RGB32); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        MushafPageImagePool pool(2);
        QImage sharedWith;
        pool.give(c.make(sharedWith));
        EXPECT_EQ(pool.count(), c.takenIn ? 1 : 0);
        if (!sharedWith.isNull()) {
            EXPECT_EQ(sharedWith.pixelColor(0, 0), QColor(Qt::red)) << "the shown pixels stay as they are";
        }
    }
}

TEST(MushafPageImagePoolTest, ServesABufferOfTheSizeAskedAndAllocatesOtherwise) {
    MushafPageImagePool pool(2);
    QImage small = pageImage({40, 60});
    QImage large = pageImage({80, 120});
    // The addresses are read before the images are moved away, and constBits is used because bits
    // would detach a shared image.
    const uchar* smallBits = small.constBits();
    const uchar* largeBits = large.constBits();
    pool.give(std::move(small));
    pool.give(std::move(large));
    ASSERT_EQ(pool.count(), 2);
    // Four bytes per pixel: 2400 + 9600 pixels make 48000 bytes.
    EXPECT_EQ(pool.bytes(), qint64(40 * 60 + 80 * 120) * 4);

    const QImage taken = pool.take({40, 60}, 2);
    EXPECT_EQ(taken.constBits(), smallBits) << "the buffer given back, not a new one";
    EXPECT_EQ(taken.size(), QSize(40, 60));
    EXPECT_EQ(taken.devicePixelRatio(), 2);
    EXPECT_EQ(taken.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(pool.count(), 1);

    // The kept 80 by 120 buffer would have room for 40 by 61, but take matches the size exactly,
    // so this request allocates.
    const QImage other = pool.take({40, 61}, 1);
    EXPECT_EQ(other.size(), QSize(40, 61));
    EXPECT_NE(other.constBits(), largeBits);
    EXPECT_EQ(pool.count(), 1) << "a buffer of another size stays";
    EXPECT_EQ(pool.reused(), 1u);
    EXPECT_EQ(pool.allocated(), 1u);
}

TEST(MushafPageImagePoolTest, KeepsTheLastBuffersGivenWithinItsCapacity) {
    for (const int capacity : {0, 1, 2}) {
        SCOPED_TRACE(capacity);
        MushafPageImagePool pool(capacity);
        std::vector<const uchar*> given;
        for (int index = 0; index < 4; ++index) {
            QImage image = pageImage({40, 60});
            given.push_back(image.constBits());
            pool.give(std::move(image));
            EXPECT_LE(pool.count(), capacity);
            EXPECT_LE(pool.bytes(), qint64(capacity) * 40 * 60 * 4);
        }
        EXPECT_EQ(pool.count(), capacity);
        // The newest first: the oldest went to make room.
        for (int index = 0; index < capacity; ++index) {
            // With capacity 2 and four images given, the takes return given[3] and then given[2].
            // A taken image does not return when it is destroyed, so the count ends at 0.
            EXPECT_EQ(pool.take({40, 60}, 1).constBits(), given[given.size() - 1 - std::size_t(index)]);
        }
        EXPECT_EQ(pool.count(), 0);
    }
}

TEST(MushafPageImagePoolTest, LeasedBuffersComeBackWhenTheirLastImageGoesOnAnyThread) {
    auto pool = std::make_shared<MushafPageImagePool>(2);
    const QSize sheet(100, 150);
    QImage first = pool->lease({80, 120}, sheet, 2);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(80, 120));
    EXPECT_EQ(first.devicePixelRatio(), 2);
    first.fill(Qt::blue);
    const uchar* bits = first.constBits();
    QImage copy = first;
    first = QImage();
    EXPECT_EQ(pool->count(), 0) << "a copy still shows the buffer";

    // A worker's layer is let go on the GUI thread, and the other way round.
    std::thread([image = std::move(copy)]() mutable { image = QImage(); }).join();
    ASSERT_EQ(pool->count(), 1);
    // The kept buffer has the sheet's full size, 60000 bytes, although the lease showed only 80 by
    // 120 of it.
    EXPECT_EQ(pool->bytes(), qint64(100 * 150) * 4);

    // Another size in the same buffer; a size the buffer cannot hold gets one of its own.
    QImage second = pool->lease({90, 140}, sheet, 1);
    EXPECT_EQ(second.constBits(), bits);
    EXPECT_EQ(second.size(), QSize(90, 140));
    EXPECT_EQ(pool->count(), 0);
    // The width of 101 exceeds the sheet's 100, though the pixel count is far smaller. This lease
    // raises neither counter: the one allocation is the first lease and the one reuse is the
    // second.
    const QImage large = pool->lease({101, 10}, sheet, 1);
    EXPECT_EQ(large.size(), QSize(101, 10));
    EXPECT_EQ(pool->reused(), 1u);
    EXPECT_EQ(pool->allocated(), 1u);

    // A pool gone first leaves its last lease to free its buffer.
    pool.reset();
    // The second image still holds a pool buffer here, so its release runs after the pool is gone
    // and must not reach into it.
    second = QImage();
}
