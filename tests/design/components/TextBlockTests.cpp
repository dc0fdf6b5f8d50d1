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

QImage drawn(const TarviloTextBlock& block) {
    QImage image = blank();
    QPainter painter(&image);
    block.draw(painter, kOrigin, Qt::black);
    return image;
}

/// What the block's own layout draws in the same pen.
QImage drawnByLayout(const TarviloTextBlock& block) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setPen(Qt::black);
    block.textLayout()->draw(&painter, kOrigin);
    return image;
}

/// Registering and dropping an application font resets the process's font caches.
void changeTheProcessFonts() {
    const int id = QFontDatabase::addApplicationFont(test::TestFonts::pageFont(1));
    ASSERT_GE(id, 0);
    QFontDatabase::removeApplicationFont(id);
}

} // namespace

TEST(TarviloTextBlockTest, DrawsWhatItsLayoutDrawsAlsoAfterTheProcessFontsChanged) {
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
        block.layout(300, c.wrap);
        ASSERT_GT(block.lineCount(), 0);
        const QImage expected = drawnByLayout(block);
        ASSERT_NE(expected, blank());
        EXPECT_EQ(drawn(block), expected);
        // A copy shares what was drawn; the fonts it was drawn in stay what they were.
        const TarviloTextBlock copy = block;
        changeTheProcessFonts();
        EXPECT_EQ(drawn(copy), drawnByLayout(copy));
        EXPECT_EQ(drawn(block), expected);
    }
}
