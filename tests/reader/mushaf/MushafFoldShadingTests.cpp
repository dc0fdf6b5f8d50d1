/*
 * Checks that shading a page's fold through MushafFoldShading gives exactly the pixels of a
 * clipped gradient fill, and that a picture is reused where the device pixels line up. shadedPage
 * paints the same striped page by either route, so whole images can be compared. picturesDrawn is
 * a running count shared by the tests, so they compare its value before and after a paint instead
 * of expecting a fixed total.
 */
#include "reader/mushaf/MushafFoldShading.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const QRectF sheet(3.3, 4.7, 180.2, 600.9);
constexpr qreal radius = 7.5;
// Overhangs the sheet at top and bottom (2.2 to 642.5 against 4.7 to 605.6) and reaches x = 181.1,
// past 176 where the sheet's right corners begin to round, so the rounded clip affects the result.
const QRectF fold(120.4, 2.2, 60.7, 640.3);
const QColor shade(20, 10, 0, 140);

/// A patterned page at `ratio`, moved by `offset`, with its fold shaded by MushafFoldShading or by the plain
/// gradient fill it stands for.
QImage shadedPage(qreal ratio, QPointF offset, bool atRight, bool plain) {
    QImage image(QSize(400, 1000), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    // Coloured stripes with gaps between them make the shading blend over both opaque and
    // transparent pixels.
    for (int stripe = 0; stripe < 40; ++stripe) {
        painter.fillRect(QRectF(0, stripe * 24.3, 250, 12.1), QColor::fromHsv(stripe * 9, 200, 220));
    }
    if (plain) {
        // Both ends have the same y, so the colour changes along x alone: with atRight it is
        // strongest at x = 181.1 and gone at 120.4.
        QLinearGradient gradient(atRight ? fold.topRight() : fold.topLeft(),
                                 atRight ? fold.topLeft() : fold.topRight());
        gradient.setColorAt(0, shade);
        gradient.setColorAt(1, QColor(20, 10, 0, 0));
        QPainterPath rounded;
        rounded.addRoundedRect(sheet, radius, radius);
        painter.setClipPath(rounded);
        painter.fillRect(fold, gradient);
    } else {
        MushafFoldShading::paint(painter, fold, atRight, shade, sheet, radius);
    }
    return image;
}

TEST(MushafFoldShadingTest, ShadesPixelForPixelAsTheGradientFill) {
    struct Case {
        qreal ratio;
        QPointF offset;
        bool atRight;
    };
    const Case cases[] = {{1, {0, 0}, false},       {1, {0.4, 0.7}, true},    {1.25, {0.3, 0.55}, false},
                          {1.5, {0, 0.33}, true},   {2, {0.25, 0.75}, false}, {2, {17, 3}, true},
                          {1.25, {0.3, 0.55}, true}};
    for (const Case& c : cases) {
        const QImage expected = shadedPage(c.ratio, c.offset, c.atRight, true);
        EXPECT_EQ(shadedPage(c.ratio, c.offset, c.atRight, false), expected)
            << "ratio " << c.ratio << " at " << c.offset.x() << "," << c.offset.y();
        // A second page at the same place copies the same picture, to the same pixels.
        const int drawn = MushafFoldShading::picturesDrawn();
        EXPECT_EQ(shadedPage(c.ratio, c.offset, c.atRight, false), expected) << "ratio " << c.ratio;
        EXPECT_EQ(MushafFoldShading::picturesDrawn(), drawn) << "ratio " << c.ratio;
    }
}

TEST(MushafFoldShadingTest, APageElsewhereOnTheDeviceGetsAPictureOfItsOwnAndAClippedPainterTheFill) {
    // Leaves the picture for this ratio and offset behind, so the first case finds it whichever
    // tests ran before.
    shadedPage(1.25, {0.3, 0.55}, false, false);
    struct Case {
        const char* name;
        QPointF offset;
        bool clipped;
        int newPictures;
    };
    // At ratio 1.25 an offset of 0.3 is 0.375 device pixels and 8.3 is 10.375: the same fraction,
    // so the picture is reused. 0.5 gives 0.625, another fraction, which needs a new picture.
    const Case cases[] = {
        {"same place", {0.3, 0.55}, false, 0},
        {"whole pixels further", {8.3, 0.55}, false, 0},
        {"a fraction further", {0.5, 0.55}, false, 1},
        {"clipped by the caller", {0.3, 0.55}, true, 0},
    };
    for (const Case& c : cases) {
        const int drawn = MushafFoldShading::picturesDrawn();
        QImage image(QSize(400, 1000), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        image.setDevicePixelRatio(1.25);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(c.offset);
        if (c.clipped) {
            painter.setClipRect(QRectF(0, 0, 150, 300));
        }
        MushafFoldShading::paint(painter, fold, false, shade, sheet, radius);
        EXPECT_EQ(MushafFoldShading::picturesDrawn() - drawn, c.newPictures) << c.name;
    }
}

} // namespace
