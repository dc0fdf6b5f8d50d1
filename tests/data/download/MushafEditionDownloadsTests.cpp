/*
 * Drives the download model through start, cancel, failure, discard, removal, destruction and
 * quit, against a fake transport and files under the fixture's root. The model works in the
 * background, so tests call it, run the event loop until a condition holds, and then check its
 * state, its callbacks and what is left on disk. A test picks how fonts.zip behaves by calling
 * holdFonts() or failFonts() before start(); otherwise all archives are served whole. The
 * transport is shared by every downloader a test makes, so its handler can be swapped after a
 * model exists and its call count runs on across models.
 */
#include "data/download/MushafEditionDownloads.h"
#include "data/download/URLLoadingError.h"
#include "support/EditionPackageFixture.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

class MushafEditionDownloadsTest : public ::testing::Test {
public:
    EditionPackageFixture fixture;
    std::shared_ptr<FakeMushafDownloadTransport> transport = std::make_shared<FakeMushafDownloadTransport>();
    // Built from fixture, so it has to be declared after it: members are initialised in
    // declaration order.
    MushafEditionPackage package = fixture.package();
    // Set by the held handler on the download's thread and polled by the test, hence atomic.
    // Nothing sets it back to false, so it can announce one held download per test.
    std::atomic<bool> fontsStarted{false};

    MushafEditionDownloader downloader() {
        // holdFonts() and failFonts() have already filled bodies; skipping serve() then leaves
        // their setup as it is.
        if (transport->bodies.empty()) {
            transport->serve(fixture, package);
        }
        return MushafEditionDownloader(package, fixture.root(), transport, fixture.allowlist(),
                                       [](const QString&) { return std::nullopt; });
    }

    // Each call gives a new model over the same root and transport, so a second call within a test
    // stands for a relaunch of the application.
    std::unique_ptr<MushafEditionDownloads> model() {
        return std::make_unique<MushafEditionDownloads>(downloader(), fixture.sharedText());
    }

    /// Runs the event loop until the model's download has ended.
    static void waitForEnd(MushafEditionDownloads& downloads) {
        // A fatal assertion only leaves this helper, not the test that called it, so after a
        // time-out of 20 seconds the test still runs its next checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.isRunning(); }, 20000));
    }

    /// "fonts.zip" writes a few bytes and then waits until the transfer is stopped.
    void holdFonts() {
        transport->serve(fixture, package);
        // The handler captures its own copy, so it needs no access to the transport's map while a
        // download runs.
        const auto bodies = transport->bodies;
        transport->handler = [this, bodies](const QUrl& source, const QString& destination,
                                            const DownloadProgress&, std::stop_token stop) {
            if (QFileInfo(destination).fileName() != QStringLiteral("fonts.zip")) {
                writeTestFile(destination, bodies.at(source));
                return;
            }
            // The bytes are written before the flag is raised, so a test that sees fontsStarted
            // knows a partial file is on disk.
            writeTestFile(destination, "partial");
            fontsStarted = true;
            std::mutex lock;
            std::condition_variable_any stopped;
            std::unique_lock<std::mutex> hold(lock);
            // The predicate is always false and nobody notifies, so only a stop request ends this
            // wait. The mutex guards nothing; the wait merely needs a lock.
            stopped.wait(hold, stop, [] { return false; });
            throw URLLoadingError::cancelled();
        };
    }

    /// "fonts.zip" fails with a time-out after 100 bytes.
    void failFonts() {
        transport->serve(fixture, package);
        const auto bodies = transport->bodies;
        transport->handler = [bodies](const QUrl& source, const QString& destination, const DownloadProgress&,
                                      std::stop_token) {
            if (QFileInfo(destination).fileName() == QStringLiteral("fonts.zip")) {
                // keptBytes() counts on exactly 100 bytes here, so the fixture's fonts.zip must be
                // at least that long: left(100) returns less for a shorter body.
                writeTestFile(destination, bodies.at(source).left(100));
                throw URLLoadingError(URLLoadingError::Code::timedOut,
                                      QStringLiteral("The server stopped sending."));
            }
            writeTestFile(destination, bodies.at(source));
        };
    }

    // What failFonts() leaves on disk: the two other archives whole, plus the 100 bytes of
    // fonts.zip.
    qint64 keptBytes() const {
        return fixture.archive(QStringLiteral("layout.zip")).bytes.size() +
               fixture.archive(QStringLiteral("glyphs.zip")).bytes.size() + 100;
    }
};

