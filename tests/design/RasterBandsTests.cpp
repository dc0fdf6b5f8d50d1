#include "design/RasterBands.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// A small picture with every pixel different, some of them see-through.
QImage picture() {
    QImage image(QSize(9, 7), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qPremultiply(qRgba(25 * x, 30 * y, 200 - 20 * x, 40 + 30 * y)));
        }
    }
    return image;
}

/// Parts of `source` stretched over a patterned image as a stretched shadow is drawn (single rows and
/// columns stretched far, corners at their size), at a fractional offset and device pixel ratio: each in
/// one go, or a band at a time. `bands`, when given, is the number of bands of the tallest part.
QImage paintStretched(qreal ratio, QPointF offset, qreal opacity, bool banded, int* bands = nullptr) {
    QImage image(QSize(400, 900), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(offset);
    for (int stripe = 0; stripe < 40; ++stripe) {
        painter.fillRect(QRectF(0, stripe * 18.3, 300, 9.1), QColor::fromHsv(stripe * 9, 200, 220));
    }
    painter.setOpacity(opacity);
    const QImage source = picture();
    struct Part {
        QRectF target;
        QRectF source;
    };
    const Part parts[] = {
        {QRectF(10.6, 30.2, 3.1, 600.7), QRectF(0, 3, 3, 1)},   // a row stretched down
        {QRectF(13.7, 30.2, 250.3, 600.7), QRectF(4, 3, 1, 1)}, // the middle pixel over everything
        {QRectF(264, 30.2, 4.2, 600.7), QRectF(5, 3, 4, 1)},
        {QRectF(10.6, 630.9, 3.1, 3.5), QRectF(0, 4, 3, 3)},  // a corner at its size
        {QRectF(13.7, 5.4, 250.3, 24.8), QRectF(4, 0, 1, 3)}, // a column stretched across
    };
    for (const Part& part : parts) {
        const auto draw = [&] { painter.drawImage(part.target, source, part.source); };
        if (banded) {
            RasterBands::paint(painter, part.target, draw);
        } else {
            draw();
        }
    }
    if (bands) {
        *bands = RasterBands::count(painter, parts[1].target);
    }
    return image;
}

TEST(RasterBandsTest, PaintsAStretchedPictureAsOneFillWould) {
    struct Case {
        qreal ratio;
        QPointF offset;
        qreal opacity;
    };
    const Case cases[] = {{1, {0, 0}, 1},        {1, {0.4, 0.7}, 1},   {1.25, {0.3, 0.55}, 1},
                          {1.5, {0, 0.33}, 0.6}, {2, {0.25, 0.75}, 1}, {2, {0.5, 0.5}, 0.3}};
    for (const Case& c : cases) {
        int bands = 0;
        const QImage whole = paintStretched(c.ratio, c.offset, c.opacity, false);
        const QImage banded = paintStretched(c.ratio, c.offset, c.opacity, true, &bands);
        EXPECT_GT(bands, 1) << c.ratio;
        EXPECT_EQ(whole, banded) << "ratio " << c.ratio << ", offset " << c.offset.x() << "," << c.offset.y();
    }
}

TEST(RasterBandsTest, PaintsAShortOrTurnedAreaInOneGo) {
    QImage image(QSize(100, 400), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    struct Case {
        QRectF area;
        qreal rotation;
        int bands;
    };
    const Case cases[] = {{QRectF(0, 0, 10, 64), 0, 1},   {QRectF(0, 0.5, 10, 64), 0, 2},
                          {QRectF(0, 0, 10, 65), 0, 2},   {QRectF(0, 0, 10, 300), 0, 5},
                          {QRectF(0, 0, 10, 300), 30, 1}, {QRectF(), 0, 1}};
    for (const Case& c : cases) {
        painter.save();
        painter.rotate(c.rotation);
        int calls = 0;
        RasterBands::paint(painter, c.area, [&] { ++calls; });
        EXPECT_EQ(calls, c.bands) << c.area.height() << " rotated " << c.rotation;
        EXPECT_EQ(RasterBands::count(painter, c.area), c.bands);
        painter.restore();
    }
}

} // namespace
