/*
 * Runs the installer on small exports in a temporary folder and checks what it leaves on disk. The
 * fixture's install() turns the progress reports and a thrown error into fields, and many tests
 * call it twice: for a good edition, then again after the export has changed. Snapshots of the
 * whole folder show whether a cancelled or failed install left the old edition as it was. For
 * sudden deaths a forked child installs and is ended by SIGKILL; the parent then recovers or
 * installs again, and looks for one whole edition, old or new.
 */
#include "data/mushaf/InstallCommitJournal.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/FileLock.h"
#include "support/EditionExportFixtures.h"
#include "support/MushafDataFixtures.h"
#include "support/QULExportBuilder.h"
#include "support/ScopedTimeZone.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvilo {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the type it prints; without it a failed comparison would show raw bytes.
void PrintTo(const VarozaVnstallError& error, std::ostream* out) {
    *out << error.description().toStdString();
}

// Copying prints its numbers, as in "copyingFonts(1/2)"; other phases print their place in the
// variant, counted from 0.
void PrintTo(const VarozaVnstallProgress& progress, std::ostream* out) {
    if (const auto* copying = std::get_if<VarozaVnstallProgress::CopyingFonts>(&progress.phase)) {
        *out << "copyingFonts(" << copying->done << "/" << copying->total << ")";
    } else {
        *out << "phase " << progress.phase.index();
    }
}

} // namespace tarvilo

using namespace tarvilo;
using tarvilo::test::QULExportBuilder;

namespace {

using Snapshot = std::map<QString, QByteArray>;

// The summary that the two-page sample export has to give; tests compare it as a whole, both in
// the install result and in the opened store.
const VarozaVmportSummary kTwoPageSummary{2, 12, 77, 16, 2, 1, 2};

// Gives 64 lower-case hex digits, the form in which the manifest's digests are compared.
QString sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file that cannot be opened marks the test as failed but does not stop it; the caller then gets
// empty bytes.
QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

/// Every file below `folder` (hidden ones included) with its bytes; folders appear with empty bytes.
Snapshot installerSnapshot(const QString& folder) {
    Snapshot files;
    // Without the Hidden flag, names that begin with a dot would be passed over and a leftover
    // could go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        // The keys are relative paths in a sorted map, so two snapshots compare equal whatever
        // order the file system lists its entries in.
        files[root.relativeFilePath(path)] = it.fileInfo().isDir() ? QByteArray() : contents(path);
    }
    return files;
}

// Returns names, not paths, and an empty list when the folder does not exist. Links with a fitting
// name are listed as well.
std::vector<QString> stagingFolders(const QString& folder) {
    const QStringList names = QDir(folder).entryList({MushafDataInstaller::stagingPrefix + u"*"_qs},
                                                     QDir::AllEntries | QDir::Hidden);
    return {names.begin(), names.end()};
}

class MushafDataInstallerTest : public ::testing::Test {
protected:
    // Writes only the export. The edition's root folder is left for the installer to make.
    void SetUp() override { test::writeDefaultEditionExport(exportFolder); }

    QString exportPath(const QString& relative) const { return QDir(exportFolder).filePath(relative); }
    QString pageFont(qint64 page) const { return exportPath(u"font-qpc-v1/x/p%1.ttf"_qs.arg(page)); }

    /// Runs an install, recording its progress; the error, if any, lands in `error`.
    std::optional<VarozaVnstallResult> install(const MushafDataLocation& at,
                                               const std::function<bool()>& isCancelled = {},
                                               const std::optional<MushafSharedText>& shared = {}) {
        // Both fields are cleared first, so after a call they speak of that call alone.
        progress.clear();
        error.reset();
        try {
            // The clock is read from the field whenever the installer asks, so a test sets the
            // time of its next install by changing `clock`.
            MushafDataInstaller installer(at, [this] { return clock; });
            if (allowlist) {
                installer.setAllowlist(*allowlist);
            }
            return installer.install(
                exportFolder, shared,
                [this](const VarozaVnstallProgress& report) {
                    // The report is stored before the test's own hook runs; a hook that changes
                    // files in mid-install therefore acts at a point that `progress` already
                    // shows.
                    progress.push_back(report);
                    if (onProgress) {
                        onProgress(report);
                    }
                },
                isCancelled);
        } catch (const VarozaVnstallError& thrown) {
            // Only the installer's own error type is turned into a field. Another exception goes
            // on to GoogleTest and fails the test.
            error = thrown;
            return std::nullopt;
        }
    }

    /// Starts over with the export installed, then changes the export's first font and the name of surah 2,
    /// so that the next install replaces the fonts, the text and the manifest.
    void installThenChangeExport(const QString& surahTwoName) {
        // remove() deletes the whole temporary folder and mkpath() makes it again under the same
        // path, so the paths that the fixture built from it remain right.
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        test::writeDefaultEditionExport(exportFolder);
        // A failed ASSERT leaves only this helper, which is why its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(install(location));
        // The second argument selects other bytes for the same page, so the digest of page 1
        // changes.
        test::writeTestFile(pageFont(1), test::samplePageFont(1, 1));
        QULExportBuilder::editRow(exportPath(QULSourceFiles::surahNamesPath), u"2"_qs,
                                  [&](QJsonObject& row) { row[u"name_simple"_qs] = surahTwoName; });
    }

