#include "data/morphology/MorphologyModels.h"
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/recitation/RecitationImporter.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/SQLiteConnection.h"
#include "data/storage/SQLiteStoreError.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoImporter.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tafsir/TafsirImporter.h"
#include "data/tafsir/TafsirResource.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/tajweed/TajweedModels.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "support/FullExportFolder.h"
#include "support/MushafDataFixtures.h"
#include "support/QtPrinters.h"
#include "support/RecitationExportBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FullExportFolder;
using test::RecitationExportBuilder;

namespace {

/// The case of any content import result, in the order the result types share.
enum class Outcome { imported, alreadyCurrent, noSource, mushafNotInstalled };

template <typename Result> Outcome outcome(const Result& result) {
    return static_cast<Outcome>(result.value.index());
}

/// Every file below `folder` with its size and modification time: a picture that changes with any write.
QStringList contentSnapshot(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(QDir(folder).relativeFilePath(it.filePath()))
                           .arg(it.fileInfo().size())
                           .arg(it.fileInfo().lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    return entries;
}

class MushafDataLocationContentTest : public ::testing::Test {
protected:
    QString exportPath() const { return dir.filePath(u"export"_qs); }
    QString rootPath() const { return dir.filePath(u"root"_qs); }
    MushafDataLocation writable() const { return {rootPath(), false, MushafLayoutEdition::madinah1405}; }
    MushafDataLocation readOnly() const { return {rootPath(), true, MushafLayoutEdition::madinah1405}; }

    /// Installs the default edition of the export into the root.
    void installDefaultEdition() const { MushafDataInstaller(writable()).install(exportPath()); }

    QTemporaryDir dir;
    FullExportFolder exportFolder{dir.filePath(u"export"_qs)};
};

struct Opener {
    const char* name;
    std::function<bool(const MushafDataLocation&)> opens;
    std::function<QString(const MushafDataLocation&)> url;
    std::function<void(const QString& path)> create;
};

const Opener kOpeners[] = {
    {"surah info", [](const MushafDataLocation& l) { return l.openSurahInfoStore() != nullptr; },
     [](const MushafDataLocation& l) { return l.surahInfoURL(); },
     [](const QString& path) { SQLiteSurahInfoStore(path, false); }},
    {"tafsir", [](const MushafDataLocation& l) { return l.openTafsirStore() != nullptr; },
     [](const MushafDataLocation& l) { return l.tafsirURL(); },
     [](const QString& path) { SQLiteTafsirStore(path, false); }},
    {"recitation", [](const MushafDataLocation& l) { return l.openRecitationStore() != nullptr; },
     [](const MushafDataLocation& l) { return l.recitationURL(); },
     [](const QString& path) { SQLiteRecitationStore(path, false); }},
    {"tajweed", [](const MushafDataLocation& l) { return l.openTajweedStore() != nullptr; },
     [](const MushafDataLocation& l) { return l.tajweedURL(); },
     [](const QString& path) { SQLiteTajweedStore(path, false); }},
    {"morphology", [](const MushafDataLocation& l) { return l.openMorphologyStore() != nullptr; },
     [](const MushafDataLocation& l) { return l.morphologyURL(); },
     [](const QString& path) { SQLiteMorphologyStore(path, false); }},
};

TEST_F(MushafDataLocationContentTest, OpenersAnswerOnlyForAFileThatOpens) {
    QDir().mkpath(rootPath());
    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.name);
        const QString path = opener.url(writable());
        // Missing: none, and nothing is created, neither writable nor read-only.
        EXPECT_FALSE(opener.opens(writable()));
        EXPECT_FALSE(opener.opens(readOnly()));
        EXPECT_FALSE(QFileInfo::exists(path));

        opener.create(path);
        EXPECT_TRUE(opener.opens(writable()));
        EXPECT_TRUE(opener.opens(readOnly()));

        // A database locked by another connection fails the writable open's schema script.
        {
            SQLiteConnection locker(path, false);
            locker.execute(u"BEGIN EXCLUSIVE"_qs);
            EXPECT_FALSE(opener.opens(writable()));
            locker.execute(u"ROLLBACK"_qs);
        }
        // A file that is no database fails the writable open.
        test::writeTestFile(path, QByteArray(4096, 'z'));
        EXPECT_FALSE(opener.opens(writable()));
    }

