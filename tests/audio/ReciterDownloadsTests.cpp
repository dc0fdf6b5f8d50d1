/*
 * Drives ReciterDownloads end to end against a loopback HTTP server, with silent MP3s in place of
 * real recitations. The fixture serves three surahs for two reciters, builds the downloads object
 * on first use and records the progress it reports. A test first scripts the server (a stall, a
 * 500, a delay), since a reply must be in place before the request it answers, then starts,
 * cancels or deletes. It runs the event loop until the work is idle and compares status, failures,
 * request counts and the files on disk. ProgressThrottle is tested apart, with a clock the test
 * sets by hand.
 */
#include "audio/MPG123DurationReader.h"
#include "audio/NetworkAudioTransport.h"
#include "audio/ReciterDownloads.h"
#include "data/download/PartialDownload.h"
#include "support/LoopbackHttpServer.h"
#include "support/SilentMp3.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::LoopbackHttpServer;
using tarvilo::test::SilentMp3;

namespace {

const Reciter& reciterA = Reciter::qariAMurattal();
const Reciter& reciterB = Reciter::qariBMurattal();
// Upper bound for a single wait. The waits return as soon as their condition holds, so a large
// value costs time only when a test is failing.
constexpr int waitMs = 20000;

// Pads the surah to three digits, so surah 2 becomes "/audio/<id>/002.mp3". The same string is the
// server's route and the key into `bodies`, so both must be built here.
QString pathOf(const Reciter& reciter, int surah) {
    return QStringLiteral("/audio/%1/%2.mp3").arg(reciter.id).arg(surah, 3, 10, QLatin1Char('0'));
}

/// Three surahs per reciter (silent recordings of 4, 6 and 8 seconds) on a loopback server.
class ReciterDownloadsTest : public ::testing::Test {
protected:
    // The durations 2 + 2 * surah come to 4, 6 and 8 seconds, 18 in total. The served recording
    // and the length promised in `lists` agree at first; a test makes them differ to provoke a
    // failure.
    ReciterDownloadsTest() {
        for (const Reciter* reciter : {&reciterA, &reciterB}) {
            for (int surah = 1; surah <= 3; ++surah) {
                serve(*reciter, surah, 2 + 2 * surah);
                lists[reciter->id].push_back(RecitationSurahAudio{surah, server.url(pathOf(*reciter, surah)),
                                                                  server.url(pathOf(*reciter, surah)),
                                                                  2 + 2 * surah});
            }
        }
    }

    // Replaces the served body and the bytes that tests compare against together, but leaves the
    // duration in `lists` alone. A test that serves a recording of another length therefore
    // contradicts the list.
    void serve(const Reciter& reciter, int surah, double seconds) {
        const QByteArray body = SilentMp3::lasting(seconds);
        bodies[pathOf(reciter, surah)] = body;
        server.serve(pathOf(reciter, surah), {.body = body, .etag = "\"v1\""});
    }

    // Creates the object on the first call and returns that same one afterwards. The destructor
    // looks at `downloads_` directly instead, so that it does not build a new object just to
    // cancel it.
    ReciterDownloads& downloads() {
        if (!downloads_) {
            downloads_ = std::make_unique<ReciterDownloads>(
                storage, std::make_shared<NetworkAudioTransport>(),
                std::make_shared<AudioFileVerifier>(std::make_shared<MPG123DurationReader>(), 3.0, 0.02),
                [this](const Reciter& reciter) {
                    // Looked up at the time of the call, so a test may still edit `lists` after
                    // the object exists. An unknown id gives an empty list, which is how the
                    // data-missing case is produced.
                    const auto found = lists.find(reciter.id);
                    return found == lists.end() ? std::vector<RecitationSurahAudio>{} : found->second;
                },
                ProgressThrottle::uptime, work);
            // The signal carries just the id, so the value is read back from the map, and an id
            // without an entry adds nothing to `reports`. With the downloads object as context,
            // the connection ends when that object does.
            QObject::connect(downloads_.get(), &ReciterDownloads::progressChanged, downloads_.get(),
                             [this](const QString& id) {
                                 const auto found = downloads_->progress().find(id);
                                 if (found != downloads_->progress().end()) {
                                     reports[id].push_back(found->second);
                                 }
                             });
        }
        return *downloads_;
    }

    // Turns the idle callback into a blocking wait. qWaitFor keeps processing events, which lets
    // queued results reach this thread meanwhile; false means the time ran out.
    bool waitIdle(const Reciter& reciter) {
        bool idle = false;
        downloads().waitUntilIdle(reciter, [&] { idle = true; });
        return QTest::qWaitFor([&] { return idle; }, waitMs);
    }