    // The result of installing both sample fonts unchanged: two fonts and the sum of their sizes.
    // A test that changes a font and checks the total has to add up the sizes itself.
    VarozaVnstallResult installed(const VarozaVmportSummary& data = kTwoPageSummary) const {
        qint64 bytes = 0;
        for (const qint64 page : {1, 2}) {
            bytes += test::samplePageFont(page).size();
        }
        return VarozaVnstallResult::installed({data, 2, bytes});
    }

    // Has to be declared before `exportFolder` and `location`, whose initial values are paths
    // inside it; members are initialized in the order of their declaration.
    QTemporaryDir dir;
    QString exportFolder = dir.filePath(u"export"_qs);
    MushafDataLocation location{dir.filePath(u"root"_qs), false, MushafLayoutEdition::madinah1405};
    // The 700 ms are there to be dropped: the manifest keeps whole seconds, so this time is read
    // back as 10:00:00.
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 700), QTimeZone::utc());
    std::vector<VarozaVnstallProgress> progress;
    std::function<void(const VarozaVnstallProgress&)> onProgress;
    std::optional<VarozaVnstallError> error;
    /// The list the installs check the export against, when set.
    std::optional<QULSourceAllowlist> allowlist;
};

TEST_F(MushafDataInstallerTest, InstallsTheEditionWithItsFontsAndManifest) {
    EXPECT_EQ(install(location), installed());
    // Copying is reported once before the first font and once after each, so two fonts give three
    // reports: 0, 1 and 2 of 2.
    EXPECT_EQ(progress,
              (std::vector<VarozaVnstallProgress>{
                  VarozaVnstallProgress::checking(), VarozaVnstallProgress::importingText(),
                  VarozaVnstallProgress::copyingFonts(0, 2), VarozaVnstallProgress::copyingFonts(1, 2),
                  VarozaVnstallProgress::copyingFonts(2, 2), VarozaVnstallProgress::finishing()}));

    const MushafDataStatus status = location.status();
    const VarozaVnstallManifest* manifest = installedManifest(status);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->version, 2);
    EXPECT_EQ(manifest->edition, MushafLayoutEdition::madinah1405);
    EXPECT_EQ(manifest->installedAt, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0), QTimeZone::utc()));
    std::vector<VarozaVnstallManifest::Font> fonts;
    for (const qint64 page : {1, 2}) {
        const QByteArray bytes = test::samplePageFont(page);
        // Page fonts are listed without a file name of their own; on disk they are p1.ttf and
        // p2.ttf.
        fonts.push_back({page, bytes.size(), sha256Of(bytes), std::nullopt});
        EXPECT_EQ(contents(QDir(location.fontsDirectory()).filePath(u"p%1.ttf"_qs.arg(page))), bytes);
    }
    EXPECT_EQ(manifest->fonts, fonts);
    EXPECT_EQ(location.openStore()->summary(), kTwoPageSummary);
    // The exact list, hidden names included, also shows that no staging folder, lock file or
    // journal is left behind.
    EXPECT_EQ(QDir(location.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"Fonts"_qs, u"install.json"_qs, u"mushaf.sqlite"_qs}));
}

// A fresh install copies the fonts while it imports the text, for the pages the export has fonts for; the
// layout's pages decide which fonts are installed, and every copy is checked as one made after the import.
TEST_F(MushafDataInstallerTest, AFreshInstallCopiesTheFontsOfTheLayoutsPagesOnly) {
    const QString secondFont = u"font-qpc-v1/x/p2.ttf"_qs;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        /// The error expected, or none when the edition is installed.
        std::optional<VarozaVnstallError> expected;
    };
    // Builds a list from the real MD5 sums of the export and spoils the sum of one file. It has to
    // run after the case has written its fonts, since the sums are taken from the files as they
    // are then.
    const auto acceptEveryFileBut = [this](const QString& refused) {
        std::map<QString, QString> files;
        for (const QString& path : QULSourceAllowlist::usedFiles(exportFolder)) {
            files[path] = path == refused ? QString(32, u'0') : QULSourceAllowlist::md5(exportPath(path));
        }
        allowlist = QULSourceAllowlist(std::move(files));
    };
    const Case cases[] = {
        {"fonts beyond the layout's pages",
         [this] {
             // The layout has pages 1 and 2 only, so these two fonts must not reach the installed
             // folder.
             test::writeTestFile(pageFont(3), test::samplePageFont(3));
             test::writeTestFile(pageFont(5), test::samplePageFont(5));
         },
         std::nullopt},
        {"no font for the first page", [this] { QFile::remove(pageFont(1)); },
         VarozaVnstallError::missingFonts({1})},
        {"no font for the last page", [this] { QFile::remove(pageFont(2)); },
         VarozaVnstallError::missingFonts({2})},
        {"every file accepted", [&] { acceptEveryFileBut({}); }, std::nullopt},
        {"a font the list does not accept", [&] { acceptEveryFileBut(secondFont); },
         VarozaVnstallError::notOfficial({secondFont})},
        {"a font the list does not accept, beyond the layout's pages",
         [&] {
             // Page 3 is not in the layout, so a wrong sum for its font does not stop the install,
             // unlike the one for page 2 above.
             test::writeTestFile(pageFont(3), test::samplePageFont(3));
             acceptEveryFileBut(u"font-qpc-v1/x/p3.ttf"_qs);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        test::writeDefaultEditionExport(exportFolder);
        // The list of the case before would be applied to this one too; it goes before prepare()
        // may set a new one.
        allowlist.reset();
        c.prepare();
        const std::optional<VarozaVnstallResult> result = install(location);
        EXPECT_EQ(error, c.expected);
        // Nothing was installed before, so a failed first install has to leave no edition and no
        // staging folder.
        if (c.expected) {
            EXPECT_FALSE(result);
            EXPECT_FALSE(isInstalled(location.status()));
            EXPECT_TRUE(stagingFolders(location.root).empty());
            continue;
        }
        EXPECT_EQ(result, installed());
        // The total counts the layout's pages and not the fonts found: it stays 2 even when p3.ttf
        // and p5.ttf lie in the export.
        EXPECT_EQ(progress,
                  (std::vector<VarozaVnstallProgress>{
                      VarozaVnstallProgress::checking(), VarozaVnstallProgress::importingText(),
                      VarozaVnstallProgress::copyingFonts(0, 2), VarozaVnstallProgress::copyingFonts(1, 2),
                      VarozaVnstallProgress::copyingFonts(2, 2), VarozaVnstallProgress::finishing()}));
        EXPECT_EQ(
            QDir(location.fontsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u"p1.ttf"_qs, u"p2.ttf"_qs}));
        for (const qint64 page : {1, 2}) {
            EXPECT_EQ(contents(QDir(location.fontsDirectory()).filePath(u"p%1.ttf"_qs.arg(page))),
                      test::samplePageFont(page));
        }
        EXPECT_TRUE(stagingFolders(location.root).empty());
    }
}

