/*
 * Imports generated tafsir and theme files against the full set of ayahs taken from a real mushaf
 * export. The ayahs come from one mushaf import shared by the suite, while each test gets its own
 * folder and store. Without an export folder in the environment the tests are skipped. The full
 * set brings in real surah lengths and large counts that a handful of made-up ayahs cannot.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tafsir/TafsirImporter.h"
#include "data/tafsir/TafsirResource.h"
#include "support/ContentExportBuilder.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::ContentExportBuilder;

namespace {

// Generated study content imported against the ayahs of the real edition.
class TafsirRealExportTest : public testing::Test {
protected:
    /// The ayahs of the real edition, imported once for the suite; empty without an export.
    static const std::set<AyahLocation>& realAyahs() {
        // A function-local static runs this import at the first call only; later tests reuse the
        // set.
        static const std::set<AyahLocation> locations = [] {
            const QString folder = test::qulExportFolder();
            if (folder.isEmpty()) {
                return std::set<AyahLocation>();
            }
            // Folder and store live only inside this lambda. The store is declared second and so
            // released first, before its folder is deleted, and only the set of locations is kept.
            QTemporaryDir mushafDir;
            auto mushaf = std::make_shared<SQLiteMushafStore>(mushafDir.filePath(u"mushaf.sqlite"_qs), false);
            VarozaVmporter(mushaf).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                             QDateTime::currentDateTimeUtc());
            return mushaf->ayahLocations();
        }();
        return locations;
    }

    // Skipping in SetUp keeps the test body from running, so no test sees the store while it is
    // still null.
    void SetUp() override {
        if (test::qulExportFolder().isEmpty()) {
            GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
        }
        ayahs = realAyahs();
        store = std::make_shared<SQLiteTafsirStore>(dir.filePath(u"tafsir.sqlite"_qs), false);
    }

    QString exportPath(const QString& relative) const {
        return QDir(dir.filePath(u"export"_qs)).filePath(relative);
    }
    // A new importer for each call; what carries over between calls is in the store.
    TafsirImportResult import() {
        return TafsirImporter(store).importQUL(TafsirSourceFiles(dir.filePath(u"export"_qs)), ayahs, false,
                                               QDateTime::currentDateTimeUtc());
    }

    QTemporaryDir dir;
    std::set<AyahLocation> ayahs;
    std::shared_ptr<SQLiteTafsirStore> store;
};

// Checks that passages of mixed length together cover each ayah exactly as the store counts them.
TEST_F(TafsirRealExportTest, AGeneratedTafsirWithMixedGroupsCoversEveryAyah) {
    // Stops early if the export holds a different number of ayahs, since the limits below are
    // built on this one.
    ASSERT_EQ(ayahs.size(), 6236u);
    const auto rows = ContentExportBuilder::tafsir(ayahs);
    ContentExportBuilder::writeTafsir(exportPath(TafsirResource::knownTafsirs()[0].relativePath), rows);
    const TafsirImportResult result = import();
    // Gives null if the result is another alternative, such as no source, hence the assertion
    // before it is used.
    const auto* imported = std::get_if<TafsirImportResult::Imported>(&result.value);
    ASSERT_TRUE(imported);
    const qint64 passages = imported->summary.resources.at(u"id-mokhtasar"_qs);
    // Groups of one, two and three ayahs in turn: fewer passages than ayahs, more than a third of them.
    EXPECT_LT(passages, 6236);
    // Integer division gives 2078, the count if each group had three ayahs.
    EXPECT_GT(passages, 6236 / 3);
    EXPECT_EQ(store->passageCount(u"id-mokhtasar"_qs), passages);
    EXPECT_EQ(store->coveredAyahCount(u"id-mokhtasar"_qs), 6236);
    // The first ayah, one from the middle of a long surah, and the last. Each may lie anywhere in
    // its group, so the test checks that the range encloses it and that the text belongs to the
    // group's first ayah.
    for (const AyahLocation& ayah : {AyahLocation{1, 1}, AyahLocation{2, 255}, AyahLocation{114, 6}}) {
        const std::optional<TafsirPassage> passage =
            store->passage(u"id-mokhtasar"_qs, ayah.surah, ayah.ayah);
        ASSERT_TRUE(passage) << ayah.key().toStdString();
        EXPECT_LE(passage->first, ayah);
        EXPECT_GE(passage->last, ayah);
        EXPECT_EQ(passage->text, u"Tafsir "_qs + passage->first.key());
    }
}

// The five are removed in mixed order, but the message lists them in mushaf order and stops after
// three, so 36:83 and 114:6 are not named.
TEST_F(TafsirRealExportTest, ATafsirLackingFiveAyahsNamesTheFirstThree) {
    std::set<AyahLocation> fewer = ayahs;
    for (const AyahLocation& ayah : {AyahLocation{114, 6}, AyahLocation{2, 286}, AyahLocation{9, 129},
                                     AyahLocation{2, 7}, AyahLocation{36, 83}}) {
        fewer.erase(ayah);
    }
    ContentExportBuilder::writeTafsir(exportPath(TafsirResource::knownTafsirs()[1].relativePath),
                                      ContentExportBuilder::tafsir(fewer));
    try {
        import();
        ADD_FAILURE() << "the import must fail";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error,
                  VarozaVmportError::inconsistent(u"id-tafsir-tevrani.db: ayat tidak cocok dengan data "
                                                  "mushaf (kurang: 2:7, 2:286, 9:129; tidak dikenal: -)"_qs));
    }
    // The failure comes before any write, so no source is recorded.
    EXPECT_TRUE(store->sources().empty());
}

TEST_F(TafsirRealExportTest, AThemePastTheEndOfItsSurahIsRefused) {
    // Al-Fatihah has seven ayahs, Al-Baqarah 286.
    ContentExportBuilder::writeThemes(
        exportPath(TafsirResource::themesPath),
        {{u"Opening"_qs, qint64(1), qint64(1), qint64(7), u""_qs, qint64(7)},
         {u"Debts"_qs, qint64(2), qint64(282), qint64(287), u""_qs, qint64(6)}});
    try {
        import();
        ADD_FAILURE() << "the import must fail";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error, VarozaVmportError::inconsistent(
                             u"ayah-themes.db: rentang tema 2:282-287 tidak ada di data mushaf"_qs));
    }
    // Ending at 286 makes five ayahs. The same store accepts the corrected file, so the refused
    // import left nothing in the way.
    ContentExportBuilder::writeThemes(
        exportPath(TafsirResource::themesPath),
        {{u"Opening"_qs, qint64(1), qint64(1), qint64(7), u""_qs, qint64(7)},
         {u"Debts"_qs, qint64(2), qint64(282), qint64(286), u""_qs, qint64(5)}});
    EXPECT_EQ(import(), TafsirImportResult::imported({{{u"ayah-themes"_qs, 2}}}));
    EXPECT_EQ(store->themesContaining({2, 286}).size(), 1u);
}

} // namespace
