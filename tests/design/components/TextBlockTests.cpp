/*
 * Compares pictures of a text block pixel by pixel to show that the shaping it keeps survives a
 * change of the process's fonts. Each case draws a block once for reference, changes the fonts,
 * then draws a copy, the block itself and a newly laid out block. All three must equal the
 * reference, so the order matters: the reference is drawn before the fonts change.
 */
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"
#include "support/TestFonts.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

constexpr QSize kCanvas(360, 160);
const QPointF kOrigin(12, 9);

QImage blank() {
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage drawnBlock(const TarviloTextBlock& block) {
    QImage image = blank();
    QPainter painter(&image);
    block.draw(painter, kOrigin, Qt::black);
    return image;
}

/// Registering and dropping an application font resets the process's font caches.
void changeTheProcessFonts() {
    const int id = QFontDatabase::addApplicationFont(test::TestFonts::pageFont(1));
    ASSERT_GE(id, 0);
    // Dropping the font again leaves the same fonts to choose from, so a later difference in a
    // picture comes from lost shaping and not from another font being picked.
    QFontDatabase::removeApplicationFont(id);
}

} // namespace

TEST(TarviloTextBlockTest, DrawsItsKeptShapingAsAFreshLayoutDoesAlsoAfterTheProcessFontsChanged) {
    struct Case {
        const char* name;
        QString text;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction;
        bool wrap;
    };
    const Case cases[] = {
        {"wrapped and centred", QStringLiteral("Allah, tidak ada tuhan selain Dia, Yang Mahahidup lagi terus-"
                                               "menerus mengurus makhluk-Nya; tidak mengantuk dan tidak tidur."),
         Qt::AlignHCenter, Qt::LeftToRight, true},
        {"right to left with Latin inside",
         QStringLiteral("اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ (2:255) الْحَيُّ الْقَيُّومُ لَا تَأْخُذُهُ سِنَةٌ وَلَا نَوْمٌ"),
         Qt::AlignLeading, Qt::RightToLeft, true},
        {"one line to the trailing edge", QStringLiteral("Kemenag · Al-Baqarah 255"), Qt::AlignTrailing,
         Qt::LeftToRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarviloTextBlock block(c.text, TarviloTextStyle(TarviloTextStyle::body).format(), c.alignment,
                               c.direction);
        // Laid out 300 wide and drawn from x 12, the lines end by 312, inside the canvas of 360.
        block.layout(300, c.wrap);
        ASSERT_GT(block.lineCount(), 0);
        const QImage expected = drawnBlock(block);
        // Without this check two empty pictures would count as equal and the comparisons below
        // would prove nothing.
        ASSERT_NE(expected, blank());
        // A copy shares the shaped text; the fonts it was shaped in are looked up again after the change.
        const TarviloTextBlock copy = block;
        changeTheProcessFonts();
        EXPECT_EQ(drawnBlock(copy), expected);
        EXPECT_EQ(drawnBlock(block), expected);
        // This block is shaped after the change, which shows that the kept shaping and a new one
        // still agree.
        TarviloTextBlock fresh(c.text, TarviloTextStyle(TarviloTextStyle::body).format(), c.alignment,
                               c.direction);
        fresh.layout(300, c.wrap);
        EXPECT_EQ(drawnBlock(fresh), expected);
    }
}
