/*
 * Moves a fake clock through days and midnights and checks which entry the timeline model shows,
 * when it emits entryChanged and when it reads the snapshot again. Each test fills a World, builds
 * the model from its provider, then moves the clock or swaps the snapshot and calls check() or
 * reload(). The read count tells a step along the existing timeline from a rebuild.
 */
#include "host/WidgetTimelineModel.h"
#include "widgets/SnapshotFixtures.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

const QDate kToday(2024, 5, 20);

/// A clock and a snapshot the test moves, and how often the snapshot was read.
struct World {
    QDateTime now{kToday, QTime(22, 0), jakartaZone()};
    std::optional<WidgetSnapshot> snapshot;
    int reads = 0;

    // The lambdas capture this World by pointer, so it must outlive the model and stay in place;
    // declaring it before the model ensures that.
    SnapshotProvider provider() {
        return SnapshotProvider(
            [this] {
                ++reads;
                return snapshot;
            },
            [this] { return now; }, [] { return jakartaZone(); });
    }
    void at(const QDate& date, const QTime& time) { now = QDateTime(date, time, jakartaZone()); }
};

TEST(WidgetTimelineModelTest, ShowsTheEntryWhoseMidnightHasComeWithoutReadingAgain) {
    World world;
    // The offsets count days from kToday and the ayah follows them: 0 gives 255, 1 gives 256, 2
    // gives 257.
    world.snapshot = snapshotCovering(kToday, {0, 1, 2});
    WidgetTimelineModel model(world.provider());
    const QSignalSpy changed(&model, &WidgetTimelineModel::entryChanged);
    ASSERT_EQ(model.entry().dailyAyah()->ayah, 255);

    world.at(kToday, QTime(23, 59));
    model.check();
    EXPECT_EQ(changed.count(), 0);

    world.at(kToday.addDays(1), QTime(0, 0));
    model.check();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.entry().day, QStringLiteral("2024-05-21"));
    EXPECT_EQ(model.entry().dailyAyah()->ayah, 256);

    // A machine that slept through a day wakes on the entry of the day it wakes in.
    world.at(kToday.addDays(2), QTime(7, 0));
    model.check();
    EXPECT_EQ(model.entry().dailyAyah()->ayah, 257);
    // The one read is from building the model; both day changes were served from entries it
    // already had.
    EXPECT_EQ(world.reads, 1);
}

TEST(WidgetTimelineModelTest, RebuildsOnceTheLastEntrysDayHasEndedAndNotBefore) {
    World world;
    // Without any ayah the timeline still gets one entry, for today, and its end is what calls for
    // the next build.
    world.snapshot = snapshotCovering(kToday, {});
    WidgetTimelineModel model(world.provider());
    ASSERT_EQ(model.timeline().entries.size(), 1u);
    ASSERT_EQ(model.timeline().policy, SnapshotTimeline::ReloadPolicy::atEnd);

    // A one-entry timeline does not rebuild on every check of its own day.
    for (const QTime time : {QTime(22, 0), QTime(23, 0), QTime(23, 59, 59)}) {
        world.at(kToday, time);
        model.check();
    }
    EXPECT_EQ(world.reads, 1);

    // The application wrote ayahs since; the next day's build picks them up.
    world.snapshot = snapshotCovering(kToday, {1, 2});
    const QSignalSpy changed(&model, &WidgetTimelineModel::entryChanged);
    world.at(kToday.addDays(1), QTime(0, 0, 30));
    model.check();
    EXPECT_EQ(world.reads, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.entry().day, QStringLiteral("2024-05-21"));
    EXPECT_EQ(model.entry().dailyAyah()->ayah, 256);
    EXPECT_EQ(model.timeline().entries.size(), 2u);

    // A second check at the same moment finds the new timeline current and reads nothing.
    model.check();
    EXPECT_EQ(world.reads, 2);
}

TEST(WidgetTimelineModelTest, WithoutASnapshotOnlyAReloadReadsAgain) {
    World world;
    WidgetTimelineModel model(world.provider());
    ASSERT_EQ(model.timeline().policy, SnapshotTimeline::ReloadPolicy::never);

    world.at(kToday.addDays(3), QTime(12, 0));
    model.check();
    EXPECT_EQ(world.reads, 1);

    // Offset 0 now counts from the moved clock, three days after kToday, hence 2024-05-23 below.
    world.snapshot = snapshotCovering(world.now.date(), {0});
    const QSignalSpy changed(&model, &WidgetTimelineModel::entryChanged);
    model.reload();
    EXPECT_EQ(world.reads, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.entry().day, QStringLiteral("2024-05-23"));
    EXPECT_TRUE(model.entry().dailyAyah());

    // The same snapshot read again changes nothing the widgets draw.
    model.reload();
    EXPECT_EQ(changed.count(), 1);
}

TEST(WidgetTimelineModelTest, AClockSetBackBeforeTheTimelineRebuildsIt) {
    World world;
    world.snapshot = snapshotCovering(kToday, {-1, 0, 1});
    WidgetTimelineModel model(world.provider());
    ASSERT_EQ(model.entry().dailyAyah()->ayah, 255);

    // The snapshot covers 19 May (offset -1), but the timeline was built on 20 May, so check() has
    // to read again to reach ayah 254.
    world.at(kToday.addDays(-1), QTime(10, 0));
    model.check();
    EXPECT_EQ(world.reads, 2);
    EXPECT_EQ(model.entry().day, QStringLiteral("2024-05-19"));
    EXPECT_EQ(model.entry().dailyAyah()->ayah, 254);
}

} // namespace
