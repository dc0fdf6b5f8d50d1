/*
 * Follows an update check from the checker through the scheduler to the service that owns both. A
 * check fetches the list once, compares its version texts with the installed ones, imports what
 * differs if asked to, and records the check time as its last step, so a failed check keeps the
 * old time. The scheduler runs such a check when its background activity fires and passes the
 * result or the exception to a handler on a worker thread. Tests that use the activity must
 * therefore wait for its completion before they read outcomes.
 */
#include "data/download/URLLoadingError.h"
#include "data/storage/SQLiteStoreError.h"
#include "data/translation/QuranEncError.h"
#include "data/translation/TranslationUpdateChecker.h"
#include "data/translation/TranslationUpdateScheduler.h"
#include "data/translation/TranslationUpdateService.h"
#include "support/FakeBackgroundActivity.h"
#include "support/FakeQuranEncClient.h"
#include "support/FakeTranslationStore.h"
#include "support/QuranEncResponses.h"

#include <gtest/gtest.h>
#include <mutex>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kAffairs = u"indonesian_affairs"_s;
const QString kCheckedSabiq = u"indonesian_sabiq"_s;
const QString kCheckedComplex = u"indonesian_complex"_s;
const QDateTime kCheckNow = QDateTime::fromSecsSinceEpoch(1750000000, Qt::UTC);
// Marks what existed before a check. Finding this time afterwards means the install or the last
// check time was not rewritten.
const QDateTime kEarlier = QDateTime::fromSecsSinceEpoch(1740000000, Qt::UTC);

class TranslationUpdateCheckerTest : public ::testing::Test {
protected:
    /// A checker whose importer fetches surahs 1 and 2 and expects no total, so each import is two requests.
    TranslationUpdateChecker checker() const {
        return TranslationUpdateChecker(client, store,
                                        TranslationImporter(client, store, {1, 2}, std::nullopt),
                                        [] { return kCheckNow; });
    }
    // Progress is appended to reports and not cleared between calls, so a test comparing the whole
    // list should call this once.
    TranslationCheckResult check(bool apply) {
        return checker().check(
            apply, [this](const TranslationCheckProgress& progress) { reports.push_back(progress); });
    }
    // Seven ayahs of surah 1 are enough, since the check looks at the version and the importer
    // here expects no total.
    void install(const QString& key, const QString& version) {
        store->replace(QuranEncResponses::entry(key, version), QuranEncResponses::verses(key, 1, 7),
                       kEarlier);
    }

    std::shared_ptr<FakeQuranEncClient> client = std::make_shared<FakeQuranEncClient>();
    std::shared_ptr<FakeTranslationStore> store = std::make_shared<FakeTranslationStore>();
    std::vector<TranslationCheckProgress> reports;
};

TEST_F(TranslationUpdateCheckerTest, NothingInstalledImportsAllThreeInOrder) {
    // The list's own order is not the order of the updates.
    client->list = {
        QuranEncResponses::entry(kCheckedComplex, u"3"_s), QuranEncResponses::entry(u"english_x"_s, u"1"_s),
        QuranEncResponses::entry(kCheckedSabiq, u"2"_s), QuranEncResponses::entry(kAffairs, u"1"_s)};

    const TranslationCheckResult result = check(true);

    EXPECT_EQ(result,
              (TranslationCheckResult{kCheckNow,
                                      {{QuranEncResponses::entry(kAffairs, u"1"_s), std::nullopt},
                                       {QuranEncResponses::entry(kCheckedSabiq, u"2"_s), std::nullopt},
                                       {QuranEncResponses::entry(kCheckedComplex, u"3"_s), std::nullopt}},
                                      {kAffairs, kCheckedSabiq, kCheckedComplex}}));
    // The numbers are the position among the updates, counted from 1, and the number of updates.
    // The total of 3 is known before the first download, so the comparison is finished before
    // importing starts.
    EXPECT_EQ(reports, (std::vector<TranslationCheckProgress>{
                           TranslationCheckProgress::checkingVersions(),
                           TranslationCheckProgress::downloading(kAffairs, 1, 3),
                           TranslationCheckProgress::saved(kAffairs, 1, 3),
                           TranslationCheckProgress::downloading(kCheckedSabiq, 2, 3),
                           TranslationCheckProgress::saved(kCheckedSabiq, 2, 3),
                           TranslationCheckProgress::downloading(kCheckedComplex, 3, 3),
                           TranslationCheckProgress::saved(kCheckedComplex, 3, 3)}));
    EXPECT_EQ(client->requests().first(), u"list/id"_s);
    // One list request plus 3 translations of 2 surahs each: 1 + 3 * 2 = 7.
    EXPECT_EQ(client->requests().size(), 7);
    EXPECT_EQ(store->installed(kCheckedComplex)->version, u"3"_s);
    EXPECT_EQ(store->lastCheckedAt(), kCheckNow);
}

