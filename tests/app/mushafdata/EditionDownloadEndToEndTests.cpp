/*
 * Runs edition downloads over real HTTP against a server on the loopback interface, from the first
 * request to the installed and selected edition. The fixture supplies the archives, the allowlist
 * and the shared text, and the server can be told to spoil one answer. Progress between attempts
 * lives in the work directory on disk: a network failure leaves finished and partial archives
 * there for the next attempt, while a missing source or a wrong checksum clears it. The last test
 * replaces the server with a transport that serves nothing and checks real exported data.
 */
#include "audio/MushafPackageTransport.h"
#include "audio/NetworkAudioTransport.h"
#include "mushafdata/MushafDataModel.h"
#include "data/download/MushafEditionDownloads.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "support/EditionPackageFixture.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeTranslationStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/MushafDataFixtures.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace std::chrono_literals;

namespace {

using DownloadState = MushafEditionDownloadState;
using DownloadFailure = MushafEditionDownloadFailure;

class EditionDownloadEndToEndTest : public ::testing::Test {
public:
    EditionPackageFixture fixture;
    LoopbackHttpServer server;
    // Initialized from `fixture` and the URL of `server`, so it must stay declared after both.
    MushafEditionPackage package = fixture.package(server.url(QString()));

    EditionDownloadEndToEndTest() { fixture.serve(server); }

    // Builds a new downloader on every call. Tests can still ask a second one about the work of
    // the first, because both use the same root and the state is on disk.
    MushafEditionDownloader downloader() const {
        // The short inactivity limit turns a stalled answer into a network failure after half a
        // second instead of holding up the test.
        auto network = std::make_shared<NetworkAudioTransport>(
            NetworkAudioTransport::Configuration{.inactivityTimeout = 500ms});
        return MushafEditionDownloader(package, fixture.root(),
                                       std::make_shared<MushafPackageTransport>(network), fixture.allowlist(),
                                       [](const QString&) { return std::nullopt; });
    }

    QString path(const QString& fileName) const { return fixture.archive(fileName).path; }
    QString inWork(const QString& name) const { return QDir(downloader().workDirectory()).filePath(name); }

    static void waitForEnd(MushafEditionDownloads& downloads) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers check
        // the state right afterwards.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.isRunning(); }, 30000));
    }
};

TEST_F(EditionDownloadEndToEndTest, TheEditionIsDownloadedInstalledAndSelected) {
    FakeFontRegistrar registrar;
    MushafDataRoots::acceptSampleFonts(registrar);
    // The default edition lies at the top of the same root, read as the built-in data.
    const MushafDataLocation builtIn{fixture.root().root, true, MushafLayoutEdition::madinah1405};
    MushafDataModel data(fixture.root(), builtIn, std::make_shared<FakeTranslationStore>(),
                         MushafLayoutEdition::madinah1405, registrar, {});
    data.reload();
    // The starting point: the new edition must not be on offer before it is downloaded.
    ASSERT_EQ(data.availableEditions(), std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405});

    MushafEditionDownloads downloads(downloader(), fixture.sharedText());
    std::vector<double> fractions;
    std::vector<DownloadState> states;
    QObject::connect(&downloads, &MushafEditionDownloads::stateChanged, [&] {
        states.push_back(downloads.state());
        // States without a measurable share, which have no fraction, are left out of the progress
        // record.
        if (const auto fraction = downloads.state().fraction()) {
            fractions.push_back(*fraction);
        }
    });
    // `selects` carries the argument given to start(). The model is told of the installed edition
    // before it is asked to select it, as it would not know it otherwise.
    downloads.onInstalled = [&](bool selects) {
        data.editionInstalled(MushafLayoutEdition::madinah1441);
        if (selects) {
            data.select(MushafLayoutEdition::madinah1441);
        }
    };
    downloads.start(true);
    waitForEnd(downloads);

    ASSERT_EQ(downloads.state(), DownloadState::installed())
        << (downloads.state().failure() ? downloads.state().failure()->what() : "");
    ASSERT_FALSE(fractions.empty());
    // Progress may stand still but never fall back, even when one archive ends and the next
    // begins.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(fractions.back(), 1.0);
    // Guards the index arithmetic below; the last three states must be verifying, installing and
    // installed, in that order.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 3], DownloadState::verifying());
    EXPECT_EQ(states[states.size() - 2], DownloadState::installing());
    // Once installed, nothing of the download is kept: the archives and their extracted files are
    // gone.
    EXPECT_FALSE(QFileInfo::exists(downloader().workDirectory()));
    EXPECT_TRUE(QFileInfo::exists(downloader().location().manifestURL()));
    EXPECT_EQ(data.availableEditions(), (std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405,
                                                                          MushafLayoutEdition::madinah1441}));
    EXPECT_EQ(data.edition(), MushafLayoutEdition::madinah1441);
    ASSERT_TRUE(data.source().has_value());
    // Three pages is the size of the fixture's edition, so the model reads the new data and not
    // the default edition's.
    EXPECT_EQ(data.source()->pageCount, 3);
}

