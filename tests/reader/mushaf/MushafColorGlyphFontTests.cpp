/*
 * Tests the drawing of words from colour fonts, whose glyphs are stacks of outlines with a palette
 * entry each. A font is registered with the process, opened by its PostScript name and asked for a
 * word's shape, which has one path per palette entry at a fixed size. A word view scales that
 * shape, places it in a line and fills the paths; a raster cache can draw the same view from a
 * stored image. One cache bounds the open fonts by number, the other the images by bytes.
 */
#include "reader/mushaf/MushafColorGlyphCache.h"
#include "reader/mushaf/MushafColorGlyphFont.h"
#include "reader/mushaf/MushafColorGlyphRasterCache.h"
#include "reader/mushaf/MushafColorGlyphWordView.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "support/RenderOutput.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::TestFonts;

namespace {

/// Registers fonts with the process for one test and drops them again.
class RegisteredFonts {
public:
    // Needed because declaring the deleted copy constructor removes the implicit default one.
    RegisteredFonts() = default;
    // A copy would hold the same registrations and drop them a second time.
    RegisteredFonts(const RegisteredFonts&) = delete;
    RegisteredFonts& operator=(const RegisteredFonts&) = delete;
    ~RegisteredFonts() {
        for (const auto& registration : registrations_) {
            MushafPageFontRegistry::unregisterFont(registration);
        }
    }
    bool add(const QString& path) {
        const auto registration = MushafPageFontRegistry::registerFont(path);
        // A font that fails to register leaves nothing to drop later; the caller learns of it from
        // the result.
        if (registration) {
            registrations_.push_back(*registration);
        }
        return registration.has_value();
    }

private:
    std::vector<MushafPageFontRegistry::Registration> registrations_;
};

/// Qt lays glyphs out in 1/64 pixel steps and may drop one step per glyph.
constexpr qreal kLayoutTolerance = 0.05;

::testing::AssertionResult near(const QRectF& actual, const QRectF& expected) {
    const QPointF corner = actual.topLeft() - expected.topLeft();
    // This is the offset between the bottom right corners. Together with the top left one it
    // covers both position and extent.
    const QPointF size = actual.bottomRight() - expected.bottomRight();
    // The words measured here have up to three glyphs; three lost steps of 1/64 make about 0.047,
    // just inside 0.05.
    if (std::abs(corner.x()) <= kLayoutTolerance && std::abs(corner.y()) <= kLayoutTolerance &&
        std::abs(size.x()) <= kLayoutTolerance && std::abs(size.y()) <= kLayoutTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.width()
                                         << " x " << actual.height() << ")";
}

std::vector<int> paletteIndices(const MushafColorGlyphWordShape& shape) {
    std::vector<int> indices;
    for (const auto& layer : shape.layers) {
        indices.push_back(layer.paletteIndex);
    }
    return indices;
}

/// The first fixture colour font, registered and opened.
class MushafColorGlyphTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp() keeps the test body from running, so the tests can use font
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(fonts.add(TestFonts::colourFont(1)));
        font = MushafColorGlyphFont::open(TestFonts::colourPostScriptName(1));
        ASSERT_NE(font, nullptr);
    }

    // fonts stands before font so that the fixture lets go of the open font before its
    // registration is dropped.
    RegisteredFonts fonts;
    std::shared_ptr<MushafColorGlyphFont> font;
};

TEST_F(MushafColorGlyphTest, AFontOpensOnlyWhenRegisteredWithColourTables) {
    // The plain page font is registered so that its refusal below comes from the missing colour
    // tables, not from an unknown name.
    ASSERT_TRUE(fonts.add(TestFonts::pageFont(1)));
    EXPECT_EQ(font->name(), TestFonts::colourPostScriptName(1));
    EXPECT_EQ(font->tables().paletteCount(), 5);
    ASSERT_TRUE(font->tables().layers(2));
    EXPECT_EQ(font->tables().layers(2)->size(), 4u);
    EXPECT_NEAR(font->unitAscent(), 0.8, 1e-3);
    EXPECT_NEAR(font->unitDescent(), 0.2, 1e-3);

    EXPECT_EQ(MushafColorGlyphFont::open(TestFonts::pagePostScriptName(1)), nullptr) << "no colour tables";
    EXPECT_EQ(MushafColorGlyphFont::open(TestFonts::colourPostScriptName(2)), nullptr) << "not registered";
    EXPECT_EQ(MushafColorGlyphFont::open(QStringLiteral("NoSuchFont-Regular")), nullptr);
    EXPECT_EQ(MushafColorGlyphFont::open(QString()), nullptr);
}

