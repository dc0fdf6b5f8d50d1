/*
 * Drives the model that shows an update check to the GUI, with lambdas in place of the real check.
 * checkNow() starts the function on a worker, its reports reach observers on the GUI thread, and
 * checkFinished marks the end, when the state tells how it went. Delivery depends on the event
 * loop, which the tests run through QSignalSpy::wait(), so a QCoreApplication must exist. Locals
 * that a lambda captures by reference have to outlive the worker's use of them.
 */
#include "data/download/URLLoadingError.h"
#include "data/translation/SourceUpdateModel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

using namespace tarvilo;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The two times differ so that a test can tell a kept time from one brought by a check.
const QDateTime kStored = QDateTime::fromSecsSinceEpoch(1740000000, Qt::UTC);
const QDateTime kChecked = QDateTime::fromSecsSinceEpoch(1750000000, Qt::UTC);

// Makes one update for each applied key, so both lists agree in length. The keys are moved into
// the result only after the loop has read them.
TranslationCheckResult resultWith(std::vector<QString> applied) {
    std::vector<TranslationUpdate> updates;
    for (const QString& key : applied) {
        updates.push_back({RemoteTranslation{key, u"id"_s, u"2"_s, 1, u"T"_s, u"D"_s}, std::nullopt});
    }
    return TranslationCheckResult{kChecked, std::move(updates), std::move(applied)};
}

/// Waits until the model reports the end of its check.
bool finished(SourceUpdateModel& model, QSignalSpy& spy, int count = 1) {
    // The count is tested before waiting, because the signal may already have come. It covers the
    // whole life of the spy, so a test that runs several checks passes 1, 2 and 3 in turn. The 5 s
    // limit holds for each wait.
    while (spy.count() < count) {
        if (!spy.wait(5000)) {
            return false;
        }
    }
    return !model.isChecking();
}

/// What the model showed, as seen by its observers on the GUI thread.
struct Observer {
    // The connections keep this observer's address, so it must not be copied or moved while the
    // model can still signal.
    explicit Observer(SourceUpdateModel& model) {
        // A lambda connected without a context object runs in the thread that emits, so
        // currentThread() tells where the model emitted. The flag stays false after a single wrong
        // thread.
        QObject::connect(&model, &SourceUpdateModel::progressChanged, [this, &model] {
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
            progress.push_back(model.progress());
        });
        QObject::connect(&model, &SourceUpdateModel::generationChanged,
                         [this, &model] { generations.push_back(model.generation()); });
    }
    std::vector<std::optional<TranslationCheckProgress>> progress;
    std::vector<qint64> generations;
    bool onGuiThread = true;
};

TEST(SourceUpdateModelTest, ACheckWithoutUpdatesEndsUpToDate) {
    SourceUpdateModel model(kStored, [](const SourceUpdateModel::ProgressHandler& report, std::stop_token) {
        report(TranslationCheckProgress::checkingVersions());
        return resultWith({});
    });
    Observer observer(model);
    QSignalSpy finishedSpy(&model, &SourceUpdateModel::checkFinished);
    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::Idle{}));
    EXPECT_EQ(model.progress(), std::nullopt);

    model.checkNow();
    // True at once, before the event loop has run, so a caller can rely on it right after
    // checkNow().
    EXPECT_TRUE(model.isChecking());
    ASSERT_TRUE(finished(model, finishedSpy));

    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::UpToDate{}));
    EXPECT_EQ(model.lastCheckedAt(), kChecked);
    // The end of a check raises the generation even when nothing was applied.
    EXPECT_EQ(model.generation(), 1);
    EXPECT_EQ(model.progress(), std::nullopt);
    // The closing nullopt is a change of its own: the end of a check clears the progress.
    EXPECT_EQ(observer.progress, (std::vector<std::optional<TranslationCheckProgress>>{
                                     TranslationCheckProgress::checkingVersions(), std::nullopt}));
    EXPECT_EQ(finishedSpy.count(), 1);
}

TEST(SourceUpdateModelTest, SavedTranslationsRaiseTheGenerationAsTheyArrive) {
    // Many reports from the worker: every one arrives, in order, on the GUI thread.
    SourceUpdateModel model(std::nullopt,
                            [](const SourceUpdateModel::ProgressHandler& report, std::stop_token) {
                                report(TranslationCheckProgress::checkingVersions());
                                for (int i = 1; i <= 200; ++i) {
                                    report(TranslationCheckProgress::downloading(u"k"_s, i, 200));
                                }
                                report(TranslationCheckProgress::saved(u"a"_s, 1, 2));
                                report(TranslationCheckProgress::downloading(u"b"_s, 2, 2));
                                report(TranslationCheckProgress::saved(u"b"_s, 2, 2));
                                return resultWith({u"a"_s, u"b"_s});
                            });
    Observer observer(model);
    QSignalSpy finishedSpy(&model, &SourceUpdateModel::checkFinished);

    model.checkNow();
    ASSERT_TRUE(finished(model, finishedSpy));

    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::Updated{2}));
    // One step for each saved translation and one for the end of the check: "a" gives 1, "b" gives
    // 2, the end gives 3. Downloads raise nothing.
    EXPECT_EQ(observer.generations, (std::vector<qint64>{1, 2, 3}));
    // 1 for checking versions, 200 downloads, 3 reports for the two saves and the download between
    // them, and the final clearing make 205. Index 0 is the version check, so download i sits at
    // index i, and the last save at 203.
    ASSERT_EQ(observer.progress.size(), 205u);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_EQ(observer.progress[std::size_t(i)], TranslationCheckProgress::downloading(u"k"_s, i, 200));
    }
    EXPECT_EQ(observer.progress[203], TranslationCheckProgress::saved(u"b"_s, 2, 2));
    EXPECT_EQ(observer.progress.back(), std::nullopt);
    EXPECT_TRUE(observer.onGuiThread);
}

