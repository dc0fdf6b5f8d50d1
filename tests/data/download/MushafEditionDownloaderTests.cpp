/*
 * Runs the whole download of a mushaf edition on real temporary folders, with a fake transport,
 * clock and free-space probe: fetch the archives, verify, unpack, install. The fixture owns small
 * archives with matching digests; a test alters a body, the allowlist, the shared text or the stop
 * token, calls run() and inspects the recorded phases and what is left on disk. A new downloader
 * is made for nearly every question, so what carries over from one step to the next lies in the
 * folders and the fixture's fields. Later tests cover cancellation, progress reports, removal and
 * links planted in the folders.
 */
#include "data/download/MushafDownloadTransportError.h"
#include "data/download/MushafEditionDownloader.h"
#include "data/download/URLLoadingError.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "support/EditionPackageFixture.h"
#include "support/MushafDataFixtures.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Phase = MushafEditionDownloadPhase;
using Clock = std::chrono::steady_clock;

// Keeps the download fractions in the order reported and skips the phases that carry none, such as
// verifying and installing.
std::vector<double> fractionsOf(const std::vector<Phase>& phases) {
    std::vector<double> fractions;
    for (const Phase& phase : phases) {
        if (const auto* downloading = std::get_if<Phase::Downloading>(&phase.value)) {
            fractions.push_back(downloading->fraction);
        }
    }
    return fractions;
}

class MushafEditionDownloaderTest : public ::testing::Test {
public:
    // What a run left behind, with its exceptions turned into values. `result` is set only when
    // the run returned normally, so it must not be read after a failure or a cancellation.
    struct Outcome {
        std::vector<Phase> phases;
        std::optional<MushafEditionDownloadFailure> failure;
        bool cancelled = false;
        std::optional<VarozaVnstallResult> result;
    };

    // Has to stay the first of these fields, because the initialisers of the package, the
    // allowlist and the shared text below call it.
    EditionPackageFixture fixture;
    std::shared_ptr<FakeMushafDownloadTransport> transport = std::make_shared<FakeMushafDownloadTransport>();
    MushafEditionPackage package = fixture.package();
    QULSourceAllowlist allowlist = fixture.allowlist();
    MushafEditionDownloader::SharedText shared = fixture.sharedText();
    // Empty stands for a probe that cannot tell the free space. Most tests leave it so and still
    // install, so an unknown amount must not stop a run.
    std::optional<qint64> freeBytes;
    // This clock stands still unless a test moves it, which makes the throttling of progress
    // reports repeatable.
    Clock::time_point now{};
    std::stop_source stop;
    /// Called with every phase, after it is recorded.
    std::function<void(const Phase&)> onPhase;

    // Builds a new downloader from the fields as they are now, so changes to them take effect at
    // the next call. The transport is filled only while it has no bodies; a test that wants
    // altered bodies serves them first, and its changes then stay in place.
    MushafEditionDownloader downloader() {
        if (transport->bodies.empty()) {
            transport->serve(fixture, package);
        }
        return MushafEditionDownloader(
            package, fixture.root(), transport, allowlist, [this](const QString&) { return freeBytes; },
            [this] { return now; });
    }

    Outcome run() {
        Outcome outcome;
        // Guards the phase list in case phases are reported from another thread. It is released
        // before `onPhase` is called, so that callback never runs under the lock.
        std::mutex lock;
        try {
            outcome.result = downloader().run(
                shared,
                [&](const Phase& phase) {
                    {
                        const std::lock_guard<std::mutex> hold(lock);
                        outcome.phases.push_back(phase);
                    }
                    if (onPhase) {
                        onPhase(phase);
                    }
                },
                stop.get_token());
        } catch (const MushafEditionDownloadFailure& failure) {
            outcome.failure = failure;
        } catch (const MushafEditionDownloadCancelled&) {
            outcome.cancelled = true;
        }
        return outcome;
    }

