/*
 * Checks how the stored setting is read, and how the update service turns it into scheduled
 * background runs and delivered results. The service gets a scripted release client, a fake
 * defaults store and a fake background activity that the test runs by hand. A run goes from the
 * activity through the setting to the client, then to the registered handler and the activity's
 * completions. A test therefore waits for a checking run to complete before it changes the script
 * or the handler.
 */
#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/AppUpdateService.h"
#include "platform/QtUserDefaults.h"
#include "support/FakeBackgroundActivity.h"
#include "support/FakeUserDefaults.h"
#include "support/ReleaseFeeds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/// A client whose release, or failure, the test sets; callable from any thread.
class ScriptedReleaseClient : public AppReleaseClient {
public:
    AppRelease latestRelease(std::stop_token) const override {
        std::lock_guard guard(lock);
        ++calls;
        // The stored exception is thrown again on each call until the test resets it to null.
        if (failure) {
            std::rethrow_exception(failure);
        }
        return release;
    }
    mutable std::mutex lock;
    mutable int calls = 0;
    AppRelease release{u"2.0"_s,     u"1"_s,      std::nullopt, QUrl(ReleaseFeeds::downloadURL()),
                       std::nullopt, std::nullopt};
    // Tests assign this without taking the lock, so they do it only while no run is under way.
    std::exception_ptr failure;
};

TEST(AppUpdatePreferenceTest, ReadsOnlyAStoredFalseAsOff) {
    auto defaults = std::make_shared<FakeUserDefaults>();
    AppUpdatePreference preference(defaults);
    struct Case {
        std::optional<QVariant> stored;
        bool enabled;
    };
    const Case cases[] = {
        {std::nullopt, true},          {QVariant(false), false},    {QVariant(true), true},
        {QVariant(u"false"_s), false}, {QVariant(u"true"_s), true}, {QVariant(u"no"_s), true},
        {QVariant(0), true},
    };
    // One preference object serves all the cases, so it has to read the store at each call. The
    // zero must count as on, although QVariant converts it to false.
    for (const Case& c : cases) {
        if (c.stored) {
            defaults->setValue(u"appUpdate.autoCheck"_s, *c.stored);
        } else {
            defaults->removeValue(u"appUpdate.autoCheck"_s);
        }
        EXPECT_EQ(preference.isAutoCheckEnabled(), c.enabled)
            << (c.stored ? c.stored->toString().toStdString() : "");
    }

    // An ini file keeps values as text. Writing through one store, syncing, and reading through a
    // second one on the same path shows that a stored false survives the round trip.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"settings.ini"_s);
    {
        auto ini = std::make_shared<QtUserDefaults>(file);
        AppUpdatePreference(ini).setAutoCheckEnabled(false);
        ini->sync();
    }
    EXPECT_FALSE(AppUpdatePreference(std::make_shared<QtUserDefaults>(file)).isAutoCheckEnabled());
}

class AppUpdateServiceTest : public ::testing::Test {
protected:
    // The running version is 1.0 and the scripted release 2.0, so a check that gets an answer
    // finds an update.
    std::unique_ptr<AppUpdateService> service() {
        return std::make_unique<AppUpdateService>(u"1.0"_s, std::nullopt, client,
                                                  AppUpdatePreference(defaults),
                                                  FakeBackgroundActivity::makerOf(activity));
    }
    /// Collects what reaches the handler, from any thread.
    AppUpdateService::Handler collector() {
        return [this](const AppUpdateBackgroundResult& result) {
            std::lock_guard guard(lock);
            received.push_back(result);
        };
    }

    std::shared_ptr<ScriptedReleaseClient> client = std::make_shared<ScriptedReleaseClient>();
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    std::shared_ptr<FakeBackgroundActivity> activity = std::make_shared<FakeBackgroundActivity>();
    std::mutex lock;
    std::vector<AppUpdateBackgroundResult> received;
};

TEST_F(AppUpdateServiceTest, TheSettingGovernsTheSchedule) {
    const auto subject = service();
    // 86400 s is a day and 21600 s six hours. Construction configures the activity but schedules
    // nothing.
    EXPECT_EQ(activity->configuration, (BackgroundActivity::Configuration{
                                           u"com.brenmoor.tarvilo.app-update"_s, 86400s, 21600s, true}));
    EXPECT_EQ(activity->scheduleCount, 0);

    // Three windows: one schedule.
    subject->startBackgroundChecks();
    subject->startBackgroundChecks();
    subject->startBackgroundChecks();
    EXPECT_EQ(activity->scheduleCount, 1);

    subject->setAutoCheck(false);
    subject->setAutoCheck(false);
    EXPECT_EQ(activity->invalidateCount, 1);
    EXPECT_EQ(defaults->value(u"appUpdate.autoCheck"_s), QVariant(false));
    subject->startBackgroundChecks();
    EXPECT_EQ(activity->scheduleCount, 1);

    // Turning the setting on schedules at once, with no further call of startBackgroundChecks.
    subject->setAutoCheck(true);
    EXPECT_EQ(activity->scheduleCount, 2);
    EXPECT_TRUE(subject->backgroundChecksStarted());
}

TEST_F(AppUpdateServiceTest, RunsDeliverResultsOnlyToARegisteredHandler) {
    const auto subject = service();
    subject->startBackgroundChecks();

    // No handler yet: the result is dropped, the run still finishes.
    ASSERT_TRUE(activity->run());
    // Without this wait the first result could still arrive after the handler is set, making three
    // received results instead of two.
    ASSERT_TRUE(activity->waitForCompletions(1));
    subject->setBackgroundHandler(collector());

    client->failure = std::make_exception_ptr(AppUpdateError::badStatus(500));
    ASSERT_TRUE(activity->run());
    ASSERT_TRUE(activity->waitForCompletions(2));
    client->failure = nullptr;
    ASSERT_TRUE(activity->run());
    ASSERT_TRUE(activity->waitForCompletions(3));

    // Turned off only in the defaults store: the run is deferred without checking.
    defaults->setValue(u"appUpdate.autoCheck"_s, false);
    // No wait follows this run, and the setting is switched back at once, so the deferral has to
    // be decided before run() returns.
    ASSERT_TRUE(activity->run());
    defaults->setValue(u"appUpdate.autoCheck"_s, true);
    activity->defer = true;
    ASSERT_TRUE(activity->run());

    EXPECT_EQ(activity->completions(),
              (std::vector{BackgroundActivity::Result::finished, BackgroundActivity::Result::finished,
                           BackgroundActivity::Result::finished, BackgroundActivity::Result::deferred,
                           BackgroundActivity::Result::deferred}));
    // Of the five runs, the two deferred ones never reach the client.
    EXPECT_EQ(client->calls, 3);
    std::lock_guard guard(lock);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::exception_ptr>(received[0]));
    EXPECT_EQ(std::get<AppUpdateOutcome>(received[1]), AppUpdateOutcome::availableRelease(client->release));
    // The guard on `lock` is still held, so checkNow must return its outcome without going through
    // the collector, which takes the same lock.
    EXPECT_EQ(subject->checkNow(), AppUpdateOutcome::availableRelease(client->release));
}

} // namespace
