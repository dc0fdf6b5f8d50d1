/*
 * Installs a generated export folder into a new root through installVerified and checks what lands
 * on disk, what the result record says and which errors come out. The fixture keeps export and
 * root side by side in one temporary directory and collects the progress reports, which tests read
 * back as phase names or count to time a cancellation. An allowlist describes the folder as it
 * stood when asked for, so a test that wants a rejection takes the list first and changes files
 * afterwards. The last test uses a real export when one is configured.
 */
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/mushaf/VarozaVnstallProgress.h"
#include "data/mushaf/VerifiedFolderInstallResult.h"
#include "data/recitation/RecitationImporter.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoSourceFiles.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tafsir/TafsirResource.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "support/FullExportFolder.h"
#include "support/MushafDataFixtures.h"
#include "support/QULExportBuilder.h"
#include "support/QtPrinters.h"
#include "support/RecitationExportBuilder.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

using namespace tarvilo;
using test::FullExportFolder;
using test::RecitationExportBuilder;

namespace {

// A file that cannot be opened reads as empty bytes, so a missing file fails a comparison with
// non-empty content without a separate existence check.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The phases reported, as short names.
QStringList phaseNames(const std::vector<VarozaVnstallProgress>& reports) {
    // Checking, importing and finishing add a name per report, so a repeated report of one of them
    // shows up as a repeated name and fails an exact comparison.
    QStringList names;
    for (const VarozaVnstallProgress& report : reports) {
        if (std::holds_alternative<VarozaVnstallProgress::Checking>(report.phase)) {
            names.append(u"checking"_qs);
        } else if (std::holds_alternative<VarozaVnstallProgress::ImportingText>(report.phase)) {
            names.append(u"importingText"_qs);
        } else if (std::holds_alternative<VarozaVnstallProgress::Finishing>(report.phase)) {
            names.append(u"finishing"_qs);
        } else if (names.isEmpty() || names.back() != u"copyingFonts"_qs) {
            // Whatever is none of the three phases above counts as font copying. A run of such
            // reports gives one name, because the number of font files does not matter here; a run
            // after another phase gives a new name.
            names.append(u"copyingFonts"_qs);
        }
    }
    return names;
}

// Holds one export folder and one root per test. The reports pile up over several installs in the
// same test, so a test that looks at a later install alone has to clear them first.
class VerifiedFolderInstallTest : public ::testing::Test {
protected:
    // The root is not created here. Tests of a refused install rely on that: they check that the
    // path still does not exist afterwards.
    QString rootPath() const { return dir.filePath(u"root"_qs); }
    MushafDataLocation location() const { return {rootPath(), false, MushafLayoutEdition::madinah1405}; }

    // Asks for the allowlist at the call, so changes a test made to the folder before it are
    // accepted as listed. To have a change refused, take the list earlier and use installError().
    VerifiedFolderInstallResult install(const std::function<bool()>& isCancelled = {}) {
        return location().installVerified(
            exportFolder.path(), exportFolder.allowlist(),
            [this](const VarozaVnstallProgress& report) { reports.push_back(report); }, isCancelled);
    }
    // Runs the install that is expected to throw and hands back the error for comparison. An
    // exception of another type is not caught and fails the test through the framework.
    VarozaVnstallError installError(const QULSourceAllowlist& allowlist,
                                    const std::function<bool()>& isCancelled = {}) {
        try {
            location().installVerified(
                exportFolder.path(), allowlist,
                [this](const VarozaVnstallProgress& report) { reports.push_back(report); }, isCancelled);
        } catch (const VarozaVnstallError& error) {
            return error;
        }
        // Reached only when nothing was thrown. The failure is recorded here, and the error
        // returned below merely lets the caller's comparisons go on.
        ADD_FAILURE() << "installed";
        return VarozaVnstallError::failed(u"installed"_qs);
    }