    // Read-only stores refuse writes.
    QFile::remove(writable().surahInfoURL());
    SQLiteSurahInfoStore(writable().surahInfoURL(), false);
    const auto surahInfo = readOnly().openSurahInfoStore();
    ASSERT_NE(surahInfo, nullptr);
    EXPECT_THROW(surahInfo->replace(SurahInfoLanguage::indonesian, {}, {}), SQLiteStoreError);
}

struct ImportOperation {
    const char* name;
    std::function<Outcome(const MushafDataLocation&, const QString& from)> run;
    std::function<QString(const MushafDataLocation&)> target;
    bool needsEdition;
};

const ImportOperation kImports[] = {
    {"surah info",
     [](const MushafDataLocation& l, const QString& f) { return outcome(l.importSurahInfo(f, false)); },
     [](const MushafDataLocation& l) { return l.surahInfoURL(); }, false},
    {"tafsir",
     [](const MushafDataLocation& l, const QString& f) { return outcome(l.importTafsir(f, false)); },
     [](const MushafDataLocation& l) { return l.tafsirURL(); }, true},
    {"recitation",
     [](const MushafDataLocation& l, const QString& f) { return outcome(l.importRecitations(f, false)); },
     [](const MushafDataLocation& l) { return l.recitationURL(); }, true},
    {"tajweed",
     [](const MushafDataLocation& l, const QString& f) { return outcome(l.importTajweed(f, false)); },
     [](const MushafDataLocation& l) { return l.tajweedURL(); }, true},
    {"morphology",
     [](const MushafDataLocation& l, const QString& f) { return outcome(l.importMorphology(f, false)); },
     [](const MushafDataLocation& l) { return l.morphologyURL(); }, true},
};

TEST_F(MushafDataLocationContentTest, ImportFrame) {
    const QString empty = dir.filePath(u"empty"_qs);
    QDir().mkpath(empty);
    for (const ImportOperation& operation : kImports) {
        SCOPED_TRACE(operation.name);
        // An empty folder: no source, and the root is not even created.
        EXPECT_EQ(operation.run(writable(), empty), Outcome::noSource);
        EXPECT_FALSE(QFileInfo::exists(rootPath()));
    }

    // The edition not installed: the edition-bound imports touch nothing, surah information is imported.
    for (const ImportOperation& operation : kImports) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ(operation.run(writable(), exportPath()),
                  operation.needsEdition ? Outcome::mushafNotInstalled : Outcome::imported);
        EXPECT_EQ(QFileInfo::exists(operation.target(writable())), !operation.needsEdition);
    }

    // A read-only location reads and writes nothing even with the edition installed and complete sources.
    installDefaultEdition();
    const QStringList before = contentSnapshot(rootPath());
    for (const ImportOperation& operation : kImports) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ(operation.run(readOnly(), exportPath()), Outcome::noSource);
    }
    EXPECT_FALSE(readOnly().installTajweedFont(TajweedSourceFiles(exportPath())));
    EXPECT_EQ(contentSnapshot(rootPath()), before);

    // Installed and writable: each imports, then is current.
    for (const ImportOperation& operation : kImports) {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ(operation.run(writable(), exportPath()),
                  operation.needsEdition ? Outcome::imported : Outcome::alreadyCurrent);
        EXPECT_EQ(operation.run(writable(), exportPath()), Outcome::alreadyCurrent);
    }
    EXPECT_EQ(writable().openTafsirStore()->coveredAyahCount(u"id-mokhtasar"_qs), 12);
}

