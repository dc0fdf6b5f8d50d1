/*
 * Pins down the numbers behind the drawing of a mushaf page: lengths, font sizes, row heights,
 * surah frame geometry, page edges and numerals. Most tests build a MushafPageMetrics from a
 * scale, an edition and a curved placement, then compare its results with design values multiplied
 * by that scale. The surah frame is derived from the same metrics, so a changed length there shows
 * up in both places. The edge, numeral and diamond checks need no metrics and call their functions
 * directly.
 */
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafOuterEdge.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/mushaf/MushafSurahDiamond.h"
#include "reader/mushaf/MushafSurahFrameGeometry.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

// Builds metrics with defaults for what a test does not vary, so a call such as metrics(2) changes
// the scale alone. The braces fill the fields in their declared order: scale, placement, edition,
// which differs from the order of the parameters.
MushafPageMetrics metrics(qreal scale, MushafLayoutEdition edition = MushafLayoutEdition::madinah1405,
                          MushafCurvedPlacement placement = MushafCurvedPlacement::spread) {
    return MushafPageMetrics{scale, placement, edition};
}

TEST(MushafPageMetricsTest, EveryLengthIsItsDesignValueTimesTheScale) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop call each length by its table row, so a new
        // length needs only a new row.
        qreal (MushafPageMetrics::*length)() const;
        qreal designValue;
    };
    const Case cases[] = {
        {"pageWidth", &MushafPageMetrics::pageWidth, 480},
        {"pageHeight", &MushafPageMetrics::pageHeight, 704},
        {"textBlockWidth", &MushafPageMetrics::textBlockWidth, 384},
        {"lineHeight", &MushafPageMetrics::lineHeight, 38},
        {"wordFontSize", &MushafPageMetrics::wordFontSize, 22.5},
        {"tajweedWordFontSize", &MushafPageMetrics::tajweedWordFontSize, 22.5 * 0.77},
        {"labelFontSize", &MushafPageMetrics::labelFontSize, 15},
        {"headerHeight", &MushafPageMetrics::headerHeight, 24},
        {"footerHeight", &MushafPageMetrics::footerHeight, 26},
        {"pagePaddingTop", &MushafPageMetrics::pagePaddingTop, 10},
        {"pagePaddingHorizontal", &MushafPageMetrics::pagePaddingHorizontal, 16},
        {"pagePaddingBottom", &MushafPageMetrics::pagePaddingBottom, 6},
        {"headerPaddingHorizontal", &MushafPageMetrics::headerPaddingHorizontal, 6},
        {"innerPaddingVertical", &MushafPageMetrics::innerPaddingVertical, 10},
        {"innerPaddingHorizontal", &MushafPageMetrics::innerPaddingHorizontal, 14},
        {"pageRadius", &MushafPageMetrics::pageRadius, 4},
        {"outerFrameWidth", &MushafPageMetrics::outerFrameWidth, 1.5},
        {"innerFrameWidth", &MushafPageMetrics::innerFrameWidth, 1},
        {"bandWidth", &MushafPageMetrics::bandWidth, 5},
        {"ayahBandHorizontalPad", &MushafPageMetrics::ayahBandHorizontalPad, 2},
        {"highlightRadius", &MushafPageMetrics::highlightRadius, 4},
        {"naturalWordGap", &MushafPageMetrics::naturalWordGap, 4},
        {"tajweedMinimumWordGap", &MushafPageMetrics::tajweedMinimumWordGap, 4},
        {"coverVerticalInset", &MushafPageMetrics::coverVerticalInset, 4},
        {"coverStrokeWidth", &MushafPageMetrics::coverStrokeWidth, 1},
        {"surahFrameWidth", &MushafPageMetrics::surahFrameWidth, 310},
        {"surahFrameHeight", &MushafPageMetrics::surahFrameHeight, 38},
        {"surahFrameStroke", &MushafPageMetrics::surahFrameStroke, 1.5},
        {"surahFrameInnerStroke", &MushafPageMetrics::surahFrameInnerStroke, 1},
        {"surahFrameGap", &MushafPageMetrics::surahFrameGap, 4},
        {"surahOrnamentSize", &MushafPageMetrics::surahOrnamentSize, 14},
        {"surahOrnamentInset", &MushafPageMetrics::surahOrnamentInset, 22},
        {"surahNameFontSize", &MushafPageMetrics::surahNameFontSize, 19},
        {"ribbonWidth", &MushafPageMetrics::ribbonWidth, 18},
        {"ribbonHeight", &MushafPageMetrics::ribbonHeight, 58},
        {"ribbonLeading", &MushafPageMetrics::ribbonLeading, 36},
        {"ribbonTop", &MushafPageMetrics::ribbonTop, -4},
        {"ribbonClearance", &MushafPageMetrics::ribbonClearance, 8},
        {"lastReadUnderlineHeight", &MushafPageMetrics::lastReadUnderlineHeight, 1.5},
        {"lastReadUnderlineInset", &MushafPageMetrics::lastReadUnderlineInset, 1},
        {"bookmarkDotSize", &MushafPageMetrics::bookmarkDotSize, 8},
        {"bookmarkDotEdgeInset", &MushafPageMetrics::bookmarkDotEdgeInset, 4},
        {"bookmarkDotCenterOffset", &MushafPageMetrics::bookmarkDotCenterOffset, 40},
    };
    // These scales are powers of two, so scaling changes only the exponent of a value and adds no
    // rounding of its own.
    for (const qreal scale : {0.5, 1.0, 2.0}) {
        const MushafPageMetrics page = metrics(scale);
        for (const Case& c : cases) {
            EXPECT_DOUBLE_EQ((page.*c.length)(), c.designValue * scale) << c.name << " at scale " << scale;
        }
        // The number of lines is a property of the page and not a length, so it stays 15 at each
        // scale.
        EXPECT_EQ(page.linesPerPage, 15);
    }
    EXPECT_EQ(metrics(1).bookmarkDotCenterOffset(), 40);
}

