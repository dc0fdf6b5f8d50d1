/*
 * Checks the arithmetic of the page slider: where a page sits on the track, which page a position
 * picks, and what the marks and the preview show. The track runs from right to left, with page 1
 * at fraction 1 and the last page at fraction 0. Page and fraction undo each other, and the juz
 * marks lie on the same scale. The table of contents is passed as a pointer that may be null,
 * which leaves marks, names and juz empty. The last test covers when the slider is shown at all.
 */
#include "NavigationPrinters.h"
#include "reader/navigation/PageSlider.h"
#include "reader/navigation/TableOfContents.h"
#include "support/QuranSurahs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

/// The 30 juz of the 604-page edition: juz 1 on pages 1-21, then twenty pages each.
TableOfContents contentsWithJuz() {
    std::vector<TableOfContents::JuzEntry> juz;
    for (qint64 number = 1; number <= 30; ++number) {
        // Juz 2 starts at 2 + 20 = 22 and ends at 1 + 40 = 41. The two ends of the book need their
        // own values: the formulas would start juz 1 on page 2 and end juz 30 on 601, while it
        // really covers 582 to 604.
        const qint64 start = number == 1 ? 1 : 2 + 20 * (number - 1);
        juz.emplace_back(number, start, number == 30 ? 604 : 1 + 20 * number);
    }
    return TableOfContents(test::quranSurahEntries(), juz);
}