TEST_F(MushafDataInstallerTest, AnInstallInsideALocalDaylightSavingGapReadsAsInstalled) {
    // 02:30 UTC on this day is a wall-clock time that Berlin skips.
    const test::ScopedTimeZone berlin("Europe/Berlin");
    // The installer gets the time in UTC, where it is an ordinary one; only a reading in local
    // time would meet the gap.
    clock = QDateTime(QDate(2024, 3, 31), QTime(2, 30), QTimeZone::utc());
    EXPECT_EQ(install(location), installed());
    const MushafDataStatus status = location.status();
    const VarozaVnstallManifest* manifest = installedManifest(status);
    ASSERT_TRUE(manifest);
    // This clock has no milliseconds, so the manifest's whole seconds equal it exactly.
    EXPECT_EQ(manifest->installedAt, clock);
}

TEST_F(MushafDataInstallerTest, AnUnchangedExportLeavesEveryFileAsItWas) {
    ASSERT_TRUE(install(location));
    const Snapshot before = installerSnapshot(location.root);
    const qint64 fontBytes = installedManifest(location.status())->fontBytes();

    // A day later, a manifest that was written again would hold another time and so differ from
    // the snapshot.
    clock = clock.addDays(1);
    EXPECT_EQ(install(location), VarozaVnstallResult::alreadyCurrent(2, fontBytes));
    // The run ends after the text phase: with nothing to replace there is no copying and no
    // finishing report.
    EXPECT_EQ(progress, (std::vector<VarozaVnstallProgress>{VarozaVnstallProgress::checking(),
                                                            VarozaVnstallProgress::importingText()}));
    EXPECT_EQ(installerSnapshot(location.root), before);

    // An installed font replaced by other bytes of the same size still counts as intact: sizes only.
    QByteArray same = test::samplePageFont(1);
    // One byte is overwritten in place, so the size stays and only the digest would tell the files
    // apart.
    same[0] = 'F';
    test::writeTestFile(QDir(location.fontsDirectory()).filePath(u"p1.ttf"_qs), same);
    EXPECT_EQ(install(location), VarozaVnstallResult::alreadyCurrent(2, fontBytes));
}

TEST_F(MushafDataInstallerTest, ChangedTextKeepsTheFontsAndChangedFontsAreAllCopied) {
    ASSERT_TRUE(install(location));
    const Snapshot fontsBefore = installerSnapshot(location.fontsDirectory());

    // New text, same fonts: the database and the manifest are replaced, "Fonts" stays.
    QULExportBuilder::editRow(exportPath(QULSourceFiles::surahNamesPath), u"1"_qs,
                              [](QJsonObject& row) { row[u"name_simple"_qs] = u"Pembuka"_qs; });
    // Moving the clock lets the test see that the manifest was written anew although the fonts
    // stayed.
    clock = clock.addDays(1);
    EXPECT_EQ(install(location), installed());
    // With unchanged fonts the copying reports are absent, but finishing is reported because the
    // database and the manifest are replaced.
    EXPECT_EQ(progress, (std::vector<VarozaVnstallProgress>{VarozaVnstallProgress::checking(),
                                                            VarozaVnstallProgress::importingText(),
                                                            VarozaVnstallProgress::finishing()}));
    EXPECT_EQ(installerSnapshot(location.fontsDirectory()), fontsBefore);
    // Takes off the clock's 700 ms, which the manifest does not keep.
    EXPECT_EQ(installedManifest(location.status())->installedAt, clock.addMSecs(-700));
    EXPECT_EQ(location.openStore()->surah(1)->nameSimple, u"Pembuka"_qs);

    // Same text, one font changed: every font is copied again.
    test::writeTestFile(pageFont(2), test::samplePageFont(2, 1));
    // The total is the old size of font 1 plus the new size of font 2, since the result speaks of
    // the whole set and not of the changed font.
    EXPECT_EQ(install(location),
              VarozaVnstallResult::installed(
                  {kTwoPageSummary, 2, test::samplePageFont(1).size() + test::samplePageFont(2, 1).size()}));
    EXPECT_EQ(progress,
              (std::vector<VarozaVnstallProgress>{
                  VarozaVnstallProgress::checking(), VarozaVnstallProgress::importingText(),
                  VarozaVnstallProgress::copyingFonts(0, 2), VarozaVnstallProgress::copyingFonts(1, 2),
                  VarozaVnstallProgress::copyingFonts(2, 2), VarozaVnstallProgress::finishing()}));
    EXPECT_EQ(contents(QDir(location.fontsDirectory()).filePath(u"p2.ttf"_qs)), test::samplePageFont(2, 1));
    EXPECT_TRUE(stagingFolders(location.root).empty());
}