    // Asking for the path goes through downloader(), so it also fills a transport that is still
    // empty.
    QString work() { return downloader().workDirectory(); }
    QString inWork(const QString& name) { return QDir(work()).filePath(name); }
    bool installed() { return isInstalled(downloader().location().status()); }
    // An unknown name throws, so a mistyped archive name ends the test instead of comparing
    // against a wrong entry.
    const MushafEditionPackage::Archive& archive(const QString& fileName) const {
        for (const auto& archive : package.archives) {
            if (archive.fileName == fileName) {
                return archive;
            }
        }
        throw std::logic_error("no archive");
    }
};

TEST_F(MushafEditionDownloaderTest, InstallsTheEditionAndRemovesItsWorkFolder) {
    // A staging folder of an install that died is swept first.
    const QString staging = QDir(fixture.root().forEdition(MushafLayoutEdition::madinah1441).editionRoot())
                                .filePath(MushafDataInstaller::stagingPrefix + QStringLiteral("old"));
    writeTestFile(QDir(staging).filePath(QStringLiteral("x")), "x");

    const Outcome outcome = run();

    // The streamed message is evaluated only if the assertion fails, so the empty optional is not
    // dereferenced on success.
    ASSERT_FALSE(outcome.failure) << outcome.failure->what();
    ASSERT_FALSE(outcome.cancelled);
    EXPECT_FALSE(outcome.result->isAlreadyCurrent());
    const std::vector<double> fractions = fractionsOf(outcome.phases);
    ASSERT_EQ(fractions.size(),
              1 + 2 * package.archives.size()); // start, one transfer report and one end each
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(fractions.front(), 0);
    EXPECT_EQ(fractions.back(), 1);
    ASSERT_GE(outcome.phases.size(), 2u);
    // The last two phases are fixed: verifying comes directly before installing, and no download
    // fraction is reported after them.
    EXPECT_EQ(outcome.phases[outcome.phases.size() - 2], Phase::verifying());
    EXPECT_EQ(outcome.phases.back(), Phase::installing());

    EXPECT_FALSE(QFileInfo::exists(work()));
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_TRUE(installed());
    const MushafDataStatus status = downloader().location().status();
    const auto* manifest = installedManifest(status);
    ASSERT_NE(manifest, nullptr);
    // The fixture's edition is a cut-down one with three fonts and three pages.
    EXPECT_EQ(manifest->fonts.size(), 3u);
    EXPECT_EQ(downloader().location().openStore()->pageCount(), 3);
    for (const auto& call : transport->calls()) {
        // The transport is told to accept no more than the declared size of the archive, which is
        // found here by the file name of the destination.
        EXPECT_EQ(call.maxBytes, archive(QFileInfo(call.destination).fileName()).byteCount);
    }
}

TEST_F(MushafEditionDownloaderTest, CompleteArchivesOnDiskAreNotFetchedAgain) {
    QDir().mkpath(work());
    // These files have the right size and digest, so the run has nothing to transfer.
    for (const auto& archive : fixture.archives()) {
        writeTestFile(inWork(archive.fileName), archive.bytes);
    }
    const Outcome outcome = run();

    ASSERT_FALSE(outcome.failure) << outcome.failure->what();
    EXPECT_TRUE(transport->calls().empty());
    const std::vector<double> fractions = fractionsOf(outcome.phases);
    // The start and one end report for each of the three archives make 4. The transfer reports
    // that bring an ordinary run to 7 are missing.
    ASSERT_EQ(fractions.size(), 4u);
    EXPECT_EQ(fractions.front(), 0);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_EQ(fractions.back(), 1);
    EXPECT_TRUE(installed());
}