// Version texts are compared as they stand, without trimming or ordering. The trailing space makes
// "2 " differ from "2", so this one translation is updated and the two equal ones are left alone.
TEST_F(TranslationUpdateCheckerTest, OnlyTheExactVersionTextDecides) {
    install(kAffairs, u"1"_s);
    install(kCheckedSabiq, u"2"_s);
    install(kCheckedComplex, u"3"_s);
    client->list = {QuranEncResponses::entry(kAffairs, u"1"_s),
                    QuranEncResponses::entry(kCheckedSabiq, u"2 "_s),
                    QuranEncResponses::entry(kCheckedComplex, u"3"_s)};

    const TranslationCheckResult result = check(true);

    EXPECT_EQ(result.updates,
              (std::vector<TranslationUpdate>{{QuranEncResponses::entry(kCheckedSabiq, u"2 "_s), u"2"_s}}));
    EXPECT_EQ(result.applied, (std::vector<QString>{kCheckedSabiq}));
    // The text is stored with its space. Were it trimmed here, the next check would find the same
    // difference again.
    EXPECT_EQ(store->installed(kCheckedSabiq)->version, u"2 "_s);
    EXPECT_EQ(store->installed(kAffairs)->installedAt, kEarlier);
}

TEST_F(TranslationUpdateCheckerTest, WithoutUpdatesOnlyTheTimeIsWritten) {
    install(kAffairs, u"1"_s);
    install(kCheckedSabiq, u"2"_s);
    client->list = {QuranEncResponses::entry(kAffairs, u"1"_s),
                    QuranEncResponses::entry(kCheckedSabiq, u"2"_s)};

    EXPECT_EQ(check(true), (TranslationCheckResult{kCheckNow, {}, {}}));
    EXPECT_EQ(reports, (std::vector<TranslationCheckProgress>{TranslationCheckProgress::checkingVersions()}));
    // The list is the only request; a translation that is current costs no surah downloads.
    EXPECT_EQ(client->requests(), QStringList{u"list/id"_s});
    // The list lacks kCheckedComplex: it is neither updated nor reported.
    EXPECT_EQ(store->installed(kCheckedComplex), std::nullopt);
    EXPECT_EQ(store->lastCheckedAt(), kCheckNow);
}

// With apply false the update is returned together with the version it would replace, but applied
// stays empty and the store keeps version 1. The check still counts as done, so its time is
// written.
TEST_F(TranslationUpdateCheckerTest, UpdatesCanBeReportedWithoutApplyingThem) {
    install(kAffairs, u"1"_s);
    client->list = {QuranEncResponses::entry(kAffairs, u"2"_s)};

    EXPECT_EQ(check(false), (TranslationCheckResult{
                                kCheckNow, {{QuranEncResponses::entry(kAffairs, u"2"_s), u"1"_s}}, {}}));
    EXPECT_EQ(reports, (std::vector<TranslationCheckProgress>{TranslationCheckProgress::checkingVersions()}));
    EXPECT_EQ(store->installed(kAffairs)->version, u"1"_s);
    EXPECT_EQ(store->lastCheckedAt(), kCheckNow);
}

// The updates are not one transaction. The translation saved before the failure stays, the failing
// one is not stored, and the one after it is not tried.
TEST_F(TranslationUpdateCheckerTest, AFailedImportEndsTheCheckAndKeepsTheLastCheckedTime) {
    store->setLastCheckedAt(kEarlier);
    client->list = {QuranEncResponses::entry(kAffairs, u"1"_s),
                    QuranEncResponses::entry(kCheckedSabiq, u"2"_s),
                    QuranEncResponses::entry(kCheckedComplex, u"3"_s)};
    // Surah 1 of this translation still succeeds, so the failure falls in the middle of an import.
    client->suraErrors[{kCheckedSabiq, 2}] = std::make_exception_ptr(QuranEncError::badStatus(500));

    try {
        check(true);
        ADD_FAILURE() << "the check succeeded";
    } catch (const QuranEncError& error) {
        EXPECT_EQ(error, QuranEncError::badStatus(500));
    }
    EXPECT_EQ(store->installed(kAffairs)->version, u"1"_s);
    EXPECT_EQ(store->installed(kCheckedSabiq), std::nullopt);
    EXPECT_EQ(store->installed(kCheckedComplex), std::nullopt);
    // The time is kept although one translation was updated, because the check as a whole did not
    // succeed.
    EXPECT_EQ(store->lastCheckedAt(), kEarlier);
    // The failing translation is announced as downloading but has no saved report after it.
    EXPECT_EQ(reports.back(), TranslationCheckProgress::downloading(kCheckedSabiq, 2, 3));
}