TEST_F(MushafDataLocationContentTest, RecitationsReportTheReciterWrittenAnew) {
    installDefaultEdition();
    // The addresses lie on the tests' own audio server, where the first reciter's correction applies.
    const QUrl server = RecitationExportBuilder::audioServer();
    const RecitationImportResult first = writable().importRecitations(exportPath(), false, server);
    const auto* imported = std::get_if<RecitationImportResult::Imported>(&first.value);
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->summaries.size(), 2u);
    EXPECT_EQ(imported->summaries[0], (RecitationImportSummary{u"qari-a-murattal"_qs, 2, 12, 77, 2}));
    EXPECT_EQ(imported->summaries[1].reciterID, u"qari-b-murattal"_qs);

    // The second reciter's timings change: only it is written again.
    RecitationExportBuilder changed = RecitationExportBuilder::sample(Reciter::qariBMurattal());
    changed.surahs[u"1"_qs] = RecitationExportBuilder::surah(
        1, RecitationExportBuilder::audioAddress(Reciter::qariBMurattal(), 1), 77);
    changed.write(exportPath(), Reciter::qariBMurattal());
    const RecitationImportResult second = writable().importRecitations(exportPath(), false, server);
    EXPECT_EQ(second, RecitationImportResult::imported({{u"qari-b-murattal"_qs, 2, 12, 77, 0}}));
    EXPECT_EQ(writable().importRecitations(exportPath(), false, server),
              RecitationImportResult::alreadyCurrent());

    // The first reciter changes and the second breaks: the first is written and stays so, the second
    // keeps its earlier rows, and the error comes out.
    RecitationExportBuilder changedFirst = RecitationExportBuilder::sample(Reciter::qariAMurattal());
    changedFirst.surahs[u"1"_qs] = RecitationExportBuilder::surah(
        1, RecitationExportBuilder::audioAddress(Reciter::qariAMurattal(), 1), 55);
    changedFirst.write(exportPath(), Reciter::qariAMurattal());
    RecitationExportBuilder::writeBytes(exportPath(), Reciter::qariBMurattal(), u"segments.json"_qs, "[]");
    EXPECT_THROW(writable().importRecitations(exportPath(), false, server), VarozaVmportError);
    const auto store = writable().openRecitationStore();
    EXPECT_EQ(store->surahAudio(u"qari-a-murattal"_qs)[0].durationSeconds, 55);
    EXPECT_EQ(store->surahAudio(u"qari-b-murattal"_qs)[0].durationSeconds, 77);

    // The build's audio server, whatever it is, is not the tests' one: nothing is corrected then.
    RecitationExportBuilder::sample(Reciter::qariBMurattal()).write(exportPath(), Reciter::qariBMurattal());
    const RecitationImportResult built = writable().importRecitations(exportPath(), true);
    const auto* rewritten = std::get_if<RecitationImportResult::Imported>(&built.value);
    ASSERT_NE(rewritten, nullptr);
    ASSERT_FALSE(rewritten->summaries.empty());
    EXPECT_EQ(rewritten->summaries[0].reciterID, u"qari-a-murattal"_qs);
    EXPECT_EQ(rewritten->summaries[0].correctedSurahs, 0);
}