TEST_F(MushafDataInstallerTest, AnInterruptedInstallLeavesTheEditionExactlyAsItWas) {
    // At the finishing report the database still lies in the staging folder. Deleting it there
    // makes its move fail after the old files have been moved out, so the commit has to put them
    // back.
    const auto deleteStagedDatabase = [this](const VarozaVnstallProgress& report) {
        if (std::holds_alternative<VarozaVnstallProgress::Finishing>(report.phase)) {
            for (const QString& staging : stagingFolders(location.root)) {
                QFile::remove(QDir(location.root).filePath(staging + u"/mushaf.sqlite"_qs));
            }
        }
    };
    // When 1 of 2 fonts is reported, the second is still to be copied. Its bytes change at that
    // moment and no longer fit what the install expects.
    const auto changeSecondFontWhileCopying = [this](const VarozaVnstallProgress& report) {
        if (report == VarozaVnstallProgress::copyingFonts(1, 2)) {
            test::writeTestFile(pageFont(2), test::samplePageFont(2, 7));
        }
    };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<bool()> isCancelled;
        std::function<void(const VarozaVnstallProgress&)> onProgress;
        VarozaVnstallError::Kind expected;
    };
    // Counts how often the installer asks whether to stop. With "++polls > 4" four questions are
    // answered no and the fifth ends the install.
    int polls = 0;
    const Case cases[] = {
        {"cancelled from the start", {}, [] { return true; }, {}, VarozaVnstallError::Kind::cancelled},
        {"cancelled while copying fonts",
         {},
         [&polls] { return ++polls > 4; },
         {},
         VarozaVnstallError::Kind::cancelled},
        {"missing font",
         [this] { QFile::remove(pageFont(2)); },
         {},
         {},
         VarozaVnstallError::Kind::missingFonts},
        {"failing import",
         [this] { QULExportBuilder::writeBytes(exportPath(QULSourceFiles::juzMetadataPath), "{not json"); },
         {},
         {},
         VarozaVnstallError::Kind::failed},
        {"layout without lines",
         [this] {
             QULExportBuilder::executeSql(
                 exportPath(MushafLayoutEdition(MushafLayoutEdition::madinah1405).layoutPath()),
                 u"DELETE FROM pages"_qs);
         },
         {},
         {},
         VarozaVnstallError::Kind::failed},
        // The stale journal leaves the installed edition damaged, so the install starts afresh; a font beyond
        // the layout's pages makes it copy the fonts after the import, where the change lands.
        {"font changed while copied",
         [this] { test::writeTestFile(pageFont(3), test::samplePageFont(3)); },
         {},
         changeSecondFontWhileCopying,
         VarozaVnstallError::Kind::fontCopyMismatch},
        {"failing move", {}, {}, deleteStagedDatabase, VarozaVnstallError::Kind::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh export and edition for every case; the export's fonts then change so that the next install
        // copies fonts, and its text changes so that it imports.
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        test::writeDefaultEditionExport(exportFolder);
        ASSERT_TRUE(install(location));
        const QString database = location.databaseURL();
        // The journal is part of the snapshot that follows, so an install that fails must not
        // clear it away either.
        test::writeTestFile(database + u"-journal"_qs, "stale");
        const Snapshot before = installerSnapshot(location.root);
        // The status is kept as well as the bytes: the edition has to read just as it did before
        // the attempt.
        const MushafDataStatus statusBefore = location.status();

        test::writeTestFile(pageFont(1), test::samplePageFont(1, 1));
        QULExportBuilder::editRow(exportPath(QULSourceFiles::surahNamesPath), u"2"_qs,
                                  [](QJsonObject& row) { row[u"name_simple"_qs] = u"Sapi Betina"_qs; });
        if (c.prepare) {
            c.prepare();
        }
        // The lambda holds the counter by reference, so it has to be at zero when this install
        // begins.
        polls = 0;
        // The hook is set only now, so that the good install above ran without it, and it is taken
        // off again at the end of the loop for the next case.
        onProgress = c.onProgress;
        EXPECT_FALSE(install(location, c.isCancelled));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, c.expected) << error->description().toStdString();
        // Comparing the whole folder covers the fonts, database, manifest and stale journal at
        // once.
        EXPECT_EQ(installerSnapshot(location.root), before);
        EXPECT_EQ(location.status(), statusBefore);
        EXPECT_TRUE(stagingFolders(location.root).empty());
        onProgress = {};
    }
    // The payloads of the cases that carry one.
    test::writeDefaultEditionExport(exportFolder);
    QFile::remove(pageFont(2));
    install(location);
    EXPECT_EQ(error, VarozaVnstallError::missingFonts({2}));
    // The missing font is found before the first copying report, so the run ends with the text
    // phase.
    EXPECT_EQ(progress, (std::vector<VarozaVnstallProgress>{VarozaVnstallProgress::checking(),
                                                            VarozaVnstallProgress::importingText()}));
}