TEST(MushafPageMetricsTest, WordAndBasmalahSizesFollowTheEdition) {
    struct Case {
        MushafLayoutEdition edition;
        qreal scale;
        qreal word;
        qreal tajweed;
        qreal basmalah;
    };
    // The word sizes come from the base of 22.5: times 0.85 gives 19.125 for madinah1441, and
    // times 0.785 gives 17.6625 for indopak15. Tajweed is 0.77 of the word size in each row. The
    // basmalah is 1.5, 1.1 and 1 times the word size for madinah1405, madinah1441 and indopak15.
    const Case cases[] = {
        {MushafLayoutEdition::madinah1405, 1, 22.5, 17.325, 33.75},
        {MushafLayoutEdition::madinah1441, 1, 19.125, 14.72625, 21.0375},
        {MushafLayoutEdition::indopak15, 1, 17.6625, 13.600125, 17.6625},
        {MushafLayoutEdition::madinah1441, 2, 38.25, 29.4525, 42.075},
        {MushafLayoutEdition::indopak15, 0.5, 8.83125, 6.8000625, 8.83125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition.rawValue().toStdString() + " at " + std::to_string(c.scale));
        const MushafPageMetrics page = metrics(c.scale, c.edition);
        EXPECT_DOUBLE_EQ(page.wordFontSize(), c.word);
        EXPECT_DOUBLE_EQ(page.tajweedWordFontSize(), c.tajweed);
        EXPECT_DOUBLE_EQ(page.basmalahFontSize(false), c.basmalah);
        // Passing true drops the edition's basmalah factor and leaves the plain word size, for
        // example 22.5 where false gives 33.75.
        EXPECT_DOUBLE_EQ(page.basmalahFontSize(true), c.word);
    }
}