TEST_F(EditionDownloadEndToEndTest, ACutTransferIsContinuedWithoutFetchingFinishedArchivesAgain) {
    MushafEditionDownloads downloads(downloader(), fixture.sharedText());
    // The transfer of fonts.zip stops after 100 bytes.
    server.once(path(QStringLiteral("fonts.zip")), {.stallAfter = 100});
    downloads.start(false);
    waitForEnd(downloads);
    ASSERT_NE(downloads.state().failure(), nullptr);
    EXPECT_EQ(downloads.state().failure()->kind, DownloadFailure::Kind::network);
    // Layout and glyphs are fetched before the fonts and are complete when the transfer breaks.
    const qint64 finished = fixture.archive(QStringLiteral("layout.zip")).bytes.size() +
                            fixture.archive(QStringLiteral("glyphs.zip")).bytes.size();
    const qint64 kept = QFileInfo(inWork(QStringLiteral("fonts.zip"))).size();
    // Partial bytes count the finished archives plus the 100 bytes of the broken one.
    EXPECT_EQ(downloads.partialBytes(), finished + kept);
    // Extraction has to wait until all archives are there.
    EXPECT_FALSE(QFileInfo::exists(inWork(QStringLiteral("extracted"))));

    EXPECT_EQ(kept, 100);
    // Counts taken between the two attempts. Unchanged counts later mean an archive was not
    // requested again, and fontRequests is also the index of the first font request in the second
    // attempt.
    const auto layoutRequests = server.requests(path(QStringLiteral("layout.zip"))).size();
    const auto glyphRequests = server.requests(path(QStringLiteral("glyphs.zip"))).size();
    const auto fontRequests = server.requests(path(QStringLiteral("fonts.zip"))).size();
    downloads.refresh();
    downloads.start(false);
    waitForEnd(downloads);
    ASSERT_EQ(downloads.state(), DownloadState::installed())
        << (downloads.state().failure() ? downloads.state().failure()->what() : "");
    EXPECT_EQ(server.requests(path(QStringLiteral("layout.zip"))).size(), layoutRequests);
    EXPECT_EQ(server.requests(path(QStringLiteral("glyphs.zip"))).size(), glyphRequests);
    const auto fontLog = server.requests(path(QStringLiteral("fonts.zip")));
    ASSERT_GT(fontLog.size(), fontRequests);
    // Bytes 0 to 99 are on disk, so the request asks for everything from offset 100 on.
    EXPECT_EQ(fontLog[fontRequests].header("range"), QByteArray("bytes=100-"));
}