TEST(SourceUpdateModelTest, CancellingAndFailingKeepTheLastCheckedTime) {
    // The worker reads these while the test thread sets them, hence atomics. They are declared
    // before the model, so they are destroyed after it.
    std::atomic_int calls = 0;
    std::atomic_bool failNext = false;
    std::atomic_bool ignoreStop = false;
    SourceUpdateModel model(kStored, [&](const SourceUpdateModel::ProgressHandler&, std::stop_token stop) {
        ++calls;
        // Tested before the loop, since nobody asks the third check to stop and it would otherwise
        // wait without end.
        if (failNext) {
            throw URLLoadingError(URLLoadingError::Code::networkFailure, u"Connection refused"_s);
        }
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(1ms);
        }
        if (ignoreStop) {
            return resultWith({});
        }
        throw std::runtime_error("stopped"); // cancel() alone makes it a cancellation
    });
    QSignalSpy finishedSpy(&model, &SourceUpdateModel::checkFinished);

    model.cancel(); // idle: nothing happens
    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::Idle{}));

    // Two quick requests start one check.
    model.checkNow();
    model.checkNow();
    // The stop may be requested before the worker has begun. The token keeps the request, so the
    // loop then ends on its first test.
    model.cancel();
    ASSERT_TRUE(finished(model, finishedSpy, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::Cancelled{}));
    // A cancelled check has no result, so the time given at construction stays, but its end still
    // counts as a generation.
    EXPECT_EQ(model.lastCheckedAt(), kStored);
    EXPECT_EQ(model.generation(), 1);

    // A check that completes despite the request keeps its real result.
    ignoreStop = true;
    model.checkNow();
    model.cancel();
    ASSERT_TRUE(finished(model, finishedSpy, 2));
    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::UpToDate{}));

    // The next check starts afresh: its failure is a failure, not a cancellation.
    failNext = true;
    model.checkNow();
    ASSERT_TRUE(finished(model, finishedSpy, 3));
    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::Failed{}));
    // This time came from the second check, and the failure after it leaves it alone.
    EXPECT_EQ(model.lastCheckedAt(), kChecked);
    // Cancelled, completed and failed checks each raised it by one.
    EXPECT_EQ(model.generation(), 3);
    EXPECT_EQ(calls, 3);
}

TEST(SourceUpdateModelTest, TheCancellationErrorEndsCancelled) {
    // The lambda needs its written return type: its body only throws, so void would be deduced.
    // cancel() is not called here, so the error alone must lead to Cancelled, the counterpart of
    // the runtime_error above that cancel() turned into one.
    SourceUpdateModel model(
        std::nullopt,
        [](const SourceUpdateModel::ProgressHandler&, std::stop_token) -> TranslationCheckResult {
            throw URLLoadingError::cancelled();
        });
    QSignalSpy finishedSpy(&model, &SourceUpdateModel::checkFinished);
    model.checkNow();
    ASSERT_TRUE(finished(model, finishedSpy));
    EXPECT_EQ(model.state(), SourceUpdateModel::State(SourceUpdateModel::Cancelled{}));
    EXPECT_EQ(model.lastCheckedAt(), std::nullopt);
}

// The first latch proves that the worker is inside the check, and the second holds it there until
// the model is gone. Destroying the model must not wait for the worker: release is counted down
// only after the scope ends, so waiting would block for good.
TEST(SourceUpdateModelTest, AModelReleasedDuringACheckDropsItsReports) {
    std::latch started(1);
    std::latch release(1);
    std::atomic_bool returned = false;
    {
        SourceUpdateModel model(std::nullopt,
                                [&](const SourceUpdateModel::ProgressHandler& report, std::stop_token) {
                                    started.count_down();
                                    release.wait();
                                    // Runs when the model no longer exists, so the handler must
                                    // not touch it.
                                    report(TranslationCheckProgress::checkingVersions());
                                    returned = true;
                                    return resultWith({});
                                });
        model.checkNow();
        started.wait();
    }
    release.count_down();
    while (!returned) {
        std::this_thread::sleep_for(1ms);
    }
    // The worker ends normally and nothing reaches the released model (the sanitizers watch).
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    // Runs whatever the late report or result may have queued, so a delivery to the destroyed
    // model would happen here, inside the test.
    QCoreApplication::processEvents();
}

} // namespace