TEST(MushafPageMetricsTest, CurvedRowsShareFifteenLinesOnlyWhenSpread) {
    struct Case {
        const char* name;
        MushafCurvedPlacement placement;
        qint64 lineCount;
        bool isCurved;
        qreal expected;
    };
    // Spread rows divide the height of fifteen lines among the lines present: 15 * 38 / 8 = 71.25.
    // The other cases keep the plain line height of 38, and a line count of zero must take that
    // path because the division would have no divisor.
    const Case cases[] = {
        {"curved, spread", MushafCurvedPlacement::spread, 8, true, 71.25},
        {"curved, centred", MushafCurvedPlacement::centered, 8, true, 38},
        {"not curved", MushafCurvedPlacement::spread, 8, false, 38},
        {"curved without lines", MushafCurvedPlacement::spread, 0, true, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(
            metrics(1, MushafLayoutEdition::madinah1405, c.placement).rowHeight(c.lineCount, c.isCurved),
            c.expected);
        // Doubling the scale doubles the row height in both branches, so the spread height depends
        // on the scaled line height and not on a fixed 570 units.
        EXPECT_DOUBLE_EQ(
            metrics(2, MushafLayoutEdition::madinah1405, c.placement).rowHeight(c.lineCount, c.isCurved),
            2 * c.expected);
    }
}

TEST(MushafPageMetricsTest, HeaderLabelClearsTheRibbon) {
    for (const qreal scale : {0.5, 1.0, 2.0}) {
        const MushafPageMetrics page = metrics(scale);
        // With a ribbon the label starts after its leading offset, width and clearance: 36 + 18 +
        // 8 = 62. Without one it starts after the page and header paddings: 16 + 6 = 22.
        EXPECT_DOUBLE_EQ(page.headerLeadingLabelX(true), 62 * scale);
        EXPECT_DOUBLE_EQ(page.headerLeadingLabelX(false), 22 * scale);
        // The inset is measured from inside the page padding, so it is the label position less 16:
        // 62 - 16 = 46 and 22 - 16 = 6.
        EXPECT_DOUBLE_EQ(page.headerLeadingInset(true), 46 * scale);
        EXPECT_DOUBLE_EQ(page.headerLeadingInset(false), 6 * scale);
    }
    // At scale zero the ribbon offsets shrink with the paddings, so both labels sit at 0 and no
    // fixed part remains.
    EXPECT_EQ(metrics(0).headerLeadingLabelX(true), 0);
    EXPECT_EQ(metrics(0).headerLeadingLabelX(false), 0);
}

TEST(MushafPageMetricsTest, EqualityComparesEveryField) {
    EXPECT_EQ(metrics(1), metrics(1));
    EXPECT_NE(metrics(1, MushafLayoutEdition::madinah1405), metrics(1, MushafLayoutEdition::madinah1441));
    EXPECT_NE(metrics(1, MushafLayoutEdition::madinah1405, MushafCurvedPlacement::spread),
              metrics(1, MushafLayoutEdition::madinah1405, MushafCurvedPlacement::centered));
    EXPECT_NE(metrics(1), metrics(2));
    // Equality compares the scale as a floating-point number, and NaN differs from itself. Such
    // metrics therefore never equal even their own copy, which matters to code that compares
    // before it updates.
    const MushafPageMetrics notANumber = metrics(std::numeric_limits<qreal>::quiet_NaN());
    EXPECT_FALSE(notANumber == notANumber);
}

TEST(MushafOuterEdgeTest, OddPagesHaveTheirOuterEdgeTrailing) {
    EXPECT_EQ(MushafOuterEdge::forPage(1), MushafOuterEdge::trailing);
    EXPECT_EQ(MushafOuterEdge::forPage(603), MushafOuterEdge::trailing);
    EXPECT_EQ(MushafOuterEdge::forPage(2), MushafOuterEdge::leading);
    EXPECT_EQ(MushafOuterEdge::forPage(0), MushafOuterEdge::leading);
    // A negative odd number has a remainder of -1 in C++, not 1, so -3 counts as leading although
    // it is odd.
    EXPECT_EQ(MushafOuterEdge::forPage(-3), MushafOuterEdge::leading);
}

TEST(MushafNumeralsTest, WritesArabicIndicDigits) {
    EXPECT_EQ(MushafNumerals::arabicIndic(0), QString(QChar(0x0660)));
    EXPECT_EQ(MushafNumerals::arabicIndic(604), QString::fromUtf16(u"\u0666\u0660\u0664"));
    // Only the digits are replaced; the minus sign stays the ASCII one and remains in front.
    EXPECT_EQ(MushafNumerals::arabicIndic(-12), QString::fromUtf16(u"-\u0661\u0662"));
    // Uses each of the ten digits once, so a wrong entry for any digit changes the result.
    const QString all = MushafNumerals::arabicIndic(1234567890);
    EXPECT_EQ(all, QString::fromUtf16(u"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660"));
}

TEST(MushafSurahFrameTest, GeometryAtScales) {
    for (const qreal scale : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const MushafSurahFrameGeometry frame = MushafSurahFrameGeometry::make(metrics(scale));
        EXPECT_EQ(frame.frame, QRectF(0, 0, 310 * scale, 38 * scale));
        // The panel is the frame moved in by the gap of 4 on each side: 310 - 8 = 302 wide and 38
        // - 8 = 30 high.
        EXPECT_EQ(frame.innerPanel, QRectF(4 * scale, 4 * scale, 302 * scale, 30 * scale));
        EXPECT_DOUBLE_EQ(frame.outerStroke, 1.5 * scale);
        EXPECT_DOUBLE_EQ(frame.innerStroke, 1 * scale);
        EXPECT_EQ(frame.leftDiamond.size(), QSizeF(14 * scale, 14 * scale));
        EXPECT_EQ(frame.rightDiamond.size(), QSizeF(14 * scale, 14 * scale));
        // The diamond centres lie 22 from either end, the right one at 310 - 22 = 288, and at half
        // the height, 38 / 2 = 19.
        EXPECT_EQ(frame.leftDiamond.center(), QPointF(22 * scale, 19 * scale));
        EXPECT_EQ(frame.rightDiamond.center(), QPointF(288 * scale, 19 * scale));
    }
}

TEST(MushafSurahFrameTest, DiamondRunsThroughTheSideMidpoints) {
    // The width and height differ so that swapped axes would show. The centre is (17, 25), so the
    // path runs top, right, bottom, left and back to the top, which makes the fifth element.
    const QPainterPath diamond = MushafSurahDiamond::path(QRectF(10, 20, 14, 10));
    ASSERT_EQ(diamond.elementCount(), 5);
    const QPointF expected[] = {{17, 20}, {24, 25}, {17, 30}, {10, 25}, {17, 20}};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(QPointF(diamond.elementAt(index)), expected[index]) << "point " << index;
    }
    EXPECT_TRUE(diamond.contains(QPointF(17, 25)));
    // This point is inside the rectangle but in a corner the diamond cuts off: 6/7 + 4/5 is above
    // 1, the limit for points inside.
    EXPECT_FALSE(diamond.contains(QPointF(11, 21)));
    // Degenerate rectangles give a line or a point.
    EXPECT_EQ(MushafSurahDiamond::path(QRectF(5, 5, 0, 10)).boundingRect(), QRectF(5, 5, 0, 10));
    EXPECT_EQ(MushafSurahDiamond::path(QRectF(5, 5, 0, 0)).boundingRect(), QRectF(5, 5, 0, 0));
}

} // namespace