TEST_F(MushafColorGlyphTest, ShapesAWordOnceIntoOneOutlinePerPaletteEntry) {
    // Two layered glyphs (entries 0, 1, 2, 1 each, 400 units wide): every entry's outlines merge into one
    // path, in the order the entries were first used; y grows downwards from the baseline.
    const QString twice = QStringLiteral(u"\uFB51\uFB51");
    const MushafColorGlyphWordShape& shape = font->shape(twice);
    // Two advances of 400 units make 80, which is size 100 with 1000 units to the em. Views scale
    // from that size.
    EXPECT_NEAR(shape.width, 80, kLayoutTolerance);
    EXPECT_EQ(paletteIndices(shape), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(near(shape.layers[0].path.boundingRect(), QRectF(0, -70, 50, 70)));
    // Entry 1 has two outlines per glyph, at x 10 to 20 and 30 to 40. The second glyph repeats
    // them 40 further right, so the merged path runs from 10 to 80.
    EXPECT_TRUE(near(shape.layers[1].path.boundingRect(), QRectF(10, -50, 70, 50)));
    EXPECT_TRUE(near(shape.layers[2].path.boundingRect(), QRectF(20, -30, 50, 30)));
    // With the odd-even rule, overlapping outlines in a merged path would cut holes into each
    // other.
    EXPECT_EQ(shape.layers[1].path.fillRule(), Qt::WindingFill);
    EXPECT_EQ(&font->shape(twice), &shape) << "the second request is served from the stored shape";
    EXPECT_EQ(font->shapedWordCount(), 1u);

    // Right to left: the plain glyph (no colour record) and the foreground-layered glyph share the
    // foreground path; the glyph without an outline adds nothing but its advance.
    const MushafColorGlyphWordShape& mixed = font->shape(QStringLiteral(u"\uFB53\uFB52\uFB54"));
    EXPECT_NEAR(mixed.width, 65, kLayoutTolerance);
    EXPECT_EQ(paletteIndices(mixed), (std::vector<int>{MushafColorGlyphTables::foregroundIndex}));
    // The glyph without an outline is last in the text and so leftmost; its advance of 15 moves
    // the ink to x 15, and 15 + 50 is the width of 65.
    EXPECT_TRUE(near(mixed.layers[0].path.boundingRect(), QRectF(15, -60, 50, 60)));

    const MushafColorGlyphWordShape& blank = font->shape(QStringLiteral(u"\uFB54"));
    EXPECT_NEAR(blank.width, 15, kLayoutTolerance);
    EXPECT_TRUE(blank.layers.empty());
}

TEST(MushafColorGlyphFontTest, ShapesTheSystemColourQuranFont) {
    const QString path = TestFonts::amiriQuranColored();
    if (!QFile::exists(path)) {
        GTEST_SKIP() << "fonts-hosny-amiri is not installed (" << path.toStdString() << ")";
    }
    RegisteredFonts fonts;
    ASSERT_TRUE(fonts.add(path));
    const auto font = MushafColorGlyphFont::open(QStringLiteral("AmiriQuranColored-Regular"));
    ASSERT_NE(font, nullptr);
    const MushafColorGlyphWordShape& shape = font->shape(QStringLiteral(u"بِسْمِ ٱللَّهِ"));
    EXPECT_GT(shape.width, 0);
    const std::vector<int> indices = paletteIndices(shape);
    EXPECT_NE(std::ranges::find(indices, MushafColorGlyphTables::foregroundIndex), indices.end())
        << "letters in the ink";
    // Palette entries number below the foreground index, so a smaller index means a colour from
    // the palette.
    EXPECT_NE(std::ranges::find_if(indices,
                                   [](int index) { return index < MushafColorGlyphTables::foregroundIndex; }),
              indices.end())
        << "marks in palette colours";
}

TEST_F(MushafColorGlyphTest, TheFontCacheKeepsTheMostRecentlyUsedFontsAndRetriesFailures) {
    // A capacity of 0 is raised to 1, so there is room for the font just opened.
    EXPECT_EQ(MushafColorGlyphCache(0).capacity(), 1);
    EXPECT_EQ(MushafColorGlyphCache::shared().capacity(), 8);

    ASSERT_TRUE(fonts.add(TestFonts::colourFont(2)));
    const QString first = TestFonts::colourPostScriptName(1);
    const QString second = TestFonts::colourPostScriptName(2);
    const QString third = TestFonts::colourPostScriptName(3);

    MushafColorGlyphCache cache(2);
    // Font 3 is not registered yet. The same cache must be able to open it once it has been
    // registered further down.
    EXPECT_EQ(cache.font(third), nullptr);
    EXPECT_TRUE(cache.recent().empty()) << "a failure is not remembered";

    const auto opened = cache.font(first);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(cache.font(second), nullptr);
    EXPECT_EQ(cache.font(first), opened);
    // The list runs from the least to the most recently used: asking for first again moved it
    // behind second, which makes second the next to go.
    EXPECT_EQ(cache.recent(), (std::vector<QString>{second, first}));

    ASSERT_TRUE(fonts.add(TestFonts::colourFont(3)));
    ASSERT_NE(cache.font(third), nullptr);
    EXPECT_EQ(cache.recent(), (std::vector<QString>{first, third})) << "the least recently used went";
    EXPECT_EQ(cache.font(first), opened);
}

TEST_F(MushafColorGlyphTest, AWordViewFillsEachLayerWithItsPaletteColourCentredInTheLine) {

    const QColor ink(0, 0, 128);
    // Size 50, line height 60 and palette 3, then the text colour and no override.
    MushafColorGlyphWordView view{
        font->shape(QStringLiteral(u"\uFB51")), font, 50, 60, 3, ink, std::nullopt, QString()};
    const auto colour = [&](int entry) {
        const MushafColorGlyphTables::RGBA c = *font->tables().color(3, entry);
        return QColor(c.red, c.green, c.blue, c.alpha);
    };
    // Entry 0 is the text colour; layers come in order of first use: entries 0, 1, 2.
    EXPECT_EQ(view.layerColors(), (std::vector<QColor>{ink, colour(1), colour(2)}));
    EXPECT_EQ(view.viewSize(), QSizeF(view.shape.width / 2, 60)) << "half the shape's width at size 50";
    // The ascent of 40 and descent of 10 fill 50 of the line's 60, leaving 5 above: 5 + 40 puts
    // the baseline at 45.
    EXPECT_NEAR(view.baseline(), 30 + (0.8 - 0.2) * 50 / 2, 1e-3);

    // The view is captured by reference, so a later call draws it with the override set by then.
    const auto render = [&view] {
        QImage image(20, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.fill(painter, QPointF(0, 0));
        painter.end();
        return image;
    };
    const auto sameColour = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) <= 2 &&
               std::abs(actual.green() - expected.green()) <= 2 &&
               std::abs(actual.blue() - expected.blue()) <= 2;
    };
    // Source-over blending: the top colour weighted by its alpha, the rest from below. An opaque
    // top comes back unchanged.
    const auto over = [](QColor top, QColor bottom) {
        const double a = top.alphaF();
        return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a),
                                top.greenF() * a + bottom.greenF() * (1 - a),
                                top.blueF() * a + bottom.blueF() * (1 - a));
    };

    // Layers at size 50 with the baseline at 45: la x 0..5 up to y 10, lb x 5..10 up to 20, lc x 10..15 up
    // to 30, ld x 15..20 up to 35.
    const QImage image = render();
    test::writeRender(image.scaled(200, 600), QStringLiteral("colour-glyph-word"));
    EXPECT_TRUE(sameColour(image.pixelColor(2, 30), ink));
    EXPECT_TRUE(sameColour(image.pixelColor(7, 30), colour(1)));
    EXPECT_TRUE(sameColour(image.pixelColor(12, 40), over(colour(2), Qt::white)));
    EXPECT_TRUE(sameColour(image.pixelColor(17, 40), colour(1)));
    EXPECT_TRUE(sameColour(image.pixelColor(2, 6), Qt::white)) << "above the tallest layer";
    // x 17 lies in the fourth outline, which reaches up to y 35, so y 30 is still background.
    EXPECT_TRUE(sameColour(image.pixelColor(17, 30), Qt::white));
    EXPECT_TRUE(sameColour(image.pixelColor(7, 50), Qt::white)) << "below the baseline";

    view.override = QColor(200, 0, 0);
    EXPECT_EQ(view.layerColors(), std::vector<QColor>(3, QColor(200, 0, 0)));
    const QImage overridden = render();
    EXPECT_TRUE(sameColour(overridden.pixelColor(2, 30), QColor(200, 0, 0)));
    // The override shows unblended here, so it replaces the entry's alpha along with its colour.
    EXPECT_TRUE(sameColour(overridden.pixelColor(12, 40), QColor(200, 0, 0)));
}