TEST_F(MushafEditionDownloaderTest, AnArchiveOfTheRightSizeButAnotherDigestIsFetchedAgain) {
    QDir().mkpath(work());
    QByteArray damaged = fixture.archive(QStringLiteral("glyphs.zip")).bytes;
    // XOR with a value other than zero is certain to change the byte and leaves the size alone, so
    // only the digest can reveal the damage.
    damaged[10] = static_cast<char>(damaged[10] ^ 0x55);
    writeTestFile(inWork(QStringLiteral("glyphs.zip")), damaged);

    const Outcome outcome = run();

    ASSERT_FALSE(outcome.failure) << outcome.failure->what();
    bool fetched = false;
    for (const auto& call : transport->calls()) {
        // The other two archives are absent and are fetched as well, so a call count would prove
        // nothing; the name has to be found among the calls.
        fetched = fetched || QFileInfo(call.destination).fileName() == QStringLiteral("glyphs.zip");
    }
    EXPECT_TRUE(fetched);
}

TEST_F(MushafEditionDownloaderTest, EachFailureEndsAsOneCaseAndCleansUpAsItShould) {
    // What must remain in the work folder after a failure: nothing at all, or the archives
    // received so far without the unpacked files.
    enum class Left { nothing, archivesWithoutExtracted };
    struct Case {
        const char* name;
        std::function<void(MushafEditionDownloaderTest&)> arrange;
        MushafEditionDownloadFailure expected;
        Left left = Left::nothing;
    };
    // Makes an arrangement that alters one archive's answer. The bodies must be served before the
    // change; downloader() then finds them present and does not serve the good ones over it.
    const auto serveBody = [](const QString& fileName, std::function<QByteArray(QByteArray)> change) {
        return [fileName, change](MushafEditionDownloaderTest& test) {
            test.transport->serve(test.fixture, test.package);
            QByteArray& body = test.transport->bodies[test.archive(fileName).url];
            body = change(body);
        };
    };
    // Makes an arrangement in which one transfer breaks off: the other archives are written whole,
    // the named one gets 100 bytes and then `fail` runs. `fail` must throw, or the handler goes on
    // and writes the full file. The handler keeps its own copy of the bodies.
    const auto failTransfer = [](const QString& fileName, std::function<void()> fail) {
        return [fileName, fail](MushafEditionDownloaderTest& test) {
            test.transport->serve(test.fixture, test.package);
            auto bodies = test.transport->bodies;
            test.transport->handler = [fileName, fail, bodies](const QUrl& source, const QString& destination,
                                                               const DownloadProgress&, std::stop_token) {
                if (QFileInfo(destination).fileName() == fileName) {
                    writeTestFile(destination, bodies.at(source).left(100));
                    fail();
                }
                writeTestFile(destination, bodies.at(source));
            };
        };
    };
    // Makes an arrangement with a rebuilt fonts.zip whose entries `change` may add to or take
    // from. The package is then declared to match the new archive, so its own digest passes and
    // the list of entries is what fails.
    const auto zipFonts = [](std::function<void(ZipWriter&)> change) {
        return [change](MushafEditionDownloaderTest& test) {
            ZipWriter zip;
            for (const auto& [relative, bytes] : EditionPackageFixture::unpackedFiles()) {
                if (relative.startsWith(QStringLiteral("font-qpc-v4/"))) {
                    // Entry names in the archive have no folder, so font-qpc-v4/p1.ttf goes in as
                    // p1.ttf.
                    zip.records.push_back(ZipWriter::stored(relative.section('/', -1).toUtf8(), bytes));
                }
            }
            change(zip);
            qint64 unpacked = 0;
            for (const auto& record : zip.records) {
                unpacked += record.central.uncompressedSize;
            }
            test.fixture.setArchive(QStringLiteral("fonts.zip"), zip.bytes(), unpacked);
            // The transport still has no bodies at this point, so run() will serve the rebuilt
            // archive.
            test.package = test.fixture.package();
        };
    };
    const Case cases[] = {
        {"a shorter answer", serveBody("layout.zip", [](QByteArray b) { return b.left(b.size() - 1); }),
         MushafEditionDownloadFailure::checksum("layout.zip")},
        {"another digest",
         serveBody("glyphs.zip",
                   [](QByteArray b) {
                       // Flipping a single bit keeps the size, so this case reaches the digest
                       // comparison, while the shorter answer above already differs in size.
                       b[20] = static_cast<char>(b[20] ^ 1);
                       return b;
                   }),
         MushafEditionDownloadFailure::checksum("glyphs.zip")},
        {"gone", failTransfer("fonts.zip", [] { throw MushafDownloadTransportError::gone(410); }),
         MushafEditionDownloadFailure::sourceGone("fonts.zip: HTTP 410")},
        {"a network failure",
         failTransfer("fonts.zip",
                      [] {
                          throw URLLoadingError(URLLoadingError::Code::timedOut,
                                                QStringLiteral("The server stopped sending."));
                      }),
         MushafEditionDownloadFailure::network("The server stopped sending."),
         Left::archivesWithoutExtracted},
        {"a missing entry", zipFonts([](ZipWriter& zip) { zip.records.pop_back(); }),
         MushafEditionDownloadFailure::checksum("fonts.zip: isi arsip tidak sesuai")},
        {"an extra entry",
         zipFonts([](ZipWriter& zip) { zip.records.push_back(ZipWriter::stored("p4.ttf", "four")); }),
         MushafEditionDownloadFailure::checksum("fonts.zip: isi arsip tidak sesuai")},
        {"an unpacked file without a digest",
         [](MushafEditionDownloaderTest& test) {
             test.allowlist = test.fixture.allowlistWithout(QStringLiteral("font-qpc-v4/p2.ttf"));
         },
         MushafEditionDownloadFailure::checksum("font-qpc-v4/p2.ttf")},
        {"an unpacked file with another digest",
         [](MushafEditionDownloaderTest& test) {
             auto files = test.fixture.allowlist().files();
             // A well-formed digest that does not belong to the file, so the allowlist is accepted
             // and the comparison with the unpacked file fails.
             files[QStringLiteral("qpc-v4-glyphs-wbw/qpc-v4.json")] = QString(32, QLatin1Char('0'));
             test.allowlist = QULSourceAllowlist(files);
         },
         MushafEditionDownloadFailure::checksum("qpc-v4-glyphs-wbw/qpc-v4.json")},
        {"no shared text",
         [](MushafEditionDownloaderTest& test) {
             // The exception of the shared text's supplier must not escape as it is; the run
             // reports it as a missing reference.
             test.shared = []() -> MushafSharedText { throw std::runtime_error("no store"); };
         },
         MushafEditionDownloadFailure::referenceMissing()},
        {"four of the five shared sources",
         [](MushafEditionDownloaderTest& test) {
             test.shared = [inner = test.fixture.sharedText()] {
                 MushafSharedText text = inner();
                 // The shared text still loads but lacks one of its sources, and that too counts
                 // as a missing reference.
                 text.sources.pop_back();
                 return text;
             };
         },
         MushafEditionDownloadFailure::referenceMissing()},
        {"a shared file the allowlist does not name",
         [](MushafEditionDownloaderTest& test) {
             test.allowlist = test.fixture.allowlistWithout(QULSourceFiles::surahNamesPath);
         },
         MushafEditionDownloadFailure::referenceMissing()},
        {"one byte short of free space",
         [](MushafEditionDownloaderTest& test) { test.freeBytes = test.package.requiredFreeBytes(0) - 1; },
         MushafEditionDownloadFailure::diskSpace(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the good archive, taken before the arrangement may replace it, so that the end
        // of the loop can put it back.
        EditionPackageFixture::Archive fonts = fixture.archive(QStringLiteral("fonts.zip"));
        c.arrange(*this);
        const Outcome outcome = run();
        ASSERT_TRUE(outcome.failure.has_value());
        MushafEditionDownloadFailure expected = c.expected;
        // The zeros in the table only mark the kind of failure. The real figures are filled in
        // here: the space needed with nothing downloaded, and one byte less as the space found.
        if (expected.kind == MushafEditionDownloadFailure::Kind::diskSpace) {
            expected = MushafEditionDownloadFailure::diskSpace(package.requiredFreeBytes(0),
                                                               package.requiredFreeBytes(0) - 1);
        }
        EXPECT_EQ(*outcome.failure, expected) << outcome.failure->what();
        // Only the network failure keeps its files, so that a later run can use what has arrived.
        // The other failures must remove the work folder altogether.
        if (c.left == Left::nothing) {
            EXPECT_FALSE(QFileInfo::exists(work()));
        } else {
            EXPECT_TRUE(QFileInfo::exists(inWork(QStringLiteral("layout.zip"))));
            EXPECT_TRUE(QFileInfo::exists(inWork(QStringLiteral("glyphs.zip"))));
            EXPECT_EQ(QFileInfo(inWork(QStringLiteral("fonts.zip"))).size(), 100);
            EXPECT_FALSE(QFileInfo::exists(inWork(QStringLiteral("extracted"))));
            // The two whole archives and the 100 bytes of the broken one all count as downloaded.
            EXPECT_EQ(downloader().downloadedBytes(),
                      archive("layout.zip").byteCount + archive("glyphs.zip").byteCount + 100);
        }
        EXPECT_FALSE(installed());
        // The edition folder may be absent or present, but it must not hold an entry whose name
        // starts with the staging prefix. Hidden entries are listed too, so that one cannot go
        // unnoticed.
        EXPECT_FALSE(
            QFileInfo::exists(fixture.root().forEdition(MushafLayoutEdition::madinah1441).editionRoot()) &&
            !QDir(fixture.root().forEdition(MushafLayoutEdition::madinah1441).editionRoot())
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                 .filter(MushafDataInstaller::stagingPrefix)
                 .isEmpty());

        // Back to the good package for the next case.
        downloader().discardPartial();
        fixture.setArchive(QStringLiteral("fonts.zip"), fonts.bytes, fonts.uncompressedBytes);
        package = fixture.package();
        allowlist = fixture.allowlist();
        shared = fixture.sharedText();
        freeBytes.reset();
        // A new transport also drops the handler of the case just finished and has no bodies, so
        // the next run serves anew.
        transport = std::make_shared<FakeMushafDownloadTransport>();
    }
}

TEST_F(MushafEditionDownloaderTest, SharedDigestsInCapitalsAndExactlyEnoughSpacePass) {
    shared = [inner = fixture.sharedText()] {
        MushafSharedText text = inner();
        // The letter case of a digest must not matter when the shared sources are compared with
        // the allowlist.
        text.sources.front().md5 = text.sources.front().md5.toUpper();
        return text;
    };
    // The exact amount is enough. Together with the case that is one byte short, this fixes the
    // boundary.
    freeBytes = package.requiredFreeBytes(0);
    const Outcome outcome = run();
    EXPECT_FALSE(outcome.failure) << outcome.failure->what();
    EXPECT_TRUE(installed());
}

TEST_F(MushafEditionDownloaderTest, TheSpaceCheckCountsTheBytesAlreadyDownloaded) {
    QDir().mkpath(work());
    const auto& layout = fixture.archive(QStringLiteral("layout.zip"));
    writeTestFile(inWork(layout.fileName), layout.bytes);
    // The argument is the number of bytes already on disk. The run passes with this amount if it
    // counts the layout archive found in the work folder and does not demand the space for a full
    // download.
    freeBytes = package.requiredFreeBytes(layout.bytes.size());
    EXPECT_FALSE(run().failure);
}

TEST_F(MushafEditionDownloaderTest, CancellationRemovesTheWorkFolderWhereverItHappens) {
    struct Case {
        const char* name;
        std::function<void(MushafEditionDownloaderTest&)> arrange;
    };
    const Case cases[] = {
        {"while downloading",
         [](MushafEditionDownloaderTest& test) {
             test.transport->serve(test.fixture, test.package);
             test.transport->handler = [&test](const QUrl&, const QString& destination,
                                               const DownloadProgress&, std::stop_token) {
                 writeTestFile(destination, "part");
                 test.stop.request_stop();
                 // The transport reports the stop as its own error, which must come out as a
                 // cancellation and not as a network failure.
                 throw URLLoadingError::cancelled();
             };
         }},
        {"while verifying",
         [](MushafEditionDownloaderTest& test) {
             test.onPhase = [&test](const Phase& phase) {
                 if (phase == Phase::verifying()) {
                     // The stop is requested from inside the phase callback, so the run has to
                     // look at its token again after it has announced the phase.
                     test.stop.request_stop();
                 }
             };
         }},
        {"while installing",
         [](MushafEditionDownloaderTest& test) {
             test.onPhase = [&test](const Phase& phase) {
                 if (phase == Phase::installing()) {
                     // Even after installing has been announced, a stop must still leave no
                     // installed edition.
                     test.stop.request_stop();
                 }
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stop source cannot be taken back once a stop was requested, so each case needs a new
        // one. The old callback would also stop the next run and is removed for the same reason.
        stop = {};
        onPhase = {};
        transport = std::make_shared<FakeMushafDownloadTransport>();
        c.arrange(*this);
        const Outcome outcome = run();
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.failure);
        EXPECT_FALSE(QFileInfo::exists(work()));
        EXPECT_FALSE(installed());
    }
}

TEST_F(MushafEditionDownloaderTest, TransferReportsAreThrottledAndNeverPassOne) {
    transport->serve(fixture, package);
    // A copy, because the handler replaces the transport's own way of answering and has to find
    // the bodies itself.
    const auto bodies = transport->bodies;
    transport->handler = [this, bodies](const QUrl& source, const QString& destination,
                                        const DownloadProgress& progress, std::stop_token) {
        const QByteArray body = bodies.at(source);
        // Four reports: the first passes, the second 0.2 s later is dropped, the third 0.25 s after the first
        // passes, and the last claims more than the archive has.
        progress(1, std::nullopt);
        now += std::chrono::milliseconds(200);
        progress(2, std::nullopt);
        now += std::chrono::milliseconds(50);
        progress(body.size() / 2, std::nullopt);
        now += std::chrono::milliseconds(300);
        progress(body.size() * 4, std::nullopt);
        writeTestFile(destination, body);
    };
    const Outcome outcome = run();
    ASSERT_FALSE(outcome.failure) << outcome.failure->what();
    const std::vector<double> fractions = fractionsOf(outcome.phases);
    // The start, then per archive three passed transfer reports and the end report.
    ASSERT_EQ(fractions.size(), 1 + 4 * package.archives.size());
    const double total = static_cast<double>(package.downloadBytes());
    const qint64 layout = archive("layout.zip").byteCount;
    EXPECT_DOUBLE_EQ(fractions[1], 1 / total);
    // The whole-number division repeats what the handler does with the body size, so an odd size
    // rounds down the same way on both sides.
    EXPECT_DOUBLE_EQ(fractions[2], (layout / 2) / total);
    // The handler claims four times the size. Without the cap the fraction would run into the
    // share of the archives that follow.
    EXPECT_DOUBLE_EQ(fractions[3], layout / total); // capped at the archive's size
    for (const double fraction : fractions) {
        EXPECT_LE(fraction, 1.0);
    }
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
}

TEST_F(MushafEditionDownloaderTest, RemovalAndDiscardingAreQuietWhenThereIsNothing) {
    EXPECT_NO_THROW(downloader().remove());
    EXPECT_NO_THROW(downloader().discardPartial());
    EXPECT_EQ(downloader().downloadedBytes(), 0);

    ASSERT_FALSE(run().failure);
    // The finished run removed its work folder, so a partial download has to be set up again
    // beside the installed edition.
    QDir().mkpath(work());
    writeTestFile(inWork(QStringLiteral("layout.zip")), "abc");
    // A file that is not a complete archive counts too, with the 3 bytes it has.
    EXPECT_EQ(downloader().downloadedBytes(), 3);
    // Removal takes both the installed edition and the partial download, as the checks below show.
    downloader().remove();
    EXPECT_FALSE(installed());
    EXPECT_FALSE(QFileInfo::exists(work()));
    EXPECT_FALSE(QFileInfo::exists(downloader().location().editionRoot()));
    // The default edition beside it is untouched.
    EXPECT_TRUE(isInstalled(fixture.root().status()));
}

TEST_F(MushafEditionDownloaderTest, NoRemovalFollowsALinkPlantedInItsFolders) {
    // A folder that is not the download's, with what a removal through a link would reach.
    const QTemporaryDir outside;
    // The names copy those the download uses in its own folders, so a removal that went through
    // the link would find something to delete.
    const QStringList outsideFiles = {u"extracted/layout/a.txt"_qs, u"install.json"_qs, u"layout.zip"_qs,
                                      u"Fonts/p001.ttf"_qs};
    for (const QString& name : outsideFiles) {
        writeTestFile(QDir(outside.path()).filePath(name), "kept");
    }
    const QString editionRoot = downloader().location().editionRoot();
    enum class Action { run, remove, discard };
    struct Case {
        const char* name;
        /// Where the link to the outside folder stands.
        QString link;
        Action action;
    };
    const Case cases[] = {
        {"the work folder, when a run starts", work(), Action::run},
        {"the work folder, on removal", work(), Action::remove},
        {"the work folder, when discarded", work(), Action::discard},
        {"the edition folder, on removal", editionRoot, Action::remove},
        {"a staging entry of the edition folder, when a run sweeps",
         QDir(editionRoot).filePath(MushafDataInstaller::stagingPrefix + u"planted"_qs), Action::run},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The link's parent must exist before the link can be made. For the staging entry that
        // parent is the edition folder itself.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.link).path()));
        // Creating the link fails if the name is taken, so the case before must have left the
        // place empty.
        ASSERT_TRUE(QFile::link(outside.path(), c.link));
        switch (c.action) {
        case Action::run: {
            // The run must replace the link with a folder of its own and still install, not merely
            // refuse to go on.
            const Outcome outcome = run();
            EXPECT_FALSE(outcome.failure) << outcome.failure->what();
            EXPECT_TRUE(installed());
            break;
        }
        case Action::remove:
            EXPECT_NO_THROW(downloader().remove());
            break;
        case Action::discard:
            EXPECT_NO_THROW(downloader().discardPartial());
            break;
        }
        // A link in this place must be gone; a real folder in its stead is allowed, as after a run
        // that installs.
        EXPECT_FALSE(QFileInfo(c.link).isSymLink()) << "the link stayed";
        for (const QString& name : outsideFiles) {
            // The link itself is to be deleted, not what it points to, so the files outside must
            // still be there.
            EXPECT_TRUE(QFileInfo::exists(QDir(outside.path()).filePath(name))) << name.toStdString();
        }
        // Removes the edition a run may have installed, so that the next case can put its link in
        // an empty place.
        downloader().remove();
    }
}

TEST(MushafEditionDownloaderFreeSpaceTest, TheProbeAsksTheNearestExistingFolder) {
    const QTemporaryDir folder;
    const auto direct = MushafEditionDownloader::volumeFreeSpace(folder.path());
    ASSERT_TRUE(direct.has_value());
    EXPECT_GT(*direct, 0);
    // None of the three folders a, b and c exists, so the answer has to come from the temporary
    // folder above them. The two amounts are not compared, since free space can change between the
    // calls.
    const auto below =
        MushafEditionDownloader::volumeFreeSpace(QDir(folder.path()).filePath(QStringLiteral("a/b/c")));
    ASSERT_TRUE(below.has_value());
    EXPECT_GT(*below, 0);
}

} // namespace