    /// Waits until the reciter's partial file of `surah` holds at least `bytes`.
    bool waitPartial(const Reciter& reciter, int surah, qint64 bytes) {
        const QString partial = storage.partialFilePath(reciter, surah);
        // A new QFileInfo for each poll avoids a cached size. A file that does not exist yet has
        // size 0, so waiting may begin before the transfer has created it.
        return QTest::qWaitFor([&] { return QFileInfo(partial).size() >= bytes; }, waitMs);
    }

    std::size_t requestCount(const Reciter& reciter, int surah) const {
        return server.requests(pathOf(reciter, surah)).size();
    }

    // A test may leave a transfer stalled on the server. Cancelling and then waiting lets that
    // work end while the server, the folder and the event handling it relies on still exist.
    ~ReciterDownloadsTest() override {
        if (downloads_) {
            for (const Reciter* reciter : {&reciterA, &reciterB}) {
                downloads_->cancel(*reciter);
                waitIdle(*reciter);
            }
        }
    }

    // Members are destroyed in reverse order, so `downloads_` goes before the work, storage,
    // folder and server it uses. Keep it declared after them.
    LoopbackHttpServer server;
    // Shared with the downloads object, so a test can still ask for the active count after
    // destroying that object.
    std::shared_ptr<BackgroundWork> work = std::make_shared<BackgroundWork>();
    QTemporaryDir dir;
    ReciterAudioStorage storage{dir.filePath(QStringLiteral("Audio"))};
    std::map<QString, std::vector<RecitationSurahAudio>> lists;
    std::map<QString, QByteArray> bodies;
    std::unique_ptr<ReciterDownloads> downloads_;
    std::map<QString, std::vector<ReciterDownloadProgress>> reports;
};

TEST_F(ReciterDownloadsTest, FetchesVerifiesAndMovesEverySurah) {
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::notDownloaded());
    downloads().start(reciterA);
    // Starting again while the first run is active must change nothing; a second task would show
    // up as two requests per surah below.
    downloads().start(reciterA);
    EXPECT_TRUE(downloads().isDownloading(reciterA));
    // Read before the event loop has run, so the entry has to exist as soon as start returns: none
    // of 3 done, no current surah, fraction 0.
    EXPECT_EQ(downloads().progress().at(reciterA.id), (ReciterDownloadProgress{0, 3, std::nullopt, 0.0}));
    ASSERT_TRUE(waitIdle(reciterA));

    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::complete());
    EXPECT_FALSE(downloads().isDownloading(reciterA));
    EXPECT_FALSE(downloads().progress().count(reciterA.id));
    EXPECT_FALSE(downloads().failures().count(reciterA.id));
    qint64 bytes = 0;
    for (int surah = 1; surah <= 3; ++surah) {
        EXPECT_EQ(requestCount(reciterA, surah), 1u) << "one task only";
        QFile file(storage.filePath(reciterA, surah));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bodies[pathOf(reciterA, surah)]);
        bytes += file.size();
        EXPECT_FALSE(QFileInfo::exists(storage.partialFilePath(reciterA, surah)));
        EXPECT_FALSE(
            QFileInfo::exists(PartialDownload::resumeRecordPath(storage.partialFilePath(reciterA, surah))));
    }
    EXPECT_EQ(downloads().bytesOnDisk().at(reciterA.id), bytes);
    // Progress runs forward, weighted by duration (4 + 6 + 8 seconds), and reaches the end of each file.
    const std::vector<ReciterDownloadProgress>& seen = reports[reciterA.id];
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].fraction, seen[i - 1].fraction);
    }
    // The last report comes when the bytes of surah 3 are all in but the surah is not yet counted:
    // (4 + 6 + 8) / 18 = 1.0 with 2 completed.
    EXPECT_DOUBLE_EQ(seen.back().fraction, 1.0);
    EXPECT_EQ(seen.back().currentSurah, 3);
    EXPECT_EQ(seen.back().completedSurahs, 2);

    // Everything present: nothing is fetched again.
    downloads().start(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    EXPECT_EQ(requestCount(reciterA, 1), 1u);
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::complete());
}