TEST_F(MushafDataInstallerTest, ReplacingTheDatabaseTakesItsStaleJournalFilesAlong) {
    ASSERT_TRUE(install(location));
    // SQLite takes files with these endings as belonging to the database beside them. Left in
    // place, the old ones would be applied to the new database.
    for (const QString& suffix : {u"-journal"_qs, u"-wal"_qs, u"-shm"_qs}) {
        test::writeTestFile(location.databaseURL() + suffix, "stale");
    }
    QULExportBuilder::editRow(exportPath(QULSourceFiles::surahNamesPath), u"1"_qs,
                              [](QJsonObject& row) { row[u"name_simple"_qs] = u"Pembuka"_qs; });
    EXPECT_EQ(install(location), installed());
    EXPECT_EQ(QDir(location.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"Fonts"_qs, u"install.json"_qs, u"mushaf.sqlite"_qs}));
    EXPECT_EQ(location.openStore()->surah(1)->nameSimple, u"Pembuka"_qs);
}

TEST_F(MushafDataInstallerTest, MissingSourceFilesAreNamedBeforeAnythingHappens) {
    const MushafDataLocation indopak = location.forEdition(MushafLayoutEdition::indopak15);
    const QULSourceFiles files(exportFolder, MushafLayoutEdition::indopak15);
    QULExportBuilder::write(files);
    // The export now lacks two things: the glyph codes removed here and the edition's font, which
    // was never written. Both have to be named in one error.
    QFile::remove(files.glyphCodes());
    EXPECT_FALSE(install(indopak));
    EXPECT_EQ(error, VarozaVnstallError::sourceIncomplete(
                         {QFileInfo(files.glyphCodes()).fileName(), u"KFGQPCNastaleeq-Regular.ttf"_qs}));
    // Not even the checking phase is reported, and the next line shows that the root folder was
    // not made.
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(QFileInfo::exists(location.root));
}

TEST_F(MushafDataInstallerTest, AnEditionWithSharedTextNeedsOnlyItsLayoutGlyphsAndFont) {
    ASSERT_TRUE(install(location));
    // The text comes from the installed default edition, so the second export needs none of the
    // text files.
    const MushafSharedText shared = location.openStore()->sharedText();

    QTemporaryDir other;
    // From here install() reads the other folder, which holds just the layout, the glyph codes and
    // one font.
    exportFolder = other.path();
    const QULSourceFiles files(exportFolder, MushafLayoutEdition::indopak15);
    QULExportBuilder::writeEdition(files, QULExportBuilder::Layout::threePages);
    const QByteArray font = "nastaleeq";
    test::writeTestFile(exportPath(u"font-kfgqpc-nastaleeq/KFGQPCNastaleeq-Regular.ttf"_qs), font);

    const MushafDataLocation indopak = location.forEdition(MushafLayoutEdition::indopak15);
    EXPECT_EQ(install(indopak, {}, shared),
              VarozaVnstallResult::installed({{2, 12, 77, 11, 3, 1, 2}, 1, font.size()}));
    const MushafDataStatus status = indopak.status();
    const VarozaVnstallManifest* manifest = installedManifest(status);
    ASSERT_TRUE(manifest);
    // One font serves all three pages. It is listed under page 0 and, unlike a page font, with its
    // file name.
    EXPECT_EQ(manifest->fonts, (std::vector<VarozaVnstallManifest::Font>{
                                   {0, font.size(), sha256Of(font), u"KFGQPCNastaleeq-Regular.ttf"_qs}}));
    EXPECT_EQ(contents(*indopak.singleFontURL()), font);
    EXPECT_EQ(progress.back(), VarozaVnstallProgress::finishing());
    // The default edition was not touched.
    EXPECT_EQ(location.openStore()->summary(), kTwoPageSummary);
}

