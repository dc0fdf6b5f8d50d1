#include "platform/QtUserDefaults.h"
#include "platform/TimerBackgroundActivity.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace std::chrono_literals;
using Result = BackgroundActivity::Result;

namespace {

const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1750000000, Qt::UTC);
constexpr qint64 kDay = 86400;

class TimerBackgroundActivityTest : public ::testing::Test {
protected:
    /// A fresh activity over a fresh settings object on the same file, as after a restart.
    void restart() {
        activity.reset();
        defaults = std::make_shared<QtUserDefaults>(folder.filePath(QStringLiteral("settings.ini")));
        activity = std::make_unique<TimerBackgroundActivity>(
            BackgroundActivity::Configuration{QStringLiteral("test.daily"), 86400s, 21600s, true}, defaults,
            TimerBackgroundActivity::Timing{.pollInterval = 1h, .startDelay = 120s, .retryDelay = 900s},
            [this] { return now; }, [this] { return offline; });
        activity->schedule([this](const BackgroundActivity::Completion& completion) {
            ++runs;
            pending = completion;
        });
    }
    /// Moves the clock to `seconds` after kStart and lets the activity look at it.
    void at(qint64 seconds) {
        now = kStart.addSecs(seconds);
        activity->poll();
    }
    /// Completes the run in progress, as a worker thread would, and lets the result arrive.
    void complete(Result result) {
        ASSERT_TRUE(pending);
        pending(result);
        pending = nullptr;
        QCoreApplication::sendPostedEvents();
    }

    QTemporaryDir folder;
    std::shared_ptr<QtUserDefaults> defaults;
    std::unique_ptr<TimerBackgroundActivity> activity;
    QDateTime now = kStart;
    bool offline = false;
    int runs = 0;
    BackgroundActivity::Completion pending;
};

TEST_F(TimerBackgroundActivityTest, TheDueTimeSurvivesARestart) {
    restart();
    EXPECT_EQ(activity->dueAt(), kStart.addSecs(120)); // never run: shortly after start
    at(119);
    EXPECT_EQ(runs, 0);
    at(120);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(activity->dueAt(), std::nullopt);
    complete(Result::finished);
    EXPECT_EQ(activity->lastFinishedAt(), kStart.addSecs(120));

    now = kStart.addSecs(3 * 3600);
    defaults->sync();
    restart();
    EXPECT_EQ(activity->dueAt(), kStart.addSecs(120 + kDay));
    at(120 + kDay - 1);
    EXPECT_EQ(runs, 1);
    at(120 + kDay);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerBackgroundActivityTest, AnOverdueRunHappensOnceWhateverTheClockDoes) {
    restart();
    at(120);
    complete(Result::finished);

    // A week asleep: one run when the machine wakes, however often the timer then fires.
    at(7 * kDay);
    at(7 * kDay + 60);
    EXPECT_EQ(runs, 2);
    complete(Result::finished);
    at(7 * kDay + 120);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(activity->dueAt(), kStart.addSecs(8 * kDay + 60));

    // The clock set back a month: at most one interval of waiting.
    at(-23 * kDay);
    EXPECT_EQ(activity->dueAt(), kStart.addSecs(-22 * kDay));
    at(-22 * kDay);
    EXPECT_EQ(runs, 3);
}

TEST_F(TimerBackgroundActivityTest, ADeferredRunIsRetriedSoonWithoutRecordingIt) {
    restart();
    offline = true;
    EXPECT_TRUE(activity->shouldDefer());
    at(120);
    complete(Result::deferred);
    EXPECT_EQ(activity->lastFinishedAt(), std::nullopt);
    EXPECT_EQ(activity->dueAt(), kStart.addSecs(120 + 900));
    at(120 + 899);
    EXPECT_EQ(runs, 1);
    at(120 + 900);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerBackgroundActivityTest, InvalidatingStopsTheSchedule) {
    restart();
    at(120);
    activity->invalidate();
    complete(Result::finished); // the run that was going on still counts as done
    EXPECT_EQ(activity->lastFinishedAt(), kStart.addSecs(120));
    EXPECT_EQ(activity->dueAt(), std::nullopt);
    at(30 * kDay);
    EXPECT_EQ(runs, 1);
}

} // namespace
