/*
 * Pins down how the width cache measures text, keeps widths and fonts within their limits, and
 * takes in widths handed over to it. The tests share one process-wide cache, so each clears it at
 * the start and again at the end; otherwise the counts would include entries of an earlier test. A
 * width is looked up by text and font name together. The tests of the limits use names without a
 * registered font, because they check which entries remain and not how wide they are.
 */
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::TestFonts;

namespace {

TEST(MushafTextWidthCacheTest, MeasuresTheUnitWidthOfTextInTheNamedFont) {
    std::vector<MushafPageFontRegistry::Registration> registrations;
    for (int page = 1; page <= 3; ++page) {
        const auto registration = MushafPageFontRegistry::registerFont(TestFonts::pageFont(page));
        ASSERT_TRUE(registration);
        registrations.push_back(*registration);
    }
    MushafTextWidthCache& cache = MushafTextWidthCache::shared();
    cache.clear();

    // Advances of U+FB51..U+FB54 in 1000 units per em: 250 x page, 500, 750, 1000.
    struct Case {
        int page;
        QString text;
        qreal width;
    };
    // A width is the sum of the advances divided by 1000. U+FB51 and U+FB52 on page 1 give (250 +
    // 500) / 1000 = 0.75; on page 2 the first glyph is 500 wide, so the same text gives 1.0.
    const Case cases[] = {
        {1, QStringLiteral(u"\uFB51\uFB52"), 0.75},
        {2, QStringLiteral(u"\uFB51\uFB52"), 1.0},
        {3, QStringLiteral(u"\uFB51"), 0.75},
        {1, QStringLiteral(u"\uFB53\uFB54\uFB51"), 2.0},
        {2, QString(), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QString name = TestFonts::pagePostScriptName(c.page);
        EXPECT_NEAR(cache.unitWidth(c.text, name), c.width, 1e-4);
        EXPECT_TRUE(cache.contains(c.text, name));
        EXPECT_NEAR(cache.unitWidth(c.text, name), c.width, 1e-4) << "served from the cache";
    }
    // Five different pairs of text and font make five entries: asking twice adds none, and the
    // empty text is held like the others although its width is 0.
    EXPECT_EQ(cache.count(), std::size(cases));
    EXPECT_EQ(cache.fontCount(), 0)
        << "the fonts need no shaping: their texts are laid out from their tables";

    // The widths go before the fonts are unregistered, so none of them outlives the font it came
    // from.
    cache.clear();
    for (const auto& registration : registrations) {
        MushafPageFontRegistry::unregisterFont(registration);
    }
}

TEST(MushafTextWidthCacheTest, WhenFullKeepsTheMostRecentlyUsedHalf) {
    MushafTextWidthCache& cache = MushafTextWidthCache::shared();
    cache.clear();
    const QString font = QStringLiteral("NoSuchFont-Regular");
    const auto text = [](std::size_t index) { return QString::number(index); };
    for (std::size_t index = 0; index < MushafTextWidthCache::capacity; ++index) {
        cache.unitWidth(text(index), font);
    }
    EXPECT_EQ(cache.count(), MushafTextWidthCache::capacity);
    // A hit has to renew the entry: text 0 was added first and would otherwise be among the first
    // to go.
    cache.unitWidth(text(0), font); // now the most recent

    // All 4096 places are taken, so this miss drops the older half before it adds its own width:
    // 2048 + 1 = 2049 remain.
    cache.unitWidth(QStringLiteral("new"), font);
    EXPECT_EQ(cache.count(), MushafTextWidthCache::capacity / 2 + 1);
    EXPECT_TRUE(cache.contains(QStringLiteral("new"), font));
    EXPECT_TRUE(cache.contains(text(0), font));
    // Texts 1..4095 were last used in order: the 2047 latest of them stay with text 0.
    EXPECT_TRUE(cache.contains(text(2049), font));
    EXPECT_FALSE(cache.contains(text(2048), font));
    EXPECT_FALSE(cache.contains(text(1), font));
    cache.clear();
}

TEST(MushafTextWidthCacheTest, ASeventeenthFontEmptiesTheFontsFirst) {
    MushafTextWidthCache& cache = MushafTextWidthCache::shared();
    cache.clear();
    for (int index = 1; index <= MushafTextWidthCache::fontCapacity; ++index) {
        cache.unitWidth(QStringLiteral("x"), QStringLiteral("Missing%1").arg(index));
    }
    EXPECT_EQ(cache.fontCount(), MushafTextWidthCache::fontCapacity);
    cache.unitWidth(QStringLiteral("x"), QStringLiteral("Missing1"));
    EXPECT_EQ(cache.fontCount(), MushafTextWidthCache::fontCapacity) << "a known font is reused";
    // With 16 fonts held, one more name drops them all before it is added, so the count falls to
    // 1.
    cache.unitWidth(QStringLiteral("x"), QStringLiteral("Missing17"));
    EXPECT_EQ(cache.fontCount(), 1);
    EXPECT_GT(cache.unitWidth(QStringLiteral("x"), QStringLiteral("Missing17")), 0)
        << "an unknown name measures with a substitute";
    cache.clear();
}

TEST(MushafTextWidthCacheTest, AdoptedWidthsWaitUntilAWidthIsMissed) {
    MushafTextWidthCache& cache = MushafTextWidthCache::shared();
    cache.clear();
    const QString font = QStringLiteral("NoSuchFont-Regular");
    const qreal measured = cache.unitWidth(QStringLiteral("held"), font);
    // Widths no measurement gives: a served one came from a batch handed over.
    const auto batch = [&font](int first, int count) {
        std::vector<MushafTextWidthCache::Width> widths;
        for (int index = first; index < first + count; ++index) {
            widths.push_back({font, QString::number(index), 1000.0 + index});
        }
        return widths;
    };
    // This text has already been measured, so the 7.0 handed over must lose against the width
    // held.
    cache.adopt({{font, QStringLiteral("held"), 7.0}});
    cache.adopt(batch(0, 10));
    // Text 3 is not held, and this miss takes in the waiting batch. Its 1000 + 3 is stored rather
    // than measured, so it can be compared exactly.
    EXPECT_EQ(cache.unitWidth(QStringLiteral("3"), font), 1003.0);
    EXPECT_EQ(cache.unitWidth(QStringLiteral("held"), font), measured) << "a width held stays as it is";
    EXPECT_EQ(cache.count(), 11u);

    // Whatever waits, the cache holds at most `capacity` widths, the batches handed over first going first.
    cache.clear();
    // Three batches of 2048 bring 6144 widths for 4096 places, so the whole first batch goes: even
    // its last text, 102047, is gone, while 200000, the first of the second batch, stays. No width
    // is asked for in between, so contains and count must reckon with batches that still wait.
    const int half = static_cast<int>(MushafTextWidthCache::capacity / 2);
    for (const int first : {100000, 200000, 300000}) {
        cache.adopt(batch(first, half));
    }
    EXPECT_FALSE(cache.contains(QString::number(100000 + half - 1), font));
    EXPECT_TRUE(cache.contains(QString::number(200000), font));
    EXPECT_TRUE(cache.contains(QString::number(300000 + half - 1), font));
    EXPECT_EQ(cache.count(), MushafTextWidthCache::capacity);
    cache.clear();
}

} // namespace