/// Runs `body` in a child process and answers how it ended: its exit code, or minus the signal that ended it.
int inChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // The child leaves through _exit(), which runs no destructors, so it does not delete the
    // temporary folder that the parent goes on using.
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit codes run from 0 to 255 and signals come back negative, so a killed child gives
    // -SIGKILL and cannot be mistaken for one that returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(MushafDataInstallerTest, AProcessKilledAnywhereLeavesTheOldOrTheNewEdition) {
    const QString newName = u"Sapi Betina"_qs;
    // A point has one trigger, a progress report or a commit step. The other never fires: an empty
    // optional equals no report, and -1 is no step, as steps count from 0.
    struct Point {
        std::string name;
        std::optional<VarozaVnstallProgress> atProgress;
        int atCommitStep = -1;
    };
    std::vector<Point> points = {
        {"checking", VarozaVnstallProgress::checking()},
        {"importing the text", VarozaVnstallProgress::importingText()},
        {"copying the first font", VarozaVnstallProgress::copyingFonts(0, 2)},
        {"after copying the fonts", VarozaVnstallProgress::copyingFonts(2, 2)},
        {"finishing", VarozaVnstallProgress::finishing()},
    };
    // The commit's steps: the old manifest, fonts and database move out, the staged fonts and database move
    // in, the manifest is written, and the staging folder goes.
    for (int step = 0; step <= 6; ++step) {
        points.push_back({"commit step " + std::to_string(step), std::nullopt, step});
    }
    std::set<bool> outcomes;
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        // Every point starts from the same state: the old edition installed, and an export with a
        // new font and a new surah name.
        ASSERT_NO_FATAL_FAILURE(installThenChangeExport(newName));

        const int ended = inChild([&] {
            // The child makes its own installer instead of calling the fixture's install(), whose
            // fields would change only in the child's copy of memory.
            MushafDataInstaller installer(location);
            installer.setCommitStepObserver([&](int step) {
                if (step == point.atCommitStep) {
                    ::raise(SIGKILL);
                }
            });
            installer.install(exportFolder, {}, [&](const VarozaVnstallProgress& report) {
                if (report == point.atProgress) {
                    ::raise(SIGKILL);
                }
            });
            return 0;
        });
        // A child that runs past its point returns 0 and fails here, so each point is proved to be
        // reached.
        ASSERT_EQ(ended, -SIGKILL);

        // What the next start finds, and what the next install makes of it.
        location.recoverInterruptedInstall();
        EXPECT_TRUE(stagingFolders(location.root).empty());
        const MushafDataStatus status = location.status();
        const VarozaVnstallManifest* manifest = installedManifest(status);
        ASSERT_TRUE(manifest) << "the edition reads as not installed";
        // The surah name tells which text is installed; the checks below then demand the fonts of
        // that same edition.
        const bool isNew = location.openStore()->surah(2)->nameSimple == newName;
        outcomes.insert(isNew);
        EXPECT_EQ(location.openStore()->summary(), kTwoPageSummary);
        // The manifest has to name the first font that goes with the text, so new text beside old
        // fonts would be caught.
        EXPECT_EQ(manifest->fonts[0].sha256, sha256Of(test::samplePageFont(1, isNew ? 1 : 0)));
        for (const VarozaVnstallManifest::Font& font : manifest->fonts) {
            // Reads the fonts from disk and compares them with the manifest, which alone would not
            // show a file that was lost or left half moved.
            EXPECT_EQ(sha256Of(contents(QDir(location.fontsDirectory()).filePath(font.resolvedFileName()))),
                      font.sha256);
        }
        // The export still holds the change, so this install ends with the new edition, whether it
        // has to install it or finds it current.
        EXPECT_TRUE(install(location));
        EXPECT_EQ(location.openStore()->surah(2)->nameSimple, newName);
        EXPECT_TRUE(stagingFolders(location.root).empty());
    }
    // Kills before the manifest is written keep the old edition, later ones the new.
    EXPECT_EQ(outcomes, (std::set<bool>{false, true}));
}

TEST_F(MushafDataInstallerTest, TheNextRunPutsRightAKilledInstallBeforeAnythingElse) {
    // Killed once its manifest was written, the new edition is complete and current: the next run must not
    // stop at finding it current before clearing what the dead run left. Killed between the renames, the
    // next run must first put the old edition back.
    const QString newName = u"Sapi Betina"_qs;
    const std::pair<const char*, int> points[] = {{"after the manifest was written", 6},
                                                  {"between the renames", 2}};
    for (const auto& [name, step] : points) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(installThenChangeExport(newName));
        // The init-capture makes a copy, since `step` is a structured binding, which a C++17
        // lambda cannot capture by its name.
        const int ended = inChild([&, step = step] {
            MushafDataInstaller installer(location);
            installer.setCommitStepObserver([&](int at) {
                if (at == step) {
                    ::raise(SIGKILL);
                }
            });
            installer.install(exportFolder);
            return 0;
        });
        ASSERT_EQ(ended, -SIGKILL);
        // The dead run must have left its staging folder, or there would be nothing to put right
        // and the test would prove nothing.
        ASSERT_EQ(stagingFolders(location.root).size(), 1U);

        // There is no call of recoverInterruptedInstall() before this one: install() has to do
        // that work by itself.
        EXPECT_TRUE(install(location)) << (error ? error->description().toStdString() : std::string());
        EXPECT_TRUE(stagingFolders(location.root).empty());
        EXPECT_EQ(location.openStore()->surah(2)->nameSimple, newName);
        EXPECT_EQ(QDir(location.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{u"Fonts"_qs, u"install.json"_qs, u"mushaf.sqlite"_qs}));
    }
}

TEST_F(MushafDataInstallerTest, AFolderThatCannotBeMadeFailsWithTheSystemsReason) {
    // A plain file stands where the path needs a folder, so nothing can be created below it.
    test::writeTestFile(dir.filePath(u"file"_qs), "in the way");
    // The second path fails for another reason: 300 characters are more than the 255 bytes that
    // common file systems allow for one name.
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(u"file/root"_qs), u"Not a directory"_qs},
        {dir.filePath(QString(300, QLatin1Char('r'))), u"File name too long"_qs},
    };
    for (const auto& [root, reason] : cases) {
        SCOPED_TRACE(reason.toStdString());
        EXPECT_FALSE(install(MushafDataLocation{root, false, MushafLayoutEdition::madinah1405}));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, VarozaVnstallError::Kind::failed);
        // Only the end of the detail is compared, the colon and the system's wording for the
        // error.
        EXPECT_TRUE(error->detail.endsWith(u": "_qs + reason)) << error->detail.toStdString();
    }
}