TEST_F(TranslationUpdateCheckerTest, FailuresBeforeAnyImportWriteNothing) {
    store->setLastCheckedAt(kEarlier);
    client->list = {QuranEncResponses::entry(kAffairs, u"1"_s)};

    // Three failures in turn: fetching the list, reading the installed version, and a stop
    // requested before the check begins. Each fault is cleared before the next, so that every
    // exception has its own cause.
    client->listError = std::make_exception_ptr(QuranEncError::malformedResponse(u"list: kunci"_s));
    EXPECT_THROW(check(true), QuranEncError);
    client->listError = nullptr;

    store->failingInstalledKeys = {kAffairs};
    EXPECT_THROW(check(true), SQLiteStoreError);
    // Also needed for the assertions at the end, which read this same key from the store.
    store->failingInstalledKeys.clear();

    std::stop_source stop;
    stop.request_stop();
    try {
        checker().check(true, {}, stop.get_token());
        ADD_FAILURE() << "the check succeeded";
    } catch (const URLLoadingError& error) {
        EXPECT_EQ(error.code, URLLoadingError::Code::cancelled);
    }
    EXPECT_EQ(store->installed(kAffairs), std::nullopt);
    EXPECT_EQ(store->lastCheckedAt(), kEarlier);
}

/// Background outcomes as they arrive on worker threads.
struct Outcomes {
    // Guards received, which the handler fills from worker threads; tests hold it while they read.
    std::mutex lock;
    std::vector<TranslationBackgroundResult> received;

    // The handler keeps a pointer to this object, so the object must outlive whatever holds the
    // handler.
    std::function<void(const TranslationBackgroundResult&)> handler() {
        return [this](const TranslationBackgroundResult& outcome) {
            std::lock_guard guard(lock);
            received.push_back(outcome);
        };
    }
};

// Adds a background activity to the checker fixture, so a scheduled run works on the same fake
// client and store. The scheduler is a local of each test and is destroyed before outcomes, to
// which its handler points.
class TranslationUpdateSchedulerTest : public TranslationUpdateCheckerTest {
protected:
    std::unique_ptr<TranslationUpdateScheduler> scheduler() {
        return std::make_unique<TranslationUpdateScheduler>(checker(), 3600s, u"test.activity"_s,
                                                            outcomes.handler(),
                                                            FakeBackgroundActivity::makerOf(activity));
    }

    std::shared_ptr<FakeBackgroundActivity> activity = std::make_shared<FakeBackgroundActivity>();
    Outcomes outcomes;
};

TEST_F(TranslationUpdateSchedulerTest, SchedulesOnceUntilStopped) {
    const auto subject = scheduler();
    // The third value is a quarter of the interval: 3600 s / 4 = 900 s. Constructing the scheduler
    // sets up the activity but does not schedule it.
    EXPECT_EQ(activity->configuration,
              (BackgroundActivity::Configuration{u"test.activity"_s, 3600s, 900s, true}));
    EXPECT_EQ(activity->scheduleCount, 0);

    subject->start();
    // A second start while running must not schedule the activity again.
    subject->start();
    EXPECT_TRUE(subject->started());
    EXPECT_EQ(activity->scheduleCount, 1);

    subject->stop();
    EXPECT_FALSE(subject->started());
    EXPECT_EQ(activity->invalidateCount, 1);
    EXPECT_FALSE(activity->scheduled);
    // Stopping is not final: a later start schedules once more, which brings the count to 2.
    subject->start();
    EXPECT_EQ(activity->scheduleCount, 2);
    EXPECT_TRUE(activity->scheduled);
}

