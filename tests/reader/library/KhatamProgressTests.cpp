/*
 * Checks how khatam progress is derived from a table of contents and a set of read page numbers.
 * The tests build contents that hold only juz entries, construct a KhatamProgress from them, and
 * compare page counts, states and completion with expected values. They cover juz that share a
 * page, ranges too wide for a signed 64-bit count, and the step from 29 to 30 finished juz.
 */
#include "reader/library/KhatamProgress.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

// The first constructor argument stays empty, since these tests feed progress through the juz
// entries alone. An entry is the number, first page and last page.
TableOfContents khatamContents(std::vector<TableOfContents::JuzEntry> juz) {
    return TableOfContents({}, std::move(juz));
}

std::vector<KhatamProgress::State> states(const KhatamProgress& progress) {
    std::vector<KhatamProgress::State> result;
    for (const auto& juz : progress.juz()) {
        result.push_back(juz.state());
    }
    return result;
}

} // namespace

TEST(KhatamProgressTest, CountsTheReadPagesOfEveryJuz) {
    // Juz 1 ends on page 21, where juz 2 begins; juz 3 is a single page.
    const TableOfContents toc = khatamContents({{1, 1, 21}, {2, 21, 41}, {3, 42, 42}});
    struct Case {
        const char* name;
        std::set<qint64> read;
        std::vector<qint64> readPerJuz;
        std::vector<KhatamProgress::State> states;
        qint64 completed;
    };
    // Page 21 lies in both 1-21 and 21-41, so reading it alone gives the counts 1, 1, 0. Pages 0,
    // 43 and 700 lie just outside or far from the covered range 1-42 and must not be counted.
    const Case cases[] = {
        {"nothing read",
         {},
         {0, 0, 0},
         {KhatamProgress::State::notStarted, KhatamProgress::State::notStarted,
          KhatamProgress::State::notStarted},
         0},
        {"a shared page counts for both juz",
         {21},
         {1, 1, 0},
         {KhatamProgress::State::inProgress, KhatamProgress::State::inProgress,
          KhatamProgress::State::notStarted},
         0},
        {"a one-page juz is done with its page",
         {42},
         {0, 0, 1},
         {KhatamProgress::State::notStarted, KhatamProgress::State::notStarted, KhatamProgress::State::done},
         1},
        {"pages outside every juz change nothing",
         {0, 43, 700},
         {0, 0, 0},
         {KhatamProgress::State::notStarted, KhatamProgress::State::notStarted,
          KhatamProgress::State::notStarted},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KhatamProgress progress(toc, c.read);
        std::vector<qint64> readPerJuz;
        for (const auto& juz : progress.juz()) {
            readPerJuz.push_back(juz.readPages);
        }
        EXPECT_EQ(readPerJuz, c.readPerJuz);
        EXPECT_EQ(states(progress), c.states);
        EXPECT_EQ(progress.completedJuzCount(), c.completed);
        EXPECT_FALSE(progress.isComplete());
    }
    // Both end pages count, so the total is 41 - 21 + 1 = 21. The 0 before it is the number of
    // read pages.
    EXPECT_EQ(KhatamProgress(toc, {}).juz()[1], (KhatamProgress::Juz{2, 21, 41, 0, 21}));
}

TEST(KhatamProgressTest, JuzPagesFromADamagedDatabaseCountWithoutOverflowing) {
    constexpr qint64 low = std::numeric_limits<qint64>::min();
    constexpr qint64 high = std::numeric_limits<qint64>::max();
    struct Case {
        const char* name;
        TableOfContents::JuzEntry juz;
        std::set<qint64> read;
        qint64 totalPages;
        KhatamProgress::State state;
    };
    // Totals that do not fit are capped at the highest value: from the lowest page to 0 there are
    // 2^63 + 1 pages, two more than a qint64 can hold. From page 1 to the highest the count is
    // exactly 2^63 - 1 and fits uncapped.
    const Case cases[] = {
        {"the whole 64-bit range", {1, low, high}, {1, 2}, high, KhatamProgress::State::inProgress},
        {"from the lowest page to 0", {1, low, 0}, {}, high, KhatamProgress::State::notStarted},
        {"the highest page alone", {1, high, high}, {high}, 1, KhatamProgress::State::done},
        {"from page 1 to the highest", {1, 1, high}, {1}, high, KhatamProgress::State::inProgress},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const KhatamProgress progress(khatamContents({test.juz}), test.read);
        // An assertion, because front() on an empty vector would be undefined.
        ASSERT_EQ(progress.juz().size(), 1u);
        EXPECT_EQ(progress.juz().front().totalPages, test.totalPages);
        EXPECT_EQ(progress.juz().front().state(), test.state);
        EXPECT_EQ(progress.isComplete(), test.state == KhatamProgress::State::done);
    }
}

TEST(KhatamProgressTest, CompleteOnlyWithEveryJuzDone) {
    std::vector<TableOfContents::JuzEntry> juz;
    std::set<qint64> allButOne;
    for (qint64 number = 1; number <= 30; ++number) {
        // Juz n covers pages 2n - 1 and 2n, so juz 30 is pages 59 and 60. Leaving out 60 keeps it
        // half read.
        juz.emplace_back(number, number * 2 - 1, number * 2);
        allButOne.insert(number * 2 - 1);
        if (number != 30) {
            allButOne.insert(number * 2);
        }
    }
    const KhatamProgress almost(khatamContents(juz), allButOne);
    EXPECT_EQ(almost.completedJuzCount(), 29);
    EXPECT_EQ(almost.juz().back().state(), KhatamProgress::State::inProgress);
    EXPECT_FALSE(almost.isComplete());

    allButOne.insert(60);
    const KhatamProgress done(khatamContents(juz), allButOne);
    EXPECT_EQ(done.completedJuzCount(), 30);
    EXPECT_TRUE(done.isComplete());

    // Completeness must not hold vacuously: with no juz at all, no juz is unfinished, yet the
    // khatam is not complete.
    const KhatamProgress none(khatamContents({}), {1, 2, 3});
    EXPECT_TRUE(none.juz().empty());
    EXPECT_EQ(none.completedJuzCount(), 0);
    EXPECT_FALSE(none.isComplete());
}