TEST_F(MushafDataInstallerTest, AKillFromOutsideLeavesTheOldEditionByteForByteOrTheNewOneWhole) {
    // The child tells when it reaches the phase and goes on; the kill then lands while it works, font
    // workers included, somewhere after that point.
    const std::pair<const char*, VarozaVnstallProgress> phases[] = {
        {"checking", VarozaVnstallProgress::checking()},
        {"importing the text", VarozaVnstallProgress::importingText()},
        {"copying the first font", VarozaVnstallProgress::copyingFonts(0, 2)},
        {"copying the second font", VarozaVnstallProgress::copyingFonts(1, 2)},
        {"after copying the fonts", VarozaVnstallProgress::copyingFonts(2, 2)},
        {"finishing", VarozaVnstallProgress::finishing()},
    };
    const QString newName = u"Sapi Betina"_qs;
    std::set<bool> outcomes;
    for (const auto& [name, phase] : phases) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(installThenChangeExport(newName));
        // Taken before the fork, so it holds the complete old edition to compare with after the
        // kill.
        const Snapshot before = installerSnapshot(location.root);

        // The child writes one byte into this pipe when it reaches the phase, and the parent waits
        // for that byte before it kills.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            bool told = false;
            try {
                MushafDataInstaller(location).install(exportFolder, {},
                                                      [&](const VarozaVnstallProgress& report) {
                                                          // One byte is enough, and `told` becomes true only
                                                          // when it has really been written.
                                                          if (report == phase && !told) {
                                                              const char byte = 1;
                                                              told = ::write(ready[1], &byte, 1) == 1;
                                                          }
                                                      });
            } catch (...) {
            }
            // A child that never reached the phase ends here. That closes the last write end, so
            // the waiting parent reads an end of file instead of hanging.
            if (!told) {
                ::_exit(1);
            }
            // An install that is done before the signal arrives waits here, so the kill always
            // finds a living child and the wait status is SIGKILL.
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // read() gives 1 when the byte came and 0 when the child ended without sending it. The
        // result is checked only after the child has been reaped, so a failure leaves no process
        // behind.
        const bool reached = ::read(ready[0], &byte, 1) == 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(reached) << "the install did not reach the phase";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        location.recoverInterruptedInstall();
        // The new export has another font digest, so the manifest's bytes tell the editions apart.
        const bool isNew = contents(location.manifestURL()) != before.at(u"install.json"_qs);
        outcomes.insert(isNew);
        if (isNew) {
            const MushafDataStatus status = location.status();
            const VarozaVnstallManifest* manifest = installedManifest(status);
            ASSERT_TRUE(manifest);
            EXPECT_EQ(location.openStore()->surah(2)->nameSimple, newName);
            for (const VarozaVnstallManifest::Font& font : manifest->fonts) {
                EXPECT_EQ(
                    sha256Of(contents(QDir(location.fontsDirectory()).filePath(font.resolvedFileName()))),
                    font.sha256);
            }
        } else {
            // For the old edition nothing at all may differ after recovery, a leftover staging
            // folder included.
            EXPECT_EQ(installerSnapshot(location.root), before);
        }
    }
    // How far the child gets before the signal lands is a matter of timing, so only the old
    // edition is required to turn up among the outcomes.
    EXPECT_TRUE(outcomes.contains(false));
}

TEST_F(MushafDataInstallerTest, TheNextInstallClearsStagingFoldersOfDeadInstallsAndWaitsForARunningOne) {
    ASSERT_TRUE(install(location));
    // The name needs only the staging prefix to count as a leftover; what follows it is free.
    const QString dead = QDir(location.root).filePath(MushafDataInstaller::stagingPrefix + u"DEAD"_qs);
    test::writeTestFile(QDir(dead).filePath(u"mushaf.sqlite"_qs), QByteArray(1000, 'x'));
    // An install that is still running holds the lock: its staging folder stays.
    {
        // The test itself plays the running install by holding the lock that installs take.
        const auto running =
            FileLock::tryAcquire(QDir(location.root).filePath(MushafDataInstaller::lockFileName));
        ASSERT_TRUE(running);
        // Recovery does not wait: it returns false while the lock is held and leaves the folder
        // alone, since it may belong to the running install.
        EXPECT_FALSE(location.recoverInterruptedInstall());
        EXPECT_EQ(stagingFolders(location.root).size(), 1U);
        // A second install waits for the lock; cancelled while waiting, it changes nothing.
        test::writeTestFile(pageFont(1), test::samplePageFont(1, 1));
        // The waiting install goes on asking whether to stop. Three answers are no and the fourth
        // cancels it.
        int polls = 0;
        EXPECT_FALSE(install(location, [&polls] { return ++polls > 3; }));
        EXPECT_EQ(error, VarozaVnstallError::cancelled());
        EXPECT_EQ(stagingFolders(location.root).size(), 1U);
    }
    // The lock was given up at the end of the scope, so this install gets it and removes the dead
    // folder first.
    EXPECT_TRUE(install(location));
    EXPECT_TRUE(stagingFolders(location.root).empty());
    EXPECT_EQ(QDir(location.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"Fonts"_qs, u"install.json"_qs, u"mushaf.sqlite"_qs}));
}