TEST_F(TranslationUpdateSchedulerTest, ARunChecksAndFinishesEvenWhenTheCheckFails) {
    client->list = {QuranEncResponses::entry(kAffairs, u"1"_s)};
    const auto subject = scheduler();
    subject->start();

    ASSERT_TRUE(activity->run());
    // run returns a flag for having started, not for the check being done, so the test waits. The
    // number is the running total of completions, hence 2 for the second run.
    ASSERT_TRUE(activity->waitForCompletions(1));
    // Set after the first check has completed, so the worker is not using the client while it
    // changes.
    client->listError = std::make_exception_ptr(QuranEncError::badStatus(503));
    ASSERT_TRUE(activity->run());
    ASSERT_TRUE(activity->waitForCompletions(2));

    // A failed check finishes its activity like a successful one; the error reaches the handler
    // alone.
    EXPECT_EQ(activity->completions(),
              (std::vector{BackgroundActivity::Result::finished, BackgroundActivity::Result::finished}));
    std::lock_guard guard(outcomes.lock);
    // Fatal if it fails, because the elements are accessed by index below.
    ASSERT_EQ(outcomes.received.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<TranslationCheckResult>(outcomes.received[0]));
    EXPECT_EQ(std::get<TranslationCheckResult>(outcomes.received[0]).applied,
              (std::vector<QString>{kAffairs}));
    try {
        // The failure is delivered as an exception_ptr and has to be rethrown to be examined.
        // std::get throws if the outcome holds a result instead, and that exception would fail the
        // test.
        std::rethrow_exception(std::get<std::exception_ptr>(outcomes.received[1]));
    } catch (const QuranEncError& error) {
        EXPECT_EQ(error, QuranEncError::badStatus(503));
    }
    EXPECT_EQ(store->installed(kAffairs)->version, u"1"_s);
}

TEST_F(TranslationUpdateSchedulerTest, ADeferringActivityRunsNoCheck) {
    activity->defer = true;
    const auto subject = scheduler();
    subject->start();

    ASSERT_TRUE(activity->run());
    // Read without waiting, so the deferral has to be reported before run returns.
    EXPECT_EQ(activity->completions(), (std::vector{BackgroundActivity::Result::deferred}));
    EXPECT_TRUE(client->requests().isEmpty());
    std::lock_guard guard(outcomes.lock);
    EXPECT_TRUE(outcomes.received.empty());
}

TEST(TranslationUpdateServiceTest, RunsTheDailyActivityAndChecksNow) {
    auto client = std::make_shared<FakeQuranEncClient>();
    auto store = std::make_shared<FakeTranslationStore>();
    auto activity = std::make_shared<FakeBackgroundActivity>();
    client->list = {QuranEncResponses::entry(kCheckedSabiq, u"2"_s)};
    // Declared before the service so that it is destroyed after it; the service holds a handler
    // that points here.
    Outcomes outcomes;
    TranslationUpdateService service(store, client, FakeBackgroundActivity::makerOf(activity),
                                     outcomes.handler());

    // One day, with a quarter of it as the third value: 86400 s / 4 = 21600 s.
    EXPECT_EQ(activity->configuration,
              (BackgroundActivity::Configuration{u"com.brenmoor.tarvilo.translation-update"_s, 86400s, 21600s,
                                                 true}));
    service.startBackgroundChecks();
    service.startBackgroundChecks();
    EXPECT_EQ(activity->scheduleCount, 1);
    ASSERT_TRUE(activity->run());
    ASSERT_TRUE(activity->waitForCompletions(1));
    {
        std::lock_guard guard(outcomes.lock);
        ASSERT_EQ(outcomes.received.size(), 1u);
        // The default importer downloads all 114 surahs and expects the whole Quran.
        EXPECT_EQ(std::get<TranslationCheckResult>(outcomes.received[0]).applied,
                  (std::vector<QString>{kCheckedSabiq}));
    }
    EXPECT_EQ(store->verseCount(kCheckedSabiq), 6236);
    // One list request and 114 surahs.
    EXPECT_EQ(client->requests().size(), 115);

    // The background run installed version 2, so a new version is needed for checkNow to have
    // something to update.
    client->list = {QuranEncResponses::entry(kCheckedSabiq, u"3"_s)};
    std::vector<TranslationCheckProgress> reports;
    const TranslationCheckResult result =
        service.checkNow([&](const TranslationCheckProgress& p) { reports.push_back(p); });
    EXPECT_EQ(result.applied, (std::vector<QString>{kCheckedSabiq}));
    // One update was due, so its position and the total are both 1.
    EXPECT_EQ(reports.back(), TranslationCheckProgress::saved(kCheckedSabiq, 1, 1));
    // The service is given no clock, so the stored time is compared with the one in the result
    // instead of a constant.
    EXPECT_EQ(store->lastCheckedAt(), result.checkedAt);
    // Compares pointers: the service hands out the very store it was given.
    EXPECT_EQ(service.store(), store);

    service.stopBackgroundChecks();
    EXPECT_FALSE(service.backgroundChecksStarted());
    EXPECT_EQ(activity->invalidateCount, 1);
}

} // namespace