/// Every state the model takes, in order.
std::vector<MushafEditionDownloadState> recordStates(MushafEditionDownloads& downloads,
                                                     std::vector<MushafEditionDownloadState>& states) {
    // With no context object the lambda runs directly inside the signal, so even a state that
    // lasts a moment is recorded. It holds references, so the vector must stay alive until the
    // last signal; callers wait for the end first.
    QObject::connect(&downloads, &MushafEditionDownloads::stateChanged,
                     [&] { states.push_back(downloads.state()); });
    return states;
}

TEST_F(MushafEditionDownloadsTest, ADownloadRunsThroughItsPhasesToInstalled) {
    auto downloads = model();
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::idle());
    EXPECT_EQ(downloads->installedBytes(), std::nullopt);
    std::vector<MushafEditionDownloadState> states;
    recordStates(*downloads, states);
    std::vector<bool> installedCalls;
    downloads->onInstalled = [&](bool selects) { installedCalls.push_back(selects); };

    downloads->start(true);
    // No event loop has run yet, so start() itself must have set this state before returning.
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::downloading(0));
    downloads->start(false); // a second start does nothing
    waitForEnd(*downloads);

    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::installed());
    // A single true shows both that the callback ran once and that the ignored start(false) did
    // not replace the first call's argument.
    EXPECT_EQ(installedCalls, std::vector<bool>{true});
    EXPECT_EQ(downloads->partialBytes(), 0);
    // The last three states are checked from the back because the number of progress states before
    // them varies. With exactly four, the indexes are 1 for verifying, 2 for installing and 3 for
    // installed.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states.front(), MushafEditionDownloadState::downloading(0));
    EXPECT_EQ(states[states.size() - 3], MushafEditionDownloadState::verifying());
    EXPECT_EQ(states[states.size() - 2], MushafEditionDownloadState::installing());
    EXPECT_EQ(states.back(), MushafEditionDownloadState::installed());
    EXPECT_TRUE(downloads->isInstalled());
    EXPECT_GT(downloads->installedBytes().value_or(0), 0);
    // One request per archive; a second download would have raised the count.
    EXPECT_EQ(transport->calls().size(), 3u);

    // Installed: start changes nothing.
    downloads->start(true);
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::installed());
    EXPECT_FALSE(downloads->isRunning());

    // After a relaunch the edition reads as installed.
    EXPECT_EQ(model()->state(), MushafEditionDownloadState::installed());
}

TEST_F(MushafEditionDownloadsTest, CancellingDuringTheFontsLeavesNothingBehind) {
    holdFonts();
    auto downloads = model();
    downloads->start(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fontsStarted.load(); }, 20000));
    downloads->refresh(); // nothing changes while a download runs, though bytes are on disk
    EXPECT_TRUE(downloads->state().isBusy());
    EXPECT_EQ(downloads->partialBytes(), 0);
    downloads->discardPartial(); // ignored while a download runs
    EXPECT_TRUE(QFileInfo::exists(downloads->downloader().workDirectory()));

    // Only asks for the stop, which wakes the held handler; the cancelled state is checked after
    // the event loop has run.
    downloads->cancel();
    waitForEnd(*downloads);
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::cancelled());
    // Unlike a network failure, a cancel also drops the archives that had already arrived whole.
    EXPECT_EQ(downloads->partialBytes(), 0);
    EXPECT_FALSE(QFileInfo::exists(downloads->downloader().workDirectory()));
}

TEST_F(MushafEditionDownloadsTest, ANetworkFailureKeepsItsBytesUntilTheyAreDiscardedOrContinued) {
    failFonts();
    auto downloads = model();
    downloads->start(false);
    waitForEnd(*downloads);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(downloads->state().failure(), nullptr);
    EXPECT_EQ(downloads->state().failure()->kind, MushafEditionDownloadFailure::Kind::network);
    EXPECT_EQ(downloads->partialBytes(), keptBytes());

    // A relaunch over the kept bytes reads idle with the partial size.
    {
        auto relaunched = model();
        EXPECT_EQ(relaunched->state(), MushafEditionDownloadState::idle());
        EXPECT_EQ(relaunched->partialBytes(), keptBytes());
    }

    // Starting again sets the partial size to 0 while it runs, and continues with what is kept.
    holdFonts();
    downloads->start(false);
    EXPECT_EQ(downloads->partialBytes(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fontsStarted.load(); }, 20000));
    // calls() still holds the first run's three requests, so the fourth is the only one made by
    // this run.
    EXPECT_EQ(transport->calls().size(), 3u + 1u); // only fonts.zip was asked for again
    downloads->cancel();
    waitForEnd(*downloads);

    // The cancel above deleted everything, so another failed run is needed to have bytes to
    // discard.
    failFonts();
    downloads->start(false);
    waitForEnd(*downloads);
    ASSERT_NE(downloads->state().failure(), nullptr);
    // Discarding also clears the failure: the state goes back to idle, not just the byte count to
    // 0.
    downloads->discardPartial();
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::idle());
    EXPECT_EQ(downloads->partialBytes(), 0);
    EXPECT_FALSE(QFileInfo::exists(downloads->downloader().workDirectory()));
}