TEST_F(EditionDownloadEndToEndTest, EveryBadAnswerEndsAsOneFailure) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Fault fault;
        std::optional<LoopbackHttpServer::Resource> resource;
        DownloadFailure::Kind kind;
        QString message; // checked when not empty
        bool keepsArchives;
    };
    const QByteArray fonts = fixture.archive(QStringLiteral("fonts.zip")).bytes;
    // The faults are made by these functions rather than by designated initializers in the table: GCC's
    // optimizer takes the table's unnamed optional members for uninitialized.
    const auto answering = [](int status) {
        LoopbackHttpServer::Fault fault;
        fault.status = status;
        return fault;
    };
    const auto stallingAfter = [](qint64 bytes) {
        LoopbackHttpServer::Fault fault;
        fault.stallAfter = bytes;
        return fault;
    };
    // A source that is gone or delivers wrong content makes the kept archives useless, so they are
    // dropped. A server error or a stall may pass, so they stay for another try. The last case
    // begins with the correct bytes and adds 100,000 more without announcing a length, so the
    // surplus shows only as the data arrives.
    const Case cases[] = {
        {"404", answering(404), std::nullopt, DownloadFailure::Kind::sourceGone, "fonts.zip: HTTP 404",
         false},
        {"410", answering(410), std::nullopt, DownloadFailure::Kind::sourceGone, "fonts.zip: HTTP 410",
         false},
        {"500", answering(500), std::nullopt, DownloadFailure::Kind::network, {}, true},
        {"a stall", stallingAfter(100), std::nullopt, DownloadFailure::Kind::network, {}, true},
        {"a longer body without a length", LoopbackHttpServer::Fault(),
         LoopbackHttpServer::Resource{.body = fonts + QByteArray(100000, 'x'), .contentLength = false},
         DownloadFailure::Kind::checksum, "fonts.zip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the proper archives back, since a case may have replaced fonts.zip on the server.
        fixture.serve(server);
        if (c.resource) {
            server.serve(path(QStringLiteral("fonts.zip")), *c.resource);
        }
        // Cases that bring their own resource pass a default Fault, which leaves the answer as it
        // is.
        server.once(path(QStringLiteral("fonts.zip")), c.fault);
        std::optional<DownloadFailure> failure;
        try {
            // Called directly rather than through MushafEditionDownloads, so the failure arrives
            // as an exception on this thread.
            downloader().run(fixture.sharedText(), {});
        } catch (const DownloadFailure& error) {
            failure = error;
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, c.kind) << failure->what();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(failure->message, c.message);
        }
        // layout.zip was complete before the fonts failed, so its presence shows whether the work
        // was kept.
        EXPECT_EQ(QFileInfo::exists(inWork(QStringLiteral("layout.zip"))), c.keepsArchives);
        EXPECT_FALSE(QFileInfo::exists(inWork(QStringLiteral("extracted"))));
        if (!c.keepsArchives) {
            EXPECT_FALSE(QFileInfo::exists(downloader().workDirectory()));
        }
        EXPECT_FALSE(isInstalled(downloader().location().status()));
        // Removes what a network failure left, or the next case would continue from it instead of
        // starting afresh.
        downloader().discardPartial();
    }
}

TEST(EditionDownloadRealDataTest, TheRealDefaultEditionPassesTheSharedTextCheckOfTheShippedAllowlist) {
    const QString exportFolder = qulExportFolder();
    if (exportFolder.isEmpty()) {
        // The real export is not part of the tests, so without it the test is skipped, not failed.
        GTEST_SKIP() << "TARVILO_QUL_EXPORT names no QUL export";
    }
    QTemporaryDir root;
    const MushafDataLocation location{root.path(), false, MushafLayoutEdition::madinah1405};
    // Installs the default edition from the export, because the shared text to be compared is read
    // from it.
    MushafDataInstaller(location).install(exportFolder);
    // The transport serves nothing: a download of this build's package that gets past the shared-text check
    // fails at the transfer, never as referenceMissing.
    auto transport = std::make_shared<FakeMushafDownloadTransport>();
    const MushafEditionDownloader downloader(MushafEditionPackage::madinah1441(), location, transport,
                                             QULSourceAllowlist::bundled(),
                                             [](const QString&) { return std::nullopt; });
    try {
        downloader.run([location] { return location.openStore()->sharedText(); }, {});
        FAIL() << "the shipped package downloaded";
    } catch (const DownloadFailure& failure) {
        EXPECT_EQ(failure.kind, DownloadFailure::Kind::sourceGone) << failure.what();
    }
    // A single call shows that the text check let the download through and that the first failed
    // transfer ended it.
    EXPECT_EQ(transport->calls().size(), 1u);
}

} // namespace
