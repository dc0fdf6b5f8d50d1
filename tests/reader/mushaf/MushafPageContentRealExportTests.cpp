/*
 * Imports a whole QUL export into a temporary SQLite store and loads all 604 pages from it, adding
 * up words, header lines and curved pages to compare with fixed totals for the edition. It runs
 * only where an export folder is configured and is skipped elsewhere. The import has to finish
 * before the first load, as the pages are read from the store.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageRow.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(MushafPageContentRealExportTest, EveryPageOfTheDefaultEditionLoads) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
    VarozaVmporter(store).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                    QDateTime::currentDateTimeUtc());

    qint64 words = 0;
    int surahNameLines = 0;
    int basmalahLines = 0;
    std::vector<qint64> curvedPages;
    qint64 previousJuz = 1;
    for (qint64 number = 1; number <= 604; ++number) {
        SCOPED_TRACE(number);
        const MushafPageContent page =
            MushafPageContent::load(number, *store, MushafLayoutEdition::madinah1405);
        words += static_cast<qint64>(page.words().size());
        for (const MushafPageContent::Line& line : page.lines) {
            surahNameLines += MushafPageContent::surahNameLine(line.kind) != nullptr ? 1 : 0;
            basmalahLines += MushafPageContent::isBasmallah(line.kind) ? 1 : 0;
        }
        if (page.rendersCurved()) {
            curvedPages.push_back(number);
        }
        ASSERT_TRUE(page.juz.has_value());
        // A juz spans several pages, so its number may repeat from page to page but must not go
        // back; the last value kept has to be 30.
        EXPECT_GE(*page.juz, previousJuz);
        previousJuz = *page.juz;
        EXPECT_EQ(page.displayRows().size(), page.lines.size());
    }
    EXPECT_EQ(words, 83668);
    EXPECT_EQ(surahNameLines, 114);
    // Two fewer than the surah names: surah 9 has no basmalah, and in surah 1 it is ayah 1:1
    // itself, set on an ayah line.
    EXPECT_EQ(basmalahLines, 112);
    EXPECT_EQ(curvedPages, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(previousJuz, 30);

    const MushafPageContent second = MushafPageContent::load(2, *store, MushafLayoutEdition::madinah1405);
    EXPECT_EQ(second.headerSurah.number, 2);
    EXPECT_EQ(second.juz, 1);
    std::vector<QString> basmalah;
    for (const MushafWord& word : second.basmalah) {
        basmalah.push_back(word.location);
    }
    EXPECT_EQ(basmalah, (std::vector<QString>{QStringLiteral("1:1:1"), QStringLiteral("1:1:2"),
                                              QStringLiteral("1:1:3"), QStringLiteral("1:1:4")}));
}

} // namespace