TEST_F(MushafEditionDownloadsTest, RemovingWhileDownloadingCancelsFirst) {
    holdFonts();
    auto downloads = model();
    std::vector<MushafEditionDownloadState> states;
    recordStates(*downloads, states);
    std::vector<bool> removedCalls;
    downloads->onRemoved = [&](bool removed) { removedCalls.push_back(removed); };
    downloads->start(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fontsStarted.load(); }, 20000));

    downloads->remove(); // returns at once
    // The files can only go once the download has stopped, so the callback must not have run yet.
    EXPECT_TRUE(removedCalls.empty());
    waitForEnd(*downloads);

    // Nothing more is waited for, so the removal has to be complete by the time isRunning() reads
    // false.
    EXPECT_EQ(removedCalls, std::vector<bool>{true});
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::idle());
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], MushafEditionDownloadState::cancelled());
    EXPECT_FALSE(QFileInfo::exists(downloads->downloader().workDirectory()));
}

TEST_F(MushafEditionDownloadsTest, ARemovalThatFailsStaysVisibleUntilRemovedAgain) {
    auto downloads = model();
    downloads->start(false);
    waitForEnd(*downloads);
    ASSERT_EQ(downloads->state(), MushafEditionDownloadState::installed());

    // A manifest that is a non-empty folder cannot be removed as a file.
    const QString manifest = downloads->downloader().location().manifestURL();
    ASSERT_TRUE(QFile::remove(manifest));
    writeTestFile(QDir(manifest).filePath(QStringLiteral("x")), "x");
    std::vector<bool> removedCalls;
    downloads->onRemoved = [&](bool removed) { removedCalls.push_back(removed); };
    downloads->remove();
    // With no download to stop, remove() finishes within the call, so no wait is needed here or at
    // the retry below.
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::removeFailed());
    EXPECT_EQ(removedCalls, std::vector<bool>{false});
    // Reading the disk again must not turn the failed removal back into idle or installed.
    downloads->refresh();
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::removeFailed());

    // Clears the obstacle and leaves no manifest at all, so the retry also shows that a missing
    // manifest does not make a removal fail.
    ASSERT_TRUE(QDir(manifest).removeRecursively());
    downloads->remove();
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::idle());
    EXPECT_EQ(removedCalls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(QFileInfo::exists(downloads->downloader().location().editionRoot()));
}

TEST_F(MushafEditionDownloadsTest, WhenIdleRunsOnceTheDownloadHasEnded) {
    auto downloads = model();
    int calls = 0;
    // Nothing is running, so the callback is run inside this call.
    downloads->whenIdle([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    holdFonts();
    downloads->start(false);
    // Now a download is held, so the callback is kept until it ends; a cancelled end counts as
    // well.
    downloads->whenIdle([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    downloads->cancel();
    waitForEnd(*downloads);
    EXPECT_EQ(calls, 2);
}

TEST_F(MushafEditionDownloadsTest, DestroyingTheModelStopsItsDownload) {
    holdFonts();
    auto downloads = model();
    downloads->start(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fontsStarted.load(); }, 20000));
    downloads.reset(); // waits for the stopped work
    // Checked without any wait, so the destructor must have finished the clean-up. The model is
    // gone, so a new downloader supplies the path.
    EXPECT_FALSE(QFileInfo::exists(downloader().workDirectory()));
}

TEST_F(MushafEditionDownloadsTest, ShuttingItsWorkDownAtQuitStopsTheDownload) {
    holdFonts();
    const auto work = std::make_shared<BackgroundWork>();
    // The test keeps its own reference to work so that it can shut it down while the model is
    // still alive.
    MushafEditionDownloads downloads(downloader(), fixture.sharedText(), work);
    downloads.start(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fontsStarted.load(); }, 20000));
    EXPECT_TRUE(work->shutDown());
    // Lets the event loop run so that the model can take note of the end before its state is read.
    waitForEnd(downloads);
    EXPECT_EQ(downloads.state(), MushafEditionDownloadState::cancelled());
    // Nothing starts after the quit.
    downloads.start(false);
    waitForEnd(downloads);
    EXPECT_EQ(downloads.state(), MushafEditionDownloadState::cancelled());
}

} // namespace
