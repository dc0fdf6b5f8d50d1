/*
 * Draws icons into small transparent images and judges them by their pixels: which colours appear,
 * and where the ink lies from side to side. Comparing whole images shows whether name, colour and
 * direction each have an effect. Unknown names must report false and leave the image untouched.
 */
#include "design/components/TarviloSymbol.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// `name` drawn into a transparent 24 × 24 image, whole.
QImage drawnSymbol(const QString& name, const QColor& color,
                   Qt::LayoutDirection direction = Qt::LeftToRight) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it has to be cleared before its pixels can be taken
    // as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    EXPECT_TRUE(TarviloSymbol::paint(painter, name, QRectF(0, 0, 24, 24), color, direction)) << name.toStdString();
    return image;
}

/// The colours of the fully inked pixels.
QList<QRgb> inkColours(const QImage& image) {
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Partly covered edge pixels are left out, because premultiplied storage rounds their
            // colour. A one-colour icon therefore yields exactly one entry.
            if (qAlpha(pixel) == 255 && !colours.contains(pixel)) {
                colours.append(pixel);
            }
        }
    }
    return colours;
}

/// The horizontal centre of the ink, weighted by its opacity.
qreal inkCentreX(const QImage& image) {
    qreal weighted = 0;
    qreal total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // Uses pixel centres, so mirroring a 24-pixel image maps x to 24 - x exactly: column 3
            // has its centre at 3.5, and its mirror, column 20, at 20.5.
            weighted += alpha * (x + 0.5);
            total += alpha;
        }
    }
    // An image without ink has no centre; -1 lies outside the image and avoids dividing by zero.
    return total > 0 ? weighted / total : -1;
}

TEST(TarviloSymbolTest, DrawsEachIconInTheColourAndDirectionAskedForEveryTime) {
    // Drawn repeatedly, an icon keeps following its name, colour and direction.
    for (int round = 0; round < 2; ++round) {
        const QImage red = drawnSymbol(QStringLiteral("plus"), Qt::red);
        const QImage blue = drawnSymbol(QStringLiteral("plus"), Qt::blue);
        EXPECT_EQ(inkColours(red), QList<QRgb>{qRgb(255, 0, 0)});
        EXPECT_EQ(inkColours(blue), QList<QRgb>{qRgb(0, 0, 255)});
        EXPECT_NE(drawnSymbol(QStringLiteral("minus"), Qt::red), red);

        const QImage forward = drawnSymbol(QStringLiteral("chevron.backward"), Qt::black);
        const QImage mirrored = drawnSymbol(QStringLiteral("chevron.backward"), Qt::black, Qt::RightToLeft);
        // The chevron's ink leans to the side it points to; mirrored, it leans as far to the other.
        EXPECT_NE(mirrored, forward);
        // The ink must be off centre to begin with, or the mirror check below would hold for an
        // icon that was not mirrored.
        EXPECT_GT(std::abs(inkCentreX(forward) - 12), 0.3);
        EXPECT_NEAR(inkCentreX(mirrored), 24 - inkCentreX(forward), 0.1);
        // A name with a fixed side is not mirrored; only the one that speaks of backward follows
        // the layout direction.
        EXPECT_EQ(drawnSymbol(QStringLiteral("chevron.right"), Qt::black, Qt::RightToLeft),
                  drawnSymbol(QStringLiteral("chevron.right"), Qt::black));
    }
}

TEST(TarviloSymbolTest, DrawsNothingForAnUnknownName) {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A name that is merely absent, one shaped like a relative path to an existing icon, and an
    // empty one are refused alike.
    for (const QString& name : {QStringLiteral("no-such-icon"), QStringLiteral("../icons/plus"), QString()}) {
        EXPECT_FALSE(TarviloSymbol::paint(painter, name, QRectF(0, 0, 24, 24), Qt::red)) << name.toStdString();
    }
    painter.end();
    EXPECT_TRUE(inkColours(image).isEmpty());
}

} // namespace
