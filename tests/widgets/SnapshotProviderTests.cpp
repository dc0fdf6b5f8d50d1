/*
 * Checks the timeline, placeholder and snapshot entries of SnapshotProvider against a fixed clock.
 * The provider takes three functions, for the stored snapshot, the current moment and the calendar
 * zone, and the tests replace all of them, so results depend on neither the machine's date nor its
 * zone. Fixture snapshots give the day at offset n the ayah 255 + n, which lets a test tell from
 * the ayah which day an entry picked.
 */
#include "host/SnapshotProvider.h"
#include "widgets/SnapshotFixtures.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <numeric>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The lambdas hold copies, so the provider stays usable after the arguments are gone, and repeated
// calls get the same snapshot, moment and zone.
SnapshotProvider providerAt(std::optional<WidgetSnapshot> snapshot, QDateTime now,
                            QTimeZone zone = jakartaZone()) {
    return SnapshotProvider([snapshot] { return snapshot; }, [now] { return now; }, [zone] { return zone; });
}

// Both ends are included: days(0, 13) has 14 values and days(-5, -1) has 5. `last` must not be
// less than first - 1, or the size would wrap round to a huge number.
std::vector<int> days(int first, int last) {
    std::vector<int> result(static_cast<std::size_t>(last - first + 1));
    std::iota(result.begin(), result.end(), first);
    return result;
}

TEST(SnapshotProviderTest, TimelineRunsFromNowThroughEachFollowingCoveredMidnight) {
    const QDate today(2024, 5, 20);
    const QDateTime now(today, QTime(15, 30), jakartaZone());
    struct Case {
        const char* name;
        std::optional<WidgetSnapshot> snapshot;
        std::size_t entries;
        SnapshotTimeline::ReloadPolicy policy;
    };
    // The first entry is expected even when today has no ayah, and each directly following covered
    // day adds one. Offsets 1 to 3 thus give 1 + 3 = 4 entries, while 0, 2 and 3 give 1, because
    // the run breaks at tomorrow. Twenty-one covered days are cut to 14.
    const Case cases[] = {
        {"fourteen days", snapshotCovering(today, days(0, 13)), 14, SnapshotTimeline::ReloadPolicy::atEnd},
        {"more days than a timeline holds", snapshotCovering(today, days(0, 20)), 14,
         SnapshotTimeline::ReloadPolicy::atEnd},
        {"three days", snapshotCovering(today, days(0, 2)), 3, SnapshotTimeline::ReloadPolicy::atEnd},
        {"no daily ayahs", snapshotCovering(today, {}), 1, SnapshotTimeline::ReloadPolicy::atEnd},
        {"tomorrow skipped", snapshotCovering(today, {0, 2, 3}), 1, SnapshotTimeline::ReloadPolicy::atEnd},
        {"only future days", snapshotCovering(today, days(1, 3)), 4, SnapshotTimeline::ReloadPolicy::atEnd},
        {"days of the past", snapshotCovering(today, days(-5, -1)), 1, SnapshotTimeline::ReloadPolicy::atEnd},
        {"no snapshot", std::nullopt, 1, SnapshotTimeline::ReloadPolicy::never},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const SnapshotTimeline timeline = providerAt(test.snapshot, now).getTimeline();
        // Stops the test on a wrong count, since front() below must not be called on an empty
        // list.
        ASSERT_EQ(timeline.entries.size(), test.entries);
        EXPECT_EQ(timeline.policy, test.policy);
        EXPECT_EQ(timeline.entries.front().date, now);
        EXPECT_EQ(timeline.entries.front().day, QStringLiteral("2024-05-20"));
        for (std::size_t index = 0; index < timeline.entries.size(); ++index) {
            const SnapshotEntry& entry = timeline.entries[index];
            // Each entry carries the whole snapshot, not just the part for its own day.
            EXPECT_EQ(entry.snapshot, test.snapshot);
            const QDate date = today.addDays(static_cast<qint64>(index));
            EXPECT_EQ(entry.day, date.toString(QStringLiteral("yyyy-MM-dd")));
            // The first entry is left out: it starts at 15:30 instead of midnight, and in several
            // cases today has no ayah.
            if (index > 0) {
                EXPECT_EQ(entry.date, QDateTime(date, QTime(0, 0), jakartaZone())) << index;
                ASSERT_TRUE(entry.dailyAyah());
                EXPECT_EQ(entry.dailyAyah()->ayah, 255 + static_cast<qint64>(index));
            }
        }
    }
}

