/*
 * Drives an update model through checks the user starts, results handed over from the background
 * and changes of the automatic-check setting. The fixture builds the model over a fake defaults
 * store, records its setting callbacks and gives it a check function scripted by the test. A user
 * check runs apart from the test thread, so the tests start it, let the event loop turn until
 * checkFinished is counted, and only then look at the state.
 */
#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/AppUpdateModel.h"
#include "support/FakeUserDefaults.h"
#include "support/ReleaseFeeds.h"

#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

AppRelease releaseOfVersion(const QString& version) {
    return AppRelease{version,      u"1"_s,      std::nullopt, QUrl(ReleaseFeeds::downloadURL()),
                      std::nullopt, std::nullopt};
}

class AppUpdateModelTest : public ::testing::Test {
protected:
    std::unique_ptr<AppUpdateModel> model(AppUpdateModel::Check check) {
        return std::make_unique<AppUpdateModel>(
            AppUpdatePreference(defaults), [this](bool enabled) { changes.push_back(enabled); },
            std::move(check));
    }
    // `count` is the total since the spy was made, not a number of new signals, so one that came
    // earlier needs no wait. The 5000 ms apply to one signal at a time.
    static bool finished(AppUpdateModel& subject, QSignalSpy& spy, int count) {
        while (spy.count() < count) {
            if (!spy.wait(5000)) {
                return false;
            }
        }
        return !subject.isChecking();
    }

    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    std::vector<bool> changes;
};

TEST_F(AppUpdateModelTest, AUserCheckDecidesWhileBackgroundResultsWait) {
    // The check captures this and the next two locals by reference. Declared before the model,
    // they are destroyed after it.
    std::atomic_int calls = 0;
    std::latch proceed(1);
    std::atomic_bool fail = false;
    const auto subject = model([&](std::stop_token) {
        // Holding the first call at the latch keeps the check running while the test asks again
        // and hands over a background result.
        if (++calls == 1) {
            proceed.wait();
        }
        if (fail) {
            throw AppUpdateError::badStatus(500);
        }
        return AppUpdateOutcome::availableRelease(releaseOfVersion(u"2.0"_s));
    });
    QSignalSpy finishedSpy(subject.get(), &AppUpdateModel::checkFinished);
    QSignalSpy stateSpy(subject.get(), &AppUpdateModel::stateChanged);

    subject->checkNow();
    subject->checkNow();
    subject->receiveBackground(AppUpdateOutcome::upToDate()); // dropped: a user check runs
    EXPECT_TRUE(subject->isChecking());
    proceed.count_down();
    ASSERT_TRUE(finished(*subject, finishedSpy, 1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(subject->availableRelease(), releaseOfVersion(u"2.0"_s));
    // One signal for entering the check and one for its result; the repeated checkNow and the
    // dropped result add none.
    EXPECT_EQ(stateSpy.count(), 2);

    // An equal result signals nothing; a failure in the background keeps the offer.
    subject->receiveBackground(AppUpdateOutcome::availableRelease(releaseOfVersion(u"2.0"_s)));
    subject->receiveBackground(std::make_exception_ptr(AppUpdateError::badStatus(503)));
    EXPECT_EQ(stateSpy.count(), 2);
    EXPECT_EQ(subject->availableRelease(), releaseOfVersion(u"2.0"_s));
    // Up to date, unlike a failure, is an answer and replaces the offer.
    subject->receiveBackground(AppUpdateOutcome::upToDate());
    EXPECT_EQ(subject->state(), AppUpdateModel::State(AppUpdateModel::UpToDate{}));
    EXPECT_EQ(subject->availableRelease(), std::nullopt);

    fail = true;
    subject->checkNow();
    ASSERT_TRUE(finished(*subject, finishedSpy, 2));
    EXPECT_EQ(subject->state(), AppUpdateModel::State(AppUpdateModel::Failed{}));
    subject->checkNow();
    EXPECT_TRUE(subject->isChecking());
    ASSERT_TRUE(finished(*subject, finishedSpy, 3));
}

TEST_F(AppUpdateModelTest, OnlyAChangedSettingIsStoredAndTold) {
    defaults->setValue(u"appUpdate.autoCheck"_s, false);
    // Forgets the write made just above, so that the list holds only what the model writes.
    defaults->writes.clear();
    const auto subject = model([](std::stop_token) { return AppUpdateOutcome::upToDate(); });
    QSignalSpy spy(subject.get(), &AppUpdateModel::autoCheckEnabledChanged);
    EXPECT_FALSE(subject->isAutoCheckEnabled());

    subject->setAutoCheck(false);
    EXPECT_TRUE(defaults->writes.isEmpty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(spy.count(), 0);

    subject->setAutoCheck(true);
    EXPECT_EQ(defaults->writes, QStringList{u"appUpdate.autoCheck"_s});
    EXPECT_EQ(defaults->value(u"appUpdate.autoCheck"_s), QVariant(true));
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