/// The largest difference of any channel between two images of one size.
int largestDifference(const QImage& left, const QImage& right) {
    int largest = 0;
    // width() and height() count device pixels, so an image with a pixel ratio of 2 is compared in
    // full.
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb a = left.pixel(x, y);
            const QRgb b = right.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    return largest;
}

TEST_F(MushafColorGlyphTest, TheRasterCacheDrawsWhatTheFillsDrawFromOneImagePerWordAndScale) {
    const QString text = QStringLiteral(u"\uFB53\uFB51\uFB52");
    const MushafColorGlyphWordView view{font->shape(text), font, 23, 38, 0, Qt::black, std::nullopt, text};

    struct Case {
        const char* name;
        QTransform transform;
        qreal devicePixelRatio;
        QPointF topLeft;
        // True when the cache must keep an image, as for moves and even scaling. Rotation and
        // uneven scaling must leave the cache empty and still draw the word.
        bool cached;
    };
    // The scaled case puts the corner on whole pixels, 2.75 * 2 + 1.5 = 7 and 1 * 2 + 2 = 4; the
    // device case lands between pixels, at 7 and 4.5.
    const Case cases[] = {
        {"whole pixels", QTransform(), 1, QPointF(4, 3), true},
        {"a fraction of a pixel", QTransform(), 1, QPointF(4.25, 3.5), true},
        {"scaled and moved", QTransform::fromTranslate(1.5, 2).scale(2, 2), 1, QPointF(2.75, 1), true},
        {"a device of twice the pixels", QTransform(), 2, QPointF(3.5, 2.25), true},
        {"rotated", QTransform().rotate(3), 1, QPointF(6, 1), false},
        {"stretched", QTransform::fromScale(2, 1), 1, QPointF(1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MushafColorGlyphRasterCache cache(1024 * 1024);
        const auto render = [&](bool throughCache) {
            QImage image(QSize(90, 90) * c.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.devicePixelRatio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setTransform(c.transform);
            if (throughCache) {
                cache.paint(view, painter, c.topLeft);
            } else {
                view.fill(painter, c.topLeft);
            }
            return image;
        };
        const QImage filled = render(false);
        const QImage first = render(true);
        EXPECT_EQ(cache.count(), c.cached ? 1u : 0u);
        const QImage again = render(true);
        EXPECT_EQ(cache.count(), c.cached ? 1u : 0u) << "the second drawing reuses the image";
        // Going through an image may round a channel differently by a level or two; drawing from
        // the cache again must match exactly.
        EXPECT_LE(largestDifference(first, filled), 2);
        EXPECT_EQ(largestDifference(again, first), 0);
        // Without this, the comparisons above would also pass on blank images.
        EXPECT_NE(test::inkBounds(filled, Qt::white), QRect()) << "the word was drawn at all";
    }
}

TEST_F(MushafColorGlyphTest, TheRasterCacheDropsTheLeastRecentlyDrawnImagesBeyondItsCapacity) {
    const QString text = QStringLiteral(u"\uFB51");
    MushafColorGlyphWordView view{font->shape(text), font, 40, 50, 0, Qt::black, std::nullopt, text};

    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // A first cache with ample room measures what one image at size 40 costs; the limit of the
    // next one is built from it.
    MushafColorGlyphRasterCache measure(1024 * 1024);
    measure.paint(view, painter, QPointF(0, 0));
    const qint64 one = measure.costBytes();
    ASSERT_GT(one, 0);

    // Room for four and a half images. The five sizes below are all 40 or larger, so five images
    // cannot fit and some must go.
    MushafColorGlyphRasterCache cache(one * 4 + one / 2);
    for (const qreal size : {40.0, 40.5, 41.0, 41.5, 42.0}) {
        // A new size needs no new shape, since the view scales the one it has, but it does need
        // another image.
        view.size = size;
        cache.paint(view, painter, QPointF(0, 0));
        EXPECT_LE(cache.costBytes(), cache.capacityBytes());
    }
    EXPECT_LT(cache.count(), 5u);
    view.override = QColor(Qt::red);
    cache.paint(view, painter, QPointF(0, 0));
    EXPECT_LE(cache.costBytes(), cache.capacityBytes()) << "a colour change is another image";
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.costBytes(), 0);
}

} // namespace