    // Must stay declared before exportFolder, whose initializer asks it for a path; members are
    // built in the order of their declaration.
    QTemporaryDir dir;
    FullExportFolder exportFolder{dir.filePath(u"export"_qs)};
    std::vector<VarozaVnstallProgress> reports;
};

TEST_F(VerifiedFolderInstallTest, InstallsEveryEditionAndContentDatabaseOfTheFolder) {
    const VerifiedFolderInstallResult record = install();

    EXPECT_TRUE(std::holds_alternative<VarozaVnstallResult::Installed>(record.mushaf.value));
    ASSERT_EQ(record.otherEditions.size(), 2u);
    EXPECT_EQ(record.otherEditions[0].edition, MushafLayoutEdition::madinah1441);
    EXPECT_EQ(record.otherEditions[1].edition, MushafLayoutEdition::indopak15);
    for (const auto& entry : record.otherEditions) {
        EXPECT_TRUE(entry.result && !entry.failure);
    }
    EXPECT_EQ(record.surahInfo,
              SurahInfoImportResult::imported({SurahInfoLanguage::indonesian, SurahInfoLanguage::english}));
    EXPECT_EQ(
        location().installedEditions(),
        (std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405, MushafLayoutEdition::madinah1441,
                                          MushafLayoutEdition::indopak15}));

    // One installer run per edition. Three editions after one check of the whole folder give 1 + 3
    // * 4 = 13 names; the content imports add none.
    const QStringList installerPhases{u"checking"_qs, u"importingText"_qs, u"copyingFonts"_qs,
                                      u"finishing"_qs};
    EXPECT_EQ(phaseNames(reports),
              QStringList{u"checking"_qs} + installerPhases + installerPhases + installerPhases);

    EXPECT_EQ(location().openSurahInfoStore()->count(SurahInfoLanguage::english), 2);
    EXPECT_EQ(location().openTafsirStore()->coveredAyahCount(u"id-tevrani"_qs), 12);
    EXPECT_EQ(location().openRecitationStore()->importedReciterIDs(),
              (std::vector<QString>{u"qari-a-murattal"_qs, u"qari-b-murattal"_qs}));
    EXPECT_EQ(location().openTajweedStore()->wordCount(), 2);
    EXPECT_NE(location().openMorphologyStore(), nullptr);
    EXPECT_EQ(readAll(location().tajweedFontURL()), FullExportFolder::tajweedFont());

    // The second run finds everything current.
    const VerifiedFolderInstallResult again = install();
    EXPECT_TRUE(again.mushaf.isAlreadyCurrent());
    for (const auto& entry : again.otherEditions) {
        ASSERT_TRUE(entry.result);
        EXPECT_TRUE(entry.result->isAlreadyCurrent());
    }
    EXPECT_EQ(again.surahInfo, SurahInfoImportResult::alreadyCurrent());
}

TEST_F(VerifiedFolderInstallTest, OnlyTheDefaultEditionAndNoContent) {
    // The folder is reduced before install() asks for the allowlist, so the missing files are not
    // listed and their absence is no failure.
    exportFolder.removeEdition(MushafLayoutEdition::madinah1441);
    exportFolder.removeEdition(MushafLayoutEdition::indopak15);
    exportFolder.removeContent();
    const VerifiedFolderInstallResult record = install();
    EXPECT_TRUE(record.otherEditions.empty());
    // A missing source is a result of its own, apart from the empty optional that stands for an
    // import that failed.
    EXPECT_EQ(record.surahInfo, SurahInfoImportResult::noSource());
    EXPECT_EQ(QDir(rootPath()).entryList({u"*.sqlite"_qs}), QStringList{u"mushaf.sqlite"_qs});
}

TEST_F(VerifiedFolderInstallTest, AFurtherEditionWithoutFontsIsRecordedAndTheContentStillImports) {
    exportFolder.removeFonts(MushafLayoutEdition::madinah1441);
    const VerifiedFolderInstallResult record = install();
    // A failed edition keeps its place in the record, so the count stays at two and index 0 is
    // still madinah1441.
    ASSERT_EQ(record.otherEditions.size(), 2u);
    EXPECT_EQ(record.otherEditions[0].result, std::nullopt);
    ASSERT_TRUE(record.otherEditions[0].failure);
    EXPECT_TRUE(record.otherEditions[0].failure->startsWith(u"missingFonts"_qs))
        << record.otherEditions[0].failure->toStdString();
    EXPECT_TRUE(record.otherEditions[1].result);
    EXPECT_NE(location().openMorphologyStore(), nullptr);
    EXPECT_NE(location().openTajweedStore(), nullptr);
}