TEST_F(ReciterDownloadsTest, ProgressStartsFromTheSurahsAlreadyThere) {
    QDir().mkpath(storage.directory(reciterA));
    ASSERT_TRUE(SilentMp3::write(storage.filePath(reciterA, 1), bodies[pathOf(reciterA, 1)]));
    downloads().start(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    EXPECT_EQ(requestCount(reciterA, 1), 0u);
    const std::vector<ReciterDownloadProgress>& seen = reports[reciterA.id];
    ASSERT_GE(seen.size(), 2u);
    // Surah 1 lasts 4 of 18 seconds, so progress opens at about 0.22 instead of 0. The second
    // report names surah 2 at the same fraction, as none of its bytes have come.
    EXPECT_EQ(seen[0], (ReciterDownloadProgress{1, 3, std::nullopt, 4.0 / 18.0}));
    EXPECT_EQ(seen[1], (ReciterDownloadProgress{1, 3, 2, 4.0 / 18.0}));
}

TEST_F(ReciterDownloadsTest, CancelKeepsFinishedFilesAndThePartialAndTheNextStartResumes) {
    // The stall applies to one request, so the resumed request later gets the normal reply.
    server.once(pathOf(reciterA, 2), {.stallAfter = 1000});
    downloads().start(reciterA);
    ASSERT_TRUE(waitPartial(reciterA, 2, 1000));
    downloads().cancel(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));

    EXPECT_FALSE(downloads().failures().count(reciterA.id)) << "a cancel is no failure";
    EXPECT_FALSE(downloads().progress().count(reciterA.id));
    // Surahs are fetched in order, so a partial file of surah 2 means that surah 1 is already
    // complete.
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::partial(1, 3));
    const QString partial = storage.partialFilePath(reciterA, 2);
    EXPECT_EQ(QFileInfo(partial).size(), 1000);
    EXPECT_TRUE(QFileInfo::exists(PartialDownload::resumeRecordPath(partial)));
    EXPECT_EQ(requestCount(reciterA, 3), 0u);

    downloads().start(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::complete());
    // The 1000 bytes kept are offsets 0 to 999, so the first one missing is 1000. The full
    // comparison below shows that the rest was appended at the right place.
    EXPECT_EQ(server.requests(pathOf(reciterA, 2)).back().header("range"), "bytes=1000-");
    EXPECT_EQ(requestCount(reciterA, 1), 1u);
    QFile file(storage.filePath(reciterA, 2));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bodies[pathOf(reciterA, 2)]);
}

TEST_F(ReciterDownloadsTest, AShortRecordingFailsVerificationAndIsRemoved) {
    // The list still promises 6 seconds, so the whole file arrives without a network error and is
    // 4 seconds short.
    serve(reciterA, 2, 2.0); // expected: 6 seconds
    downloads().start(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    ASSERT_TRUE(downloads().failures().count(reciterA.id));
    const ReciterDownloadFailure& failure = downloads().failures().at(reciterA.id);
    ASSERT_TRUE(failure.isVerification());
    EXPECT_EQ(failure.surah(), 2);
    EXPECT_EQ(std::get<ReciterDownloadFailure::Verification>(failure.value).error.kind,
              AudioVerificationError::Kind::tooShort);
    const QString partial = storage.partialFilePath(reciterA, 2);
    // Unlike after a cancel, the partial and its resume record both go, so the next start does not
    // continue from bytes that failed verification.
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_FALSE(QFileInfo::exists(PartialDownload::resumeRecordPath(partial)));
    EXPECT_EQ(requestCount(reciterA, 3), 0u) << "later surahs are not tried";
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::partial(1, 3));
}

TEST_F(ReciterDownloadsTest, AServerErrorRecordsNetworkAndARestartContinues) {
    server.once(pathOf(reciterA, 2), {.status = 500});
    downloads().start(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    ASSERT_TRUE(downloads().failures().count(reciterA.id));
    EXPECT_TRUE(downloads().failures().at(reciterA.id).isNetwork());
    EXPECT_EQ(downloads().failures().at(reciterA.id).surah(), 2);

    downloads().start(reciterA);
    // Checked before the event loop runs: the old failure is cleared by start itself, not by the
    // first success.
    EXPECT_FALSE(downloads().failures().count(reciterA.id)) << "a start clears the failure";
    ASSERT_TRUE(waitIdle(reciterA));
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::complete());
    EXPECT_EQ(requestCount(reciterA, 1), 1u);
}

