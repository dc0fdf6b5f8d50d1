#include "platform/FontRegistrar.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "support/RenderOutput.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::TestFonts;

namespace {

class MushafGlyphRunCacheTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FontRegistrar::shared().registerFile(TestFonts::pageFont(1))); }
    void TearDown() override { FontRegistrar::shared().unregisterFile(TestFonts::pageFont(1)); }

    /// The ink of `text` drawn in page font 1 at `size` with its baseline at y = 100, at a device scale of 4.
    static QRectF ink(MushafGlyphRunCache& cache, const QString& text, qreal size) {
        QImage image(QSize(400, 160) * 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(4, 4);
        cache.draw(painter, TestFonts::pagePostScriptName(1), text, size, QPointF(10, 100), Qt::black);
        painter.end();
        const QRect bounds = test::inkBounds(image, Qt::white);
        return bounds.isEmpty() ? QRectF() : QRectF(bounds.topLeft(), bounds.size() + QSize(1, 1));
    }
};

TEST_F(MushafGlyphRunCacheTest, DrawsAtTheExactFractionalSizeAndShapesOnce) {
    MushafGlyphRunCache cache(2);
    // U+FB54 is a rectangle one em wide and 0.4 em tall standing on the baseline.
    for (const qreal size : {50.0, 25.5}) {
        SCOPED_TRACE(size);
        const QRectF bounds = ink(cache, QString(QChar(0xFB54)), size);
        EXPECT_NEAR(bounds.width() / 4, size, 0.3) << "never a rounded pixel size";
        EXPECT_NEAR(bounds.height() / 4, 0.4 * size, 0.3);
        EXPECT_NEAR(bounds.bottom() / 4, 100, 0.5);
        EXPECT_NEAR(bounds.left() / 4, 10, 0.5);
    }
    EXPECT_EQ(cache.count(), 1u);
    const MushafGlyphRunCache::UnitMetrics metrics = cache.unitMetrics(TestFonts::pagePostScriptName(1));
    EXPECT_NEAR(metrics.ascent, 0.8, 0.01);
    EXPECT_NEAR(metrics.descent, 0.2, 0.01);
    ink(cache, QString(QChar(0xFB51)), 10);
    ink(cache, QString(QChar(0xFB52)), 10);
    EXPECT_EQ(cache.count(), 2u) << "the least recently used text goes beyond the capacity";
}

TEST_F(MushafGlyphRunCacheTest, AGlyphTheFontLacksIsItsOwnMissingGlyph) {
    MushafGlyphRunCache cache(8);
    // The page font's missing glyph is a rectangle from 0.05 to 0.45 em wide and 0.7 em tall.
    const QRectF bounds = ink(cache, QString(QChar(0x0628)), 100);
    EXPECT_NEAR(bounds.left() / 4, 15, 0.5);
    EXPECT_NEAR(bounds.width() / 4, 40, 0.5);
    EXPECT_NEAR(bounds.height() / 4, 70, 0.5);
}

TEST(MushafGlyphRunCacheRegistryTest, AnUnregisteredFontLeavesNothingBehindForTheNextOne) {
    // Page 3's font is drawn through the shared caches, then unregistered; page 2's font, registered next,
    // must be measured with its own metrics, not with a face of the font that went.
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(TestFonts::pageFont(3), folder.filePath(QStringLiteral("p3.ttf"))));
    MushafPageFontRegistry registry(std::make_shared<DirectoryMushafPageFontProvider>(folder.path()), 1, {});
    const std::optional<QString> name = registry.fontName(3);
    ASSERT_TRUE(name);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    MushafGlyphRunCache::shared().draw(painter, *name, QStringLiteral(u"\uFB51\uFB52"), 30, QPointF(10, 50),
                                       Qt::black);
    painter.end();
    EXPECT_NEAR(MushafTextWidthCache::shared().unitWidth(QStringLiteral(u"\uFB51"), *name), 0.75, 1e-4);
    registry.unregisterAll();

    ASSERT_TRUE(FontRegistrar::shared().registerFile(TestFonts::pageFont(2)));
    EXPECT_NEAR(MushafTextWidthCache::shared().unitWidth(QStringLiteral(u"\uFB51\uFB52"),
                                                         TestFonts::pagePostScriptName(2)),
                1.0, 1e-4);
    FontRegistrar::shared().unregisterFile(TestFonts::pageFont(2));
}

} // namespace