TEST_F(MushafDataInstallerTest, NoCleanUpFollowsALinkInAStagingFoldersPlace) {
    // A folder that is not the installer's, holding a commit record that would move the edition's manifest
    // away if it were taken for a record of this edition.
    const QString outside = dir.filePath(u"outside"_qs);
    test::writeTestFile(QDir(outside).filePath(u"keep/a.txt"_qs), "kept");
    // The record names real files of an edition, install.json among them, so following it would do
    // visible harm and not merely fail.
    InstallCommitJournal::write(outside, {{u"gone.json"_qs, u"install.json"_qs}}, "{}");
    const auto outsideFiles = [&] { return installerSnapshot(outside); };
    struct Case {
        const char* name;
        /// Puts a link to `outside` in a staging folder's place; then the clean-up runs.
        std::function<void()> plantAndCleanUp;
    };
    const Case cases[] = {
        {"left by an install that died, found by the next start",
         [&] {
             // QFile::link() makes a symbolic link here, named like a staging folder but leading
             // to the outside folder.
             ASSERT_TRUE(QFile::link(
                 outside, QDir(location.root).filePath(MushafDataInstaller::stagingPrefix + u"PLANTED"_qs)));
             location.recoverInterruptedInstall();
         }},
        {"swapped in while an install commits",
         [&] {
             test::writeTestFile(pageFont(1), test::samplePageFont(1, 1));
             const QByteArray oldManifest = contents(location.manifestURL());
             MushafDataInstaller installer(location);
             bool swapped = false;
             installer.setCommitStepObserver([&](int) {
                 // Once the new manifest is written, only the staging folder's removal is left.
                 const std::vector<QString> stagings = stagingFolders(location.root);
                 // Earlier steps see the old manifest or none at all and return. The swap happens
                 // once, at the first step that finds the new manifest in place.
                 if (swapped || stagings.size() != 1 || !QFile::exists(location.manifestURL()) ||
                     contents(location.manifestURL()) == oldManifest) {
                     return;
                 }
                 const QString staging = QDir(location.root).filePath(stagings.front());
                 // The real staging folder is moved aside under another name, so that the link can
                 // take its exact path.
                 ASSERT_TRUE(QDir().rename(staging, dir.filePath(u"moved-staging"_qs)));
                 ASSERT_TRUE(QFile::link(outside, staging));
                 swapped = true;
             });
             // The new edition is complete by then, so trouble in the clean-up must not turn the
             // install into an error.
             EXPECT_NO_THROW(installer.install(exportFolder));
             // A failed ASSERT inside the observer leaves only the observer; this check notices
             // that the swap did not take place.
             EXPECT_TRUE(swapped);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installs the edition for the first case and finds it in place for the second.
        ASSERT_TRUE(install(location));
        const auto before = outsideFiles();
        c.plantAndCleanUp();
        EXPECT_TRUE(stagingFolders(location.root).empty()) << "the link stayed";
        EXPECT_EQ(outsideFiles(), before) << "the clean-up reached beyond the link";
        EXPECT_TRUE(installedManifest(location.status())) << "the edition reads as not installed";
        // The planted record pairs install.json with this name, so the file would appear if the
        // record had been carried out on the edition.
        EXPECT_FALSE(QFileInfo::exists(QDir(location.root).filePath(u"gone.json"_qs)));
    }
}

TEST_F(MushafDataInstallerTest, FindingTheEditionCurrentWritesNothing) {
    ASSERT_TRUE(install(location));
    const qint64 fontBytes = installedManifest(location.status())->fontBytes();
    // The root is made read-only; a process of the superuser writes anyway, so the check runs as nobody.
    const auto setWritable = [this](bool writable) {
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // A temporary folder is open to its owner alone; another user needs these two bits to
        // reach anything inside it.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther |
                                              QFileDevice::ReadOther);
        while (it.hasNext()) {
            const QString path = it.next();
            // Folders get the execute bit as well, since without it the files inside cannot be
            // reached.
            QFileDevice::Permissions permissions =
                QFile::permissions(path) | QFileDevice::ReadOther |
                (it.fileInfo().isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions());
            const QFileDevice::Permissions writes = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                    QFileDevice::WriteGroup | QFileDevice::WriteOther;
            // Write bits are only taken away or given back to the owner; the read bits added above
            // stay in both cases.
            QFile::setPermissions(path, writable
                                            ? permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser
                                            : permissions & ~writes);
        }
    };
    setWritable(false);
    const int ended = inChild([&] {
        // The group has to change first: once the process has given up the superuser's id it may
        // no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 3;
        }
        try {
            const VarozaVnstallResult result = MushafDataInstaller(location).install(exportFolder);
            // The exit code is all the parent learns: 0 for already current, 1 for another result,
            // 2 for an install error and 3 when the user could not be changed.
            return result == VarozaVnstallResult::alreadyCurrent(2, fontBytes) ? 0 : 1;
        } catch (const VarozaVnstallError& thrown) {
            std::fprintf(stderr, "%s\n", qPrintable(thrown.description()));
            return 2;
        }
    });
    // Put back before the result is judged, since the temporary folder cannot be emptied while its
    // subfolders are read-only.
    setWritable(true);
    EXPECT_EQ(ended, 0);
}

TEST(MushafDataInstallerFilesTest, SizesAndDigestsOfFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"font.ttf"_qs);
    // "abc" is a standard test message of SHA-256, so the digest expected below does not depend on
    // Qt's own hashing.
    test::writeTestFile(path, "abc");
    EXPECT_EQ(MushafDataInstaller::fileSize(path), 3);
    EXPECT_EQ(MushafDataInstaller::sha256(path),
              u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_qs);
    // A missing file throws in both calls; a size of 0 or the digest of no bytes could be taken
    // for an empty font.
    EXPECT_ANY_THROW(MushafDataInstaller::fileSize(dir.filePath(u"missing"_qs)));
    EXPECT_ANY_THROW(MushafDataInstaller::sha256(dir.filePath(u"missing"_qs)));
}

} // namespace
