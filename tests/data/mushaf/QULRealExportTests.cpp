#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "support/TestPaths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace tarvilo;

namespace {

int countWords(const MushafPage& page) {
    int words = 0;
    for (const MushafLine& line : page.lines) {
        words += static_cast<int>(line.words.size());
    }
    return words;
}

TEST(QULRealExportTest, TheDefaultEditionImportsWholeAndReadsAsAReaderNeedsIt) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(u"mushaf.sqlite"_qs), false);
    VarozaVmporter importer(store);
    const QULSourceFiles files(folder, MushafLayoutEdition::madinah1405);

    QElapsedTimer timer;
    timer.start();
    const VarozaVmportResult result = importer.importQUL(files, false, QDateTime::currentDateTimeUtc());
    const qint64 elapsed = timer.elapsed();
    RecordProperty("import_ms", static_cast<int>(elapsed));
    std::cout << "[ import   ] real export imported in " << elapsed << " ms\n";

    const VarozaVmportSummary expected{114, 6236, 83668, 9046, 604, 30, 60};
    EXPECT_EQ(result, VarozaVmportResult::imported(expected));
    EXPECT_EQ(store->summary(), expected);
    EXPECT_EQ(store->pageCount(), 604);

    const std::optional<MushafPage> first = store->page(1);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->lines.size(), 8u);
    EXPECT_EQ(first->lines[0].type, MushafLineType::surahName);
    EXPECT_EQ(first->lines[0].surahNumber, 1);
    EXPECT_EQ(first->lines[1].words.front().text, u"بِسْمِ"_qs);
    EXPECT_EQ(countWords(*first), 36);
    EXPECT_EQ(first->lines[7].words.back().location, u"1:7:10"_qs);

    const std::optional<MushafPage> last = store->page(604);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->lines.size(), 15u);
    std::vector<qint64> headers;
    for (const MushafLine& line : last->lines) {
        if (line.type == MushafLineType::surahName) {
            headers.push_back(line.lineNumber);
            EXPECT_TRUE(line.words.empty());
        }
    }
    EXPECT_EQ(headers, (std::vector<qint64>{1, 5, 10}));
    EXPECT_EQ(last->lines[9].surahNumber, 114);
    EXPECT_EQ(last->lines[14].words.back().id, 83668);
    EXPECT_EQ(last->lines[14].words.back().location, u"114:6:4"_qs);
    EXPECT_FALSE(store->page(605));

    EXPECT_EQ(store->pageNumber(2, 255), 42);
    const std::optional<MushafAyah> kursi = store->ayah(2, 255);
    ASSERT_TRUE(kursi);
    EXPECT_EQ(kursi->words.front().id, 5436);
    EXPECT_EQ(kursi->words.front().location, u"2:255:1"_qs);
    EXPECT_EQ(store->surahs().size(), 114u);
    EXPECT_EQ(store->surah(114)->nameSimple, u"An-Nas"_qs);
    EXPECT_EQ(store->allJuz().size(), 30u);
    EXPECT_EQ(store->juz(30)->firstVerseKey, u"78:1"_qs);
    EXPECT_EQ(store->allHizb().size(), 60u);

    timer.restart();
    EXPECT_TRUE(importer.importQUL(files, false, QDateTime::currentDateTimeUtc()).isAlreadyCurrent());
    std::cout << "[ import   ] unchanged export skipped in " << timer.elapsed() << " ms\n";
}

} // namespace
