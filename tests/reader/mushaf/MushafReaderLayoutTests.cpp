/*
 * Pins down how a reader's display mode, page number, window size and page count become an
 * arrangement of one or two pages and a drawing scale. Rows of inputs go through the layout's
 * constructor, and its static helpers are then checked alone with the same page size, 480 by 704
 * at scale 1. Separate tests cover the pairing of pages into spreads and the text form of the
 * display mode. The tests share no state, so they can run in any order.
 */
#include "reader/mushaf/MushafReaderLayout.h"

#include <QJsonValue>
#include <QSet>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

using namespace tarvilo;

namespace {

using Mode = PageDisplayMode;

// Takes the left page as an optional so that table rows can pass a plain number, which the
// spread's own constructor refuses; `std::nullopt` means the right page stands alone.
MushafArrangement spread(qint64 right, std::optional<qint64> left) {
    return MushafArrangement::spread(MushafSpread(right, left));
}

// The fit is the smaller of width / (480 × columns) and height / 704, but at least 0.3. For two
// pages in 300 by 800 that is min(300 / 960, 800 / 704) = 0.3125, while 96 by 70.4 gives 0.1 and
// is raised to 0.3. An empty or NaN size gives 1 instead of the floor, and automatic mode then
// shows a single page.
TEST(MushafReaderLayoutTest, ChoosesSpreadOrSinglePageAndItsScale) {
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    struct Case {
        const char* name;
        Mode mode;
        qint64 page;
        QSizeF available;
        qreal fontScale;
        qint64 pageCount;
        MushafArrangement arrangement;
        qreal fitScale;
    };
    const Case cases[] = {
        {"automatic at exactly 15/11", Mode::automatic, 5, {960, 704}, 1, 604, spread(5, 6), 1},
        {"automatic just below 15/11",
         Mode::automatic,
         5,
         {959, 704},
         1,
         604,
         MushafArrangement::single(5),
         1},
        {"automatic just above 15/11", Mode::automatic, 6, {1500, 1100}, 1, 604, spread(5, 6), 1500.0 / 960},
        {"automatic, wide but short", Mode::automatic, 6, {2000, 352}, 1, 604, spread(5, 6), 0.5},
        {"automatic, no height", Mode::automatic, 5, {960, 0}, 1, 604, MushafArrangement::single(5), 1},
        {"automatic, not a number", Mode::automatic, 5, {nan, 704}, 1, 604, MushafArrangement::single(5), 1},
        {"single on a wide window", Mode::single, 6, {2000, 704}, 1, 604, MushafArrangement::single(6), 1},
        {"single on a tall window", Mode::single, 6, {240, 2000}, 1, 604, MushafArrangement::single(6), 0.5},
        {"double on a narrow window", Mode::double_, 7, {300, 800}, 1, 604, spread(7, 8), 0.3125},
        {"double on a tiny window stops at 0.3", Mode::double_, 7, {96, 70.4}, 1, 604, spread(7, 8), 0.3},
        {"single at the floor exactly",
         Mode::single,
         7,
         {144, 211.2},
         1,
         604,
         MushafArrangement::single(7),
         0.3},
        {"single just above the floor",
         Mode::single,
         7,
         {145, 1000},
         1,
         604,
         MushafArrangement::single(7),
         145.0 / 480},
        {"double, empty size", Mode::double_, 7, {0, 0}, 1, 604, spread(7, 8), 1},
        {"page 0 is page 1", Mode::single, 0, {480, 704}, 1, 604, MushafArrangement::single(1), 1},
        {"negative page in a spread", Mode::double_, -4, {960, 704}, 1, 604, spread(1, 2), 1},
        {"page past the end", Mode::single, 900, {480, 704}, 1, 604, MushafArrangement::single(604), 1},
        {"last page of an even count", Mode::double_, 604, {960, 704}, 1, 604, spread(603, 604), 1},
        {"last page of an odd count", Mode::double_, 603, {960, 704}, 1, 603, spread(603, std::nullopt), 1},
        {"no pages: single page 0", Mode::single, 3, {480, 704}, 1, 0, MushafArrangement::single(0), 1},
        {"no pages: spread of page 1", Mode::double_, 3, {960, 704}, 1, 0, spread(1, std::nullopt), 1},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the loop carries on after a failed expectation.
        SCOPED_TRACE(c.name);
        const MushafReaderLayout layout(c.mode, c.page, c.available, c.fontScale, c.pageCount);
        EXPECT_TRUE(layout.arrangement == c.arrangement);
        EXPECT_DOUBLE_EQ(layout.fitScale, c.fitScale);
        // Every row has a font scale of 1, so the final scale must equal the fit.
        EXPECT_DOUBLE_EQ(layout.scale, c.fitScale);
    }
}

// The floor applies before the font scale: 50 / 704 is about 0.07, raised to 0.3, and 0.3 × 0.5 =
// 0.15 is not raised again.
TEST(MushafReaderLayoutTest, FontScaleMultipliesTheFitAndMayGoBelowTheFloor) {
    const MushafReaderLayout tiny(Mode::automatic, 1, {50, 50}, 0.5, 604);
    EXPECT_DOUBLE_EQ(tiny.fitScale, 0.3);
    EXPECT_DOUBLE_EQ(tiny.scale, 0.15);
    // 1920 by 1408 is exactly twice a two-page spread, so the fit is 2 and the font scale makes it
    // 2.5.
    const MushafReaderLayout large(Mode::automatic, 1, {1920, 1408}, 1.25, 604);
    EXPECT_EQ(large.arrangement.columnCount(), 2);
    EXPECT_DOUBLE_EQ(large.fitScale, 2);
    EXPECT_DOUBLE_EQ(large.scale, 2.5);
}

TEST(MushafReaderLayoutTest, StaticTestsMatchTheLayout) {
    EXPECT_DOUBLE_EQ(MushafReaderLayout::doublePageMinimumAspect, 15.0 / 11.0);
    EXPECT_TRUE(MushafReaderLayout::fitsTwoPages({960, 704}));
    EXPECT_FALSE(MushafReaderLayout::fitsTwoPages({959.9, 704}));
    // Two negative sides still divide to 15/11, so the ratio alone cannot decide.
    EXPECT_FALSE(MushafReaderLayout::fitsTwoPages({-960, -704}));
    EXPECT_DOUBLE_EQ(MushafReaderLayout::fitScaleFor(2, {960, 704}), 1);
    // One column would allow 960 / 480 = 2 by width, but the height limits it to 1.
    EXPECT_DOUBLE_EQ(MushafReaderLayout::fitScaleFor(1, {960, 704}), 1);
    EXPECT_DOUBLE_EQ(MushafReaderLayout::fitScaleFor(3, {1440, 1408}), 1);
    EXPECT_DOUBLE_EQ(MushafReaderLayout::fitScaleFor(0, {960, 704}), 1);
    // A negative width yields the neutral 1, not the 0.3 floor.
    EXPECT_DOUBLE_EQ(MushafReaderLayout::fitScaleFor(1, {-5, 704}), 1);
}

TEST(MushafSpreadTest, SpreadHoldsTheOddPageAndItsFollower) {
    struct Case {
        qint64 page;
        qint64 pageCount;
        std::vector<qint64> pages;
    };
    // The page is first brought into 1 to the page count, with a count below 1 treated as 1; an
    // even page then steps back to the odd one before it. Page 700 of 603 becomes 603, which has
    // no follower and stands alone, while 604 of 604 pairs with 603.
    const Case cases[] = {
        {1, 604, {1, 2}},  {2, 604, {1, 2}},  {603, 604, {603, 604}}, {604, 604, {603, 604}},
        {603, 603, {603}}, {700, 603, {603}}, {0, 604, {1, 2}},       {-9, 604, {1, 2}},
        {5, 1, {1}},       {5, 0, {1}},       {5, -3, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MushafSpread::containing(c.page, c.pageCount).pages(), c.pages)
            << "page " << c.page << " of " << c.pageCount;
    }
    EXPECT_EQ(MushafArrangement::single(9).pages(), std::vector<qint64>{9});
    EXPECT_EQ(MushafArrangement::single(9).columnCount(), 1);
    EXPECT_EQ(MushafArrangement::spread(MushafSpread::containing(9, 604)).columnCount(), 2);
    // Both hold just page 1, yet they differ: a spread with an empty left side still isn't a
    // single page.
    EXPECT_FALSE(MushafArrangement::single(1) == spread(1, std::nullopt));
    // Two bare numbers name no spread: the page-count form has its own name.
    static_assert(!std::is_constructible_v<MushafSpread, qint64, qint64>);
    static_assert(std::is_constructible_v<MushafSpread, qint64, std::optional<qint64>>);
    EXPECT_EQ(MushafSpread(5, std::optional<qint64>(6)).pages(), (std::vector<qint64>{5, 6}));
}

TEST(PageDisplayModeTest, RawValuesMatchExactly) {
    EXPECT_EQ(PageDisplayMode::allCases(),
              (std::vector<PageDisplayMode>{Mode::automatic, Mode::single, Mode::double_}));
    // Each mode must survive a round trip through its raw value and through JSON, or a stored
    // choice could not be read back.
    for (const PageDisplayMode mode : PageDisplayMode::allCases()) {
        EXPECT_EQ(PageDisplayMode::fromRawValue(mode.rawValue()), mode);
        EXPECT_EQ(PageDisplayMode::fromJson(mode.toJson()), mode);
    }
    // The enumerator's trailing underscore, needed because `double` is a keyword, must not reach
    // the raw value.
    EXPECT_EQ(Mode(Mode::double_).rawValue(), QStringLiteral("double"));
    // Matching is case-sensitive, and unknown text, an empty string or a JSON number gives no mode
    // rather than a default.
    EXPECT_EQ(PageDisplayMode::fromRawValue(QStringLiteral("Double")), std::nullopt);
    EXPECT_EQ(PageDisplayMode::fromRawValue(QString()), std::nullopt);
    EXPECT_EQ(PageDisplayMode::fromJson(QJsonValue(2)), std::nullopt);
    // The repeated mode must collapse into one entry, which needs hashing and equality to agree.
    const QSet<PageDisplayMode> modes{Mode::automatic, Mode::single, Mode::double_, Mode::single};
    EXPECT_EQ(modes.size(), 3);
}

} // namespace