TEST_F(ReciterDownloadsTest, AddressesOfOtherSchemesAreNeverFetched) {
    const QString secret = dir.filePath(QStringLiteral("secret.mp3"));
    ASSERT_TRUE(SilentMp3::write(secret, SilentMp3::lasting(4)));
    // Entry 0 is surah 1. The local file is a valid recording of the expected 4 seconds, so the
    // scheme is the one thing that can make it fail.
    lists[reciterA.id][0].audioURL = QUrl::fromLocalFile(secret);
    downloads().start(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    ASSERT_TRUE(downloads().failures().count(reciterA.id));
    EXPECT_TRUE(downloads().failures().at(reciterA.id).isNetwork());
    EXPECT_FALSE(QFileInfo::exists(storage.filePath(reciterA, 1)));
}

TEST_F(ReciterDownloadsTest, TwoReciterDownloadAtTheSameTime) {
    // Holding back the first surah of A while B runs to its end shows that the reciters do not
    // wait for each other.
    server.once(pathOf(reciterA, 1), {.stallAfter = 500});
    downloads().start(reciterA);
    downloads().start(reciterB);
    ASSERT_TRUE(waitIdle(reciterB));
    EXPECT_EQ(downloads().status(reciterB), ReciterDownloadStatus::complete());
    EXPECT_TRUE(downloads().isDownloading(reciterA)) << "A still waits for its first surah";
    EXPECT_EQ(downloads().progress().at(reciterA.id).currentSurah, 1);
    downloads().cancel(reciterA);
    ASSERT_TRUE(waitIdle(reciterA));
    // A had just a partial file of surah 1, and that does not count towards the status.
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::notDownloaded());
}

TEST_F(ReciterDownloadsTest, DeleteStopsTheDownloadThenRemovesTheAudio) {
    server.once(pathOf(reciterA, 2), {.stallAfter = 1000});
    downloads().start(reciterA);
    ASSERT_TRUE(waitPartial(reciterA, 2, 1000));
    bool deleted = false;
    downloads().deleteAudio(reciterA, [&] { deleted = true; });
    EXPECT_FALSE(deleted) << "never waits on the GUI thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleted; }, waitMs));
    EXPECT_FALSE(downloads().isDownloading(reciterA));
    EXPECT_FALSE(QFileInfo::exists(storage.directory(reciterA)));
    EXPECT_EQ(downloads().status(reciterA), ReciterDownloadStatus::notDownloaded());
    // The entry stays with the value 0; at() would throw if deletion had removed it.
    EXPECT_EQ(downloads().bytesOnDisk().at(reciterA.id), 0);
    EXPECT_FALSE(downloads().failures().count(reciterA.id));
}

TEST_F(ReciterDownloadsTest, DestroyingTheDownloadsEndsTheirWorkThatWaitsOnItsServer) {
    // Two different waits: A is stuck in the middle of a body, B has no response at all for an
    // hour. Destruction has to end both without help from the server.
    server.always(pathOf(reciterA, 1), {.stallAfter = 1000});
    server.always(pathOf(reciterB, 1), {.delay = std::chrono::hours(1)});
    downloads().start(reciterA);
    downloads().start(reciterB);
    ASSERT_TRUE(waitPartial(reciterA, 1, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(reciterB, 1) > 0; }, waitMs));
    // The count is read right after the reset, without running the event loop, so the destructor
    // itself must see the work finished before it returns.
    downloads_.reset();
    EXPECT_EQ(work->activeCount(), 0);
    // What came stays for the next start.
    EXPECT_EQ(QFileInfo(storage.partialFilePath(reciterA, 1)).size(), 1000);
}

TEST_F(ReciterDownloadsTest, AReciterWithoutSurahsRecordsDataMissing) {
    // Without a list there is nothing to fetch, so start records the failure at once and no task
    // begins.
    lists.erase(reciterB.id);
    downloads().start(reciterB);
    EXPECT_FALSE(downloads().isDownloading(reciterB));
    EXPECT_EQ(downloads().failures().at(reciterB.id), ReciterDownloadFailure::dataMissing());
    EXPECT_FALSE(downloads().progress().count(reciterB.id));
    EXPECT_EQ(downloads().status(reciterB), ReciterDownloadStatus::notDownloaded());
}

TEST(ProgressThrottleTest, ReportsTheFirstThenOncePerIntervalAndAlwaysTheLast) {
    double now = 100.0;
    ProgressThrottle throttle(0.25, [&] { return now; });
    struct Step {
        double at;
        qint64 received;
        bool reported;
    };
    // With an interval of 0.25, the step at 100.249 is held back and the one at exactly 100.25
    // passes. At 100.31 just 0.06 has gone by, but 100 of 100 bytes are in, so it is reported, and
    // so is the repeat at 100.32.
    const Step steps[] = {
        {100.0, 10, true},  {100.1, 20, false},  {100.249, 30, false}, {100.25, 40, true},
        {100.3, 50, false}, {100.31, 100, true}, {100.32, 100, true},
    };
    for (const Step& step : steps) {
        now = step.at;
        EXPECT_EQ(throttle.shouldReport(step.received, 100), step.reported) << step.at;
    }
}

} // namespace
