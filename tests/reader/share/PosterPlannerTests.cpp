/*
 * Checks how a poster is divided into pages that fit a height limit and how the translation is
 * shared between them. The planner asks a callback for the height of a page model, and the tests
 * pass made-up measures based on font size or word count, so nothing is drawn. It tries one page
 * first, then more pages up to twelve, and ends with one font scale for the whole plan. The last
 * test calls makePages directly to look at the cuts alone.
 */
#include "design/poster/PosterMetrics.h"
#include "reader/share/PosterPlanner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvilo;

namespace {

// The glyph is the word's index, so a measure can recognise a page by its first word. An empty
// translation leaves the optional unset.
PosterModel model(int words, const QString& translation = QString()) {
    PosterModel model;
    model.format = PosterFormat::portrait;
    for (int i = 0; i < words; ++i) {
        model.arabic.push_back({QString::number(i), QStringLiteral("Page"), QStringLiteral("kata")});
    }
    if (!translation.isEmpty()) {
        model.translation = translation;
    }
    model.fontSizes = PosterFontSizes::at(1);
    // A label set beforehand: plan has to remove it from a single page and replace it with the
    // page count on several pages.
    model.partLabel = QStringLiteral("stale");
    return model;
}

// The limit for the portrait format that model() uses; the fake measures are expressed in it.
const qreal H = PosterPlanner::availableHeight(PosterFormat::portrait);

// The words have no punctuation, so a text cut can only fall at a word start.
QString sentence(int words) {
    QStringList list;
    for (int i = 0; i < words; ++i) {
        list.append(QStringLiteral("kata%1").arg(i));
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

TEST(PosterPlannerTest, AvailableHeightIsTheCanvasLessTheMargin) {
    EXPECT_EQ(PosterPlanner::availableHeight(PosterFormat::square), 532);
    EXPECT_EQ(H, 667);
    EXPECT_EQ(PosterPlanner::availableHeight(PosterFormat::story), 952);
}

TEST(PosterPlannerTest, OnePageAtTheLargestScaleThatFits) {
    const PosterPlan fitsAtOne = PosterPlanner::plan(model(5), [](const PosterModel&) { return 100.0; });
    ASSERT_EQ(fitsAtOne.pages.size(), 1u);
    EXPECT_TRUE(fitsAtOne.fits);
    EXPECT_FALSE(fitsAtOne.isPaginated());
    EXPECT_EQ(fitsAtOne.pages[0].fontSizes, PosterFontSizes::at(1));
    EXPECT_EQ(fitsAtOne.pages[0].fontSizes.arabic, 38);
    EXPECT_FALSE(fitsAtOne.pages[0].partLabel.has_value());

    // 20 points per point of Arabic size: fits at 24, not at 38.
    const auto measure = [](const PosterModel& page) { return page.fontSizes.arabic * 20; };
    const PosterPlan bisected = PosterPlanner::plan(model(5), measure);
    ASSERT_EQ(bisected.pages.size(), 1u);
    // Turns the Arabic size back into a scale, with 24 at scale 0 and 38 at scale 1. The limit 667
    // / 20 allows a size of 33.35, a scale of about 0.668, which rounds down to 683/1024 and a
    // size of about 33.34.
    const qreal scale = (bisected.pages[0].fontSizes.arabic - 24) / 14;
    EXPECT_LT(scale, 1);
    // The scale lies on a grid of 1/1024, the step reached by halving the range from 0 to 1 ten
    // times.
    EXPECT_DOUBLE_EQ(scale * 1024, std::round(scale * 1024));
    EXPECT_LE(measure(bisected.pages[0]), H);
    PosterModel larger = bisected.pages[0];
    // One grid step more, 684/1024, measures about 667.03 and is over the limit, so the chosen
    // scale is the largest on the grid that fits.
    larger.fontSizes = PosterFontSizes::at(scale + 1.0 / 1024);
    EXPECT_GT(measure(larger), H);
    EXPECT_EQ(bisected.pages[0].fontSizes, PosterFontSizes::at(scale));
}

TEST(PosterPlannerTest, StartsPagesFromTheWholeHeight) {
    struct Case {
        qreal ratio;
        std::size_t pages;
    };
    // The first page count is the ratio rounded up: 2.1 gives 3 and 1.2 gives 2, while 20 is held
    // at the maximum of 12.
    const Case cases[] = {{2.1, 3}, {1.2, 2}, {20, 12}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ratio);
        // The whole content is `ratio` × H high; any part of it fits.
        const PosterPlan plan = PosterPlanner::plan(model(40), [&](const PosterModel& page) {
            // Only the undivided model has 40 words; every page of a split has fewer and measures
            // 10, so the first count tried already fits.
            return page.arabic.size() == 40 ? test.ratio * H : 10.0;
        });
        EXPECT_TRUE(plan.fits);
        EXPECT_EQ(plan.pages.size(), test.pages);
        for (std::size_t i = 0; i < plan.pages.size(); ++i) {
            EXPECT_EQ(plan.pages[i].partLabel, QStringLiteral("%1/%2").arg(i + 1).arg(plan.pages.size()));
            EXPECT_FALSE(plan.pages[i].arabic.empty());
            EXPECT_EQ(plan.pages[i].fontSizes, PosterFontSizes::at(1));
        }
    }
}

TEST(PosterPlannerTest, GrowsUntilEveryPageFits) {
    // More than 10 words never fit: 2 and 3 pages fail, 4 pages of 10 fit.
    std::vector<std::size_t> tried;
    const PosterPlan plan = PosterPlanner::plan(model(40), [&](const PosterModel& page) {
        tried.push_back(page.arabic.size());
        // A ratio of 1.2 starts the plan at two pages of 20 words. Those fail at H + 1, as do
        // three pages of 14, 13 and 13, and four pages of 10 are the first to pass.
        return page.arabic.size() > 10 ? (page.arabic.size() == 40 ? 1.2 * H : H + 1) : 10.0;
    });
    EXPECT_TRUE(plan.fits);
    ASSERT_EQ(plan.pages.size(), 4u);
    EXPECT_EQ(plan.pages[3].partLabel, QStringLiteral("4/4"));
    // Each new count is measured again from its first page.
    EXPECT_NE(std::find(tried.begin(), tried.end(), 20u), tried.end());
    EXPECT_NE(std::find(tried.begin(), tried.end(), 14u), tried.end());
}

TEST(PosterPlannerTest, TwelvePagesThatDoNotFitAreReturnedAtTheSmallestSizes) {
    // The height ignores the font size, so no scale helps. The plan still returns its pages and
    // reports the failure through fits.
    const PosterPlan plan = PosterPlanner::plan(model(40), [](const PosterModel&) { return 10 * H; });
    EXPECT_FALSE(plan.fits);
    ASSERT_EQ(plan.pages.size(), 12u);
    for (const PosterModel& page : plan.pages) {
        EXPECT_EQ(page.fontSizes, (PosterFontSizes{24, 15, 12}));
    }
    EXPECT_EQ(plan.pages.back().partLabel, QStringLiteral("12/12"));
}

TEST(PosterPlannerTest, PagesShareTheSmallestBestScale) {
    // Page 1 (its first word "0") fits at any size; page 2 only up to Arabic 30.
    const auto measure = [](const PosterModel& page) {
        // The single page of 20 words is too high at any size, which forces two pages of 10.
        if (page.arabic.size() == 20) {
            return 2 * H;
        }
        return page.arabic.front().glyph == QStringLiteral("0") ? 10.0 : page.fontSizes.arabic * H / 30;
    };
    const PosterPlan plan = PosterPlanner::plan(model(20), measure);
    ASSERT_EQ(plan.pages.size(), 2u);
    EXPECT_EQ(plan.pages[0].fontSizes, plan.pages[1].fontSizes);
    EXPECT_LE(plan.pages[0].fontSizes.arabic, 30);
    // Page 1 could use 38 but takes page 2's scale. The exact limit of 30 is scale 6/14, and
    // rounding it down to 438/1024 gives about 29.99.
    EXPECT_GT(plan.pages[0].fontSizes.arabic, 29.9);
}

TEST(PosterPlannerTest, TranslationFollowsTheWordsProportions) {
    // Five words cannot fill eight pages: the translation is cut evenly and the later pages have no Arabic.
    const QString text = sentence(40);
    const std::vector<PosterModel> pages = PosterPlanner::makePages(model(5, text), 8);
    ASSERT_EQ(pages.size(), 8u);
    QString joined;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].arabic.size(), i < 5 ? 1u : 0u);
        joined += pages[i].translation.value_or(QString());
    }
    // Joining the pieces without a separator gives back the text, so the spaces at the cuts are
    // kept too.
    EXPECT_EQ(joined, text);

    // A pause after the fourth word gives runs of 4 and 6: the translation is cut near 0.4 of its length.
    const std::vector<PosterModel> uneven = PosterPlanner::makePages(
        [&] {
            PosterModel m = model(10, text);
            // Index 3 is the fourth word. Its pause sign pulls the even cut from 5 back to 4, and
            // the translation follows with a ratio of 4/10.
            m.arabic[3].spokenText = QStringLiteral("\u0642\u06D7");
            return m;
        }(),
        2);
    ASSERT_EQ(uneven.size(), 2u);
    EXPECT_EQ(uneven[0].arabic.size(), 4u);
    // The tolerance is needed because the cut moves from the exact ratio to a word start.
    EXPECT_NEAR(double(uneven[0].translation->size()) / text.size(), 0.4, 0.1);

    // Without the Arabic, the cut is at the even proportion.
    PosterModel noArabic = model(10, text);
    // The words stay in the model but are switched off, so they reach no page and their count has
    // no say in the text cut.
    noArabic.elements.showsArabic = false;
    const std::vector<PosterModel> halves = PosterPlanner::makePages(noArabic, 2);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_TRUE(halves[0].arabic.empty());
    EXPECT_NEAR(double(halves[0].translation->size()) / text.size(), 0.5, 0.1);
}