TEST(SnapshotProviderTest, FollowingDaysStartAtLocalMidnightAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        QDate today;
        /// The first moment of the day after `today`, in local time: midnight, or the hour a skipped
        /// midnight jumps to.
        QTime firstMoment;
        /// The length of the day after `today`, in hours.
        qint64 changedDayHours;
    };
    // The clock change falls on the day after `today`: 10 March in New York, 27 October in Berlin
    // and 8 September in Santiago.
    const Case cases[] = {
        {"America/New_York", QDate(2024, 3, 9), QTime(0, 0), 23},
        {"Europe/Berlin", QDate(2024, 10, 26), QTime(0, 0), 25},
        // Clocks here go from 23:59:59 straight to 01:00 on the first day of summer time.
        {"America/Santiago", QDate(2024, 9, 7), QTime(1, 0), 23},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.zone);
        const QTimeZone zone(test.zone);
        // Zone names are looked up in the time zone database, so a system without the entry fails
        // here and not with puzzling times below.
        ASSERT_TRUE(zone.isValid());
        const QDateTime now(test.today, QTime(20, 0), zone);
        const SnapshotTimeline timeline =
            providerAt(snapshotCovering(test.today, days(0, 3)), now, zone).getTimeline();
        ASSERT_EQ(timeline.entries.size(), 4u);
        for (std::size_t index = 1; index < timeline.entries.size(); ++index) {
            const QDateTime local = timeline.entries[index].date.toTimeZone(zone);
            EXPECT_EQ(local.date(), test.today.addDays(static_cast<qint64>(index)));
            // Only the entry for the day after `today` can start late; the days after it begin at
            // midnight again.
            EXPECT_EQ(local.time(), index == 1 ? test.firstMoment : QTime(0, 0));
            EXPECT_EQ(timeline.entries[index].day, local.date().toString(QStringLiteral("yyyy-MM-dd")));
        }
        // Calendar days, not fixed steps: the changed day is shorter or longer, the next one 24 hours again.
        EXPECT_EQ(timeline.entries[1].date.secsTo(timeline.entries[2].date), test.changedDayHours * 3600);
        EXPECT_EQ(timeline.entries[2].date.secsTo(timeline.entries[3].date), 24 * 3600);
    }
}

TEST(SnapshotProviderTest, PlaceholderReadsNothingAndSnapshotReadsOnce) {
    int reads = 0;
    const QDateTime now(QDate(2024, 5, 20), QTime(9, 0), jakartaZone());
    const WidgetSnapshot snapshot = snapshotCovering(now.date(), {0});
    // `reads` is captured by reference to count the loads, while the snapshot is copied.
    const SnapshotProvider provider(
        [&reads, snapshot] {
            ++reads;
            return std::optional<WidgetSnapshot>(snapshot);
        },
        [now] { return now; }, [] { return jakartaZone(); });

    const SnapshotEntry placeholder = provider.placeholder();
    EXPECT_EQ(reads, 0);
    // The inner parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(placeholder, (SnapshotEntry{now, QStringLiteral("2024-05-20"), std::nullopt}));

    const SnapshotEntry entry = provider.getSnapshot();
    // The count is still cumulative, so 1 also confirms that the placeholder added nothing.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(entry, (SnapshotEntry{now, QStringLiteral("2024-05-20"), snapshot}));
    EXPECT_EQ(entry.dailyAyah()->ayah, 255);
}

TEST(SnapshotProviderTest, DayKeyIsTheDayOfTheMomentInTheCalendarZone) {
    // 23:30 in Jakarta is already the next day in Tokyo and still the same one in London.
    const QDateTime now(QDate(2024, 12, 31), QTime(23, 30), jakartaZone());
    EXPECT_EQ(providerAt(std::nullopt, now).placeholder().day, QStringLiteral("2024-12-31"));
    // 23:30 at UTC+7 is 16:30 UTC, which is 01:30 on 1 January in Tokyo at UTC+9 and 16:30 on 31
    // December in London.
    EXPECT_EQ(providerAt(std::nullopt, now, QTimeZone("Asia/Tokyo")).placeholder().day, QStringLiteral("2025-01-01"));
    EXPECT_EQ(providerAt(std::nullopt, now, QTimeZone("Europe/London")).placeholder().day,
              QStringLiteral("2024-12-31"));
}

} // namespace