// Unlike a further edition, the edition of the location itself is not recorded as failed: its
// error is thrown, and neither later editions nor the content are attempted.
TEST_F(VerifiedFolderInstallTest, TheDefaultEditionsFailureEndsTheOperation) {
    exportFolder.removeFonts(MushafLayoutEdition::madinah1405);
    const VarozaVnstallError error = installError(exportFolder.allowlist());
    EXPECT_EQ(error.kind, VarozaVnstallError::Kind::missingFonts);
    EXPECT_FALSE(QFileInfo::exists(location().surahInfoURL()));
    EXPECT_TRUE(location().installedEditions().empty());
}

TEST_F(VerifiedFolderInstallTest, ARejectedFolderInstallsNothing) {
    // Taken before the changes below, so that the list still describes the original folder.
    const QULSourceAllowlist allowlist = exportFolder.allowlist();
    // A stray file that is no source file is not looked at; a changed font and a third reciter are.
    exportFolder.overwrite(u"notes.txt"_qs, "read me");
    exportFolder.overwrite(TajweedSourceFiles::fontPath, FullExportFolder::tajweedFont(2));
    RecitationExportBuilder::sample(Reciter::qariCMurattal())
        .write(exportFolder.path(), Reciter::qariCMurattal());

    const VarozaVnstallError error = installError(allowlist);
    // Both files of the added reciter and the changed font are reported together, not just the
    // first one found; notes.txt is absent from the list.
    EXPECT_EQ(error, VarozaVnstallError::notOfficial({u"font-qpc-hafs/UthmanicHafs_V22.ttf"_qs,
                                                      u"recitation-qari-c-murattal/segments.json"_qs,
                                                      u"recitation-qari-c-murattal/surah.json"_qs}));
    // A single name shows that no edition's installer had started, and the root below was not even
    // created.
    EXPECT_EQ(phaseNames(reports), QStringList{u"checking"_qs});
    EXPECT_FALSE(QFileInfo::exists(rootPath()));
}