class TajweedFontTest : public MushafDataLocationContentTest {
protected:
    TajweedSourceFiles files() const { return TajweedSourceFiles(exportPath()); }
    QByteArray target() const {
        QFile file(writable().tajweedFontURL());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList stagingFiles() const {
        return QDir(writable().tajweedFontsDirectory())
            .entryList({u".staging-*"_qs}, QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST_F(TajweedFontTest, InstallsOnceAndReplacesOnlyADifferentFont) {
    EXPECT_TRUE(writable().installTajweedFont(files()));
    EXPECT_EQ(target(), FullExportFolder::tajweedFont());
    // The same font again: nothing copied (not even a staging file is made, which the timestamp shows).
    const QDateTime installedAt = QFileInfo(writable().tajweedFontURL()).lastModified();
    bool copied = false;
    EXPECT_FALSE(writable().installTajweedFont(files(), [&copied](const QString&) { copied = true; }));
    EXPECT_FALSE(copied);
    EXPECT_EQ(QFileInfo(writable().tajweedFontURL()).lastModified(), installedAt);

    // A new font replaces the old one.
    exportFolder.overwrite(TajweedSourceFiles::fontPath, FullExportFolder::tajweedFont(1));
    EXPECT_TRUE(writable().installTajweedFont(files()));
    EXPECT_EQ(target(), FullExportFolder::tajweedFont(1));
    EXPECT_TRUE(stagingFiles().isEmpty());

    // A target that cannot be read (a link, which is never followed) is replaced.
    QFile::remove(writable().tajweedFontURL());
    ASSERT_TRUE(QFile::link(exportFolder.file(TajweedSourceFiles::fontPath), writable().tajweedFontURL()));
    EXPECT_TRUE(writable().installTajweedFont(files()));
    EXPECT_FALSE(QFileInfo(writable().tajweedFontURL()).isSymLink());
    EXPECT_EQ(target(), FullExportFolder::tajweedFont(1));

    // No source font: false, nothing touched.
    QFile::remove(exportFolder.file(TajweedSourceFiles::fontPath));
    EXPECT_FALSE(writable().installTajweedFont(files()));
    EXPECT_EQ(target(), FullExportFolder::tajweedFont(1));
}

TEST_F(TajweedFontTest, AFailedInstallLeavesTheOldFontWholeAndNoStagingFile) {
    ASSERT_TRUE(writable().installTajweedFont(files()));
    exportFolder.overwrite(TajweedSourceFiles::fontPath, FullExportFolder::tajweedFont(1));

    // A copy that differs from its source.
    try {
        writable().installTajweedFont(files(),
                                      [](const QString& staging) { test::writeTestFile(staging, "bad"); });
        ADD_FAILURE() << "installed a damaged copy";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error, VarozaVmportError::inconsistent(
                             u"salinan font UthmanicHafs_V22.ttf tidak sama dengan sumber"_qs));
    }
    EXPECT_EQ(target(), FullExportFolder::tajweedFont());
    EXPECT_TRUE(stagingFiles().isEmpty());

    // The rename fails (the target is a folder that is not empty): the folder stays, the staging file goes.
    QFile::remove(writable().tajweedFontURL());
    test::writeTestFile(QDir(writable().tajweedFontURL()).filePath(u"inside"_qs), "x");
    EXPECT_ANY_THROW(writable().installTajweedFont(files()));
    EXPECT_TRUE(QFileInfo(writable().tajweedFontURL()).isDir());
    EXPECT_TRUE(stagingFiles().isEmpty());
}

TEST_F(TajweedFontTest, TajweedImportInstallsTheFontAfterTheWords) {
    installDefaultEdition();
    // Words without the font: the words are imported, "TajweedFonts" is left alone.
    QFile::remove(exportFolder.file(TajweedSourceFiles::fontPath));
    EXPECT_EQ(outcome(writable().importTajweed(exportPath(), false)), Outcome::imported);
    EXPECT_FALSE(QFileInfo::exists(writable().tajweedFontsDirectory()));

    exportFolder.overwrite(TajweedSourceFiles::fontPath, FullExportFolder::tajweedFont());
    EXPECT_EQ(outcome(writable().importTajweed(exportPath(), false)), Outcome::alreadyCurrent);
    EXPECT_EQ(target(), FullExportFolder::tajweedFont());

    // A font step that fails replaces the words' result with its error; the words stay written.
    QFile::remove(writable().tajweedFontURL());
    test::writeTestFile(QDir(writable().tajweedFontURL()).filePath(u"inside"_qs), "x");
    EXPECT_ANY_THROW(writable().importTajweed(exportPath(), true));
    EXPECT_GT(writable().openTajweedStore()->wordCount(), 0);
}

} // namespace