TEST(PageSliderTest, MapsFractionsToPagesRightToLeft) {
    const PageSlider slider(604);
    struct Case {
        double fraction;
        qint64 page;
    };
    // Between 604 pages lie 603 steps. A fraction of 0.25 is 150.75 steps from the last page,
    // rounded to 151, so page 453; 0.5 falls midway between 302 and 303 and gives the lower one.
    // Finite values outside 0 to 1 are clamped, but NaN and both infinities give page 1, even the
    // negative one.
    const Case cases[] = {
        {0, 604},
        {1, 1},
        {0.5, 302},
        {0.25, 453},
        {-3, 604},
        {7, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {std::numeric_limits<double>::infinity(), 1},
        {-std::numeric_limits<double>::infinity(), 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fraction);
        EXPECT_EQ(slider.page(test.fraction), test.page);
    }
    // A single page leaves no steps to divide by, so its fraction is fixed at 1. A count of 0 is
    // raised to 1.
    EXPECT_EQ(PageSlider(1).page(0), 1);
    EXPECT_EQ(PageSlider(0).pageCount, 1);
    EXPECT_EQ(PageSlider(1).fraction(1), 1.0);
    EXPECT_EQ(slider.fraction(604), 0.0);
    EXPECT_EQ(slider.fraction(1), 1.0);
    EXPECT_EQ(slider.fraction(900), 0.0);
    EXPECT_EQ(slider.fraction(-2), 1.0);
}

TEST(PageSliderTest, PositionsAndPagesRoundTripOverFourHundredPoints) {
    const PageSlider slider(604);
    const double width = 400;
    // Half the distance between two pages, about 0.33 points, is the furthest a point may lie from
    // the page it picks.
    const double halfStep = width / 603 / 2;
    for (qint64 page = 1; page <= 604; ++page) {
        EXPECT_EQ(slider.page(slider.fraction(page)), page);
    }
    // One above the last page, so that the first point, which gives 604, passes the comparison
    // too.
    qint64 previousPage = 605;
    for (int point = 0; point <= 400; ++point) {
        const qint64 page = slider.page(point / width);
        // Further right is earlier in the book.
        EXPECT_LE(page, previousPage);
        previousPage = page;
        EXPECT_LE(std::abs(slider.fraction(page) * width - point), halfStep + 1e-9) << point;
    }
    EXPECT_EQ(slider.page(0 / width), 604);
    EXPECT_EQ(slider.page(400 / width), 1);
}

TEST(PageSliderTest, ShownPagesAreThePageOrItsSpread) {
    struct Case {
        qint64 pageCount;
        qint64 page;
        bool doublePage;
        PageRange pages;
    };
    // A spread begins on an odd page. Pages outside the book are clamped first: 0 becomes 1 and
    // shows 1 and 2, 700 becomes 604 and shows 603 and 604. Page 5 of 5 has no partner and stands
    // alone.
    const Case cases[] = {
        {604, 604, true, PageRange(603, 604)},   {604, 1, true, PageRange(1, 2)},
        {604, 2, true, PageRange(1, 2)},         {604, 0, true, PageRange(1, 2)},
        {604, 700, true, PageRange(603, 604)},   {5, 5, true, PageRange::single(5)},
        {604, 77, false, PageRange::single(77)}, {604, 700, false, PageRange::single(604)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.page);
        EXPECT_EQ(PageSlider(test.pageCount).shownPages(test.page, test.doublePage), test.pages);
    }
}

TEST(PageSliderTest, MarksEveryJuzAfterTheFirst) {
    const PageSlider slider(604);
    const TableOfContents contents = contentsWithJuz();
    EXPECT_TRUE(slider.juzMarks(nullptr).empty());
    const std::vector<double> marks = slider.juzMarks(&contents);
    ASSERT_EQ(marks.size(), 29u);
    // The marks keep the order of the juz: the first is juz 2 on page 22, at 582 / 603 near the
    // right end, and the last is juz 30 on page 582.
    EXPECT_EQ(marks.front(), slider.fraction(22));
    EXPECT_EQ(marks.back(), slider.fraction(582));
}

TEST(PageSliderTest, PreviewNamesTheSurahsAndJuzOfTheShownPages) {
    const PageSlider slider(604);
    const TableOfContents contents = contentsWithJuz();
    struct Case {
        qint64 page;
        bool doublePage;
        PageSliderPreview preview;
    };
    // Page 76 is shown together with 75, and both lie in juz 4, which covers 62 to 81. Names come
    // in book order, up to six on the last spread.
    const Case cases[] = {
        {1, false, {PageRange::single(1), {QStringLiteral("Al-Fatihah")}, 1}},
        {1, true, {PageRange(1, 2), {QStringLiteral("Al-Fatihah"), QStringLiteral("Al-Baqarah")}, 1}},
        {22, false, {PageRange::single(22), {QStringLiteral("Al-Baqarah")}, 2}},
        {76, true, {PageRange(75, 76), {QStringLiteral("Ali 'Imran"), QStringLiteral("An-Nisa")}, 4}},
        {604,
         true,
         {PageRange(603, 604),
          {QStringLiteral("Al-Kafirun"), QStringLiteral("An-Nasr"), QStringLiteral("Al-Masad"),
           QStringLiteral("Al-Ikhlas"), QStringLiteral("Al-Falaq"), QStringLiteral("An-Nas")},
          30}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.page);
        EXPECT_EQ(slider.preview(test.page, test.doublePage, &contents), test.preview);
    }
    EXPECT_EQ(slider.preview(3, true, nullptr), (PageSliderPreview{PageRange(3, 4), {}, std::nullopt}));
    // No juz starts before the shown page.
    const TableOfContents lateJuz({}, {TableOfContents::JuzEntry(2, 22, 41)});
    EXPECT_EQ(slider.preview(5, false, &lateJuz).juz, std::nullopt);
}

TEST(PageSliderRevealTest, ShowsTheSliderForThePointerInTheBottomStrip) {
    const QSizeF size(800, 600);
    struct Case {
        std::optional<QPointF> cursor;
        bool isDragging;
        bool hasSelection;
        bool isPanelOpen;
        bool revealed;
    };
    // In a view 600 high with y growing downwards, the strip reaches from 504 to the bottom edge,
    // which still belongs to it. A selection or an open panel hides the slider, but a drag keeps
    // it shown whatever else holds, even without a cursor position.
    const Case cases[] = {
        {QPointF(400, 600), false, false, false, true},    {QPointF(400, 504), false, false, false, true},
        {QPointF(400, 503), false, false, false, false},   {QPointF(0, 550), false, false, false, true},
        {QPointF(800.5, 550), false, false, false, false}, {QPointF(400, 600.5), false, false, false, false},
        {std::nullopt, false, false, false, false},        {QPointF(400, 580), false, true, false, false},
        {QPointF(400, 580), false, false, true, false},    {std::nullopt, true, true, true, true},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(PageSliderReveal::isRevealed(test.cursor, size, test.isDragging, test.hasSelection,
                                               test.isPanelOpen),
                  test.revealed);
    }
}

} // namespace