TEST_F(VerifiedFolderInstallTest, AFileSwappedAfterTheCheckIsRefusedWhereItIsUsed) {
    // The folder as a whole passes the list; then, as the installs begin, one file is swapped for other
    // bytes of the same kind that would install well. What is installed is what was checked, or nothing.
    struct Case {
        const char* name;
        QString relative;
        // Changes the export folder in the middle of the install, after the check of the whole
        // folder.
        std::function<void()> swap;
        /// An edition's file ends the install; a content file only its own import.
        bool endsTheInstall;
        // Checks specific to the case, run after either outcome. It is empty where the thrown
        // error and the empty list of editions already say enough.
        std::function<void()> expectNotInstalled;
    };
    const auto overwrite = [this](const QString& relative, const QByteArray& bytes) {
        return [this, relative, bytes] { exportFolder.overwrite(relative, bytes); };
    };
    const Case cases[] = {
        {"surah names", QULSourceFiles::surahNamesPath,
         [this] {
             // Edits a row in place, so the file stays a database that would import well and only
             // its digest gives it away.
             test::QULExportBuilder::editRow(
                 exportFolder.file(QULSourceFiles::surahNamesPath), u"1"_qs,
                 [](QJsonObject& row) { row[u"name_simple"_qs] = u"SWAPPED"_qs; });
         },
         true, [] {}},
        {"page font", u"font-qpc-v1/x/p1.ttf"_qs, overwrite(u"font-qpc-v1/x/p1.ttf"_qs, "swapped font"), true,
         [] {}},
        {"surah information", SurahInfoSourceFiles::indonesianPath,
         overwrite(SurahInfoSourceFiles::indonesianPath,
                   readAll(exportFolder.file(SurahInfoSourceFiles::englishPath))),
         false,
         [this] {
             // Both outcomes are accepted: no store at all, or a store without rows for this
             // language.
             const auto store = location().openSurahInfoStore();
             EXPECT_TRUE(!store || store->count(SurahInfoLanguage::indonesian) == 0);
         }},
        {"tajweed font", TajweedSourceFiles::fontPath,
         overwrite(TajweedSourceFiles::fontPath, FullExportFolder::tajweedFont(3)), false,
         [this] { EXPECT_FALSE(QFileInfo::exists(location().tajweedFontURL())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes export and root of the previous case. The path itself stays the same, so it is
        // created again before a new export is written into it.
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        exportFolder = FullExportFolder(dir.filePath(u"export"_qs));
        const QULSourceAllowlist allowlist = exportFolder.allowlist();
        // The first checking report belongs to the folder as a whole, the second to the first
        // edition's installer. The swap happens at the second; later ones count on to 3 and 4 and
        // do not repeat it.
        int checks = 0;
        const auto swapOnce = [&](const VarozaVnstallProgress& report) {
            if (std::holds_alternative<VarozaVnstallProgress::Checking>(report.phase) && ++checks == 2) {
                c.swap();
            }
        };
        try {
            const VerifiedFolderInstallResult record =
                location().installVerified(exportFolder.path(), allowlist, swapOnce);
            // Returning normally is right only for a content file; an edition's file has to end in
            // the catch below.
            EXPECT_FALSE(c.endsTheInstall) << "installed";
            EXPECT_TRUE(std::holds_alternative<VarozaVnstallResult::Installed>(record.mushaf.value));
            // The failed surah information shows in the record. For the tajweed font the case's
            // own check looks for the file instead.
            if (c.relative == SurahInfoSourceFiles::indonesianPath) {
                EXPECT_EQ(record.surahInfo, std::nullopt);
            }
        } catch (const VarozaVnstallError& error) {
            EXPECT_TRUE(c.endsTheInstall) << error.description().toStdString();
            EXPECT_EQ(error, VarozaVnstallError::notOfficial({c.relative}));
            EXPECT_TRUE(location().installedEditions().empty());
        }
        c.expectNotInstalled();
    }
}

TEST_F(VerifiedFolderInstallTest, AFileThatCannotBeDigestedFails) {
    const QULSourceAllowlist allowlist = exportFolder.allowlist();
    // A link in place of a listed file is never followed, so its digest cannot be taken.
    const QString words = exportFolder.file(TajweedSourceFiles::wordsPath);
    // The link leads to the very bytes that were listed, so following it would give a matching
    // digest. The failure therefore comes from the link and not from its content.
    ASSERT_TRUE(QFile::rename(words, words + u".real"_qs));
    ASSERT_TRUE(QFile::link(words + u".real"_qs, words));
    EXPECT_EQ(installError(allowlist).kind, VarozaVnstallError::Kind::failed);
    EXPECT_FALSE(QFileInfo::exists(rootPath()));
}

TEST_F(VerifiedFolderInstallTest, AFailingContentImportNeverStopsTheOthers) {
    ASSERT_TRUE(install().surahInfo);
    // Kept from a good install, to show that the failed import leaves the old database byte for
    // byte as it was.
    const QByteArray tafsirBefore = readAll(location().tafsirURL());

    // A damaged tafsir and a surah-information file that is no JSON, both accepted by the allowlist; a
    // reciter imported after the tafsir changes.
    exportFolder.overwrite(TafsirResource::knownTafsirs()[0].relativePath, QByteArray(4096, 'x'));
    exportFolder.overwrite(SurahInfoSourceFiles::indonesianPath, "{");
    // Only the duration of surah 2 changes, to 99 seconds, which is the value looked up at index 1
    // below.
    RecitationExportBuilder changed = RecitationExportBuilder::sample(Reciter::qariBMurattal());
    changed.surahs[u"2"_qs] = RecitationExportBuilder::surah(
        2, RecitationExportBuilder::audioAddress(Reciter::qariBMurattal(), 2), 99);
    changed.write(exportFolder.path(), Reciter::qariBMurattal());

    const VerifiedFolderInstallResult record = install();
    EXPECT_EQ(record.surahInfo, std::nullopt);
    EXPECT_EQ(readAll(location().tafsirURL()), tafsirBefore);
    EXPECT_EQ(location().openRecitationStore()->surahAudio(u"qari-b-murattal"_qs)[1].durationSeconds, 99);
}

TEST_F(VerifiedFolderInstallTest, Cancellation) {
    // In the verification: nothing installed.
    EXPECT_EQ(installError(exportFolder.allowlist(), [] { return true; }), VarozaVnstallError::cancelled());
    EXPECT_FALSE(QFileInfo::exists(rootPath()));

    // During the first further edition: the default edition stays installed, the rest is not attempted.
    reports.clear();
    int textImports = 0;
    // Counts the importing reports so far. The first belongs to the default edition and the second
    // to the next one, so cancellation begins there and stays on, as reports only grow.
    const auto cancelInSecondEdition = [this, &textImports] {
        textImports = static_cast<int>(std::count_if(reports.begin(), reports.end(), [](const auto& report) {
            return std::holds_alternative<VarozaVnstallProgress::ImportingText>(report.phase);
        }));
        return textImports >= 2;
    };
    // Cancelling a further edition is thrown, whereas its missing fonts would only be recorded.
    EXPECT_EQ(installError(exportFolder.allowlist(), cancelInSecondEdition), VarozaVnstallError::cancelled());
    EXPECT_EQ(location().installedEditions(),
              std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405});
    EXPECT_FALSE(QFileInfo::exists(location().surahInfoURL()));
}

TEST(VerifiedFolderInstallRealExportTest, FillsARootThatTheResolverOffers) {
    const QString folder = test::qulExportFolder();
    // Without a configured folder the test is skipped and not failed, so the suite runs on
    // machines that have no real export.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    const MushafDataLocation location{dir.path(), false, MushafLayoutEdition::madinah1405};
    QElapsedTimer timer;
    timer.start();
    const VerifiedFolderInstallResult record =
        location.installVerified(folder, QULSourceAllowlist::bundled());
    // restart() returns the time passed and starts again from zero, so the second figure covers
    // only the second install.
    const qint64 installMs = timer.restart();
    const VerifiedFolderInstallResult again = location.installVerified(folder, QULSourceAllowlist::bundled());
    const qint64 currentMs = timer.elapsed();
    std::cout << "[ verified ] real export installed in " << installMs << " ms, found current in "
              << currentMs << " ms\n";

    EXPECT_TRUE(std::holds_alternative<VarozaVnstallResult::Installed>(record.mushaf.value));
    // The bundled list is expected to yield the default edition alone from this folder, without
    // content databases beyond mushaf.sqlite.
    EXPECT_TRUE(record.otherEditions.empty());
    EXPECT_EQ(record.surahInfo, SurahInfoImportResult::noSource());
    EXPECT_EQ(QDir(dir.path()).entryList({u"*.sqlite"_qs}), QStringList{u"mushaf.sqlite"_qs});
    EXPECT_TRUE(again.mushaf.isAlreadyCurrent());

    const MushafDataResolver resolver(location, std::nullopt, true);
    const std::optional<MushafDataResolver::OpenedStore> opened =
        resolver.openStore(MushafLayoutEdition::madinah1405);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->store->pageCount(), 604);

    // A timing export generated over the real word ids imports whole into the filled root.
    const QHash<QString, qint64> wordIds = opened->store->wordIdsByLocation();
    QTemporaryDir timings;
    RecitationExportBuilder::over(wordIds, Reciter::qariAMurattal())
        .write(timings.path(), Reciter::qariAMurattal());
    timer.restart();
    const RecitationImportResult imported =
        location.importRecitations(timings.path(), false, RecitationExportBuilder::audioServer());
    std::cout << "[ verified ] generated timings of " << wordIds.size() << " words imported in "
              << timer.elapsed() << " ms\n";
    // Each word has one segment, so the segment count equals the number of word ids. The last 114
    // means that the audio address of each surah was corrected.
    EXPECT_EQ(imported, RecitationImportResult::imported(
                            {{u"qari-a-murattal"_qs, 114, 6236, static_cast<qint64>(wordIds.size()), 114}}));
    EXPECT_EQ(location.openRecitationStore()->timeline(u"qari-a-murattal"_qs, 2).timing(286)->location,
              (AyahLocation{2, 286}));
}

} // namespace
