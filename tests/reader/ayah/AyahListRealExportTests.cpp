/*
 * Imports a complete QUL export into a temporary SQLite database and checks the ayah list, one
 * surah header and one copied text against it. The reads under test go through a wrapper around
 * the real store, which counts calls by operation. With an empty export folder path the test skips
 * itself.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "reader/ayah/AyahList.h"
#include "reader/ayah/SurahHeaderContent.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "support/FaultyMushafStore.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(AyahListRealExportTest, TheWholeEdition) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto real = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
    VarozaVmporter(real).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                   QDateTime::currentDateTimeUtc());
    test::FaultyMushafStore store(real);

    const std::vector<AyahListRow> rows = AyahList::rows(store);
    const auto headers = std::count_if(rows.begin(), rows.end(), [](const AyahListRow& row) {
        return row.headerSurah().has_value();
    });
    EXPECT_EQ(headers, 114);
    EXPECT_EQ(qint64(rows.size()) - headers, 6236);
    // The list costs one surahs query plus one ayahs query per surah, 115 in all, not one per row.
    EXPECT_EQ(store.calls[test::FaultyMushafStore::Operation::surahs], 1);
    EXPECT_EQ(store.calls[test::FaultyMushafStore::Operation::ayahs], 114);

    const auto baqarah = SurahHeaderContent::load(2, store);
    ASSERT_TRUE(baqarah);
    QStringList locations;
    for (const MushafWord& word : baqarah->basmalah) {
        locations.append(word.location);
    }
    // Surah 2 borrows the words of ayah 1:1, so their locations name surah 1.
    EXPECT_EQ(locations, (QStringList{"1:1:1", "1:1:2", "1:1:3", "1:1:4"}));

    const std::optional<QString> copied = AyahCopyText::text({1, 1}, store, nullptr, IndonesianTranslation::kemenag);
    // A null translation store leaves the translation piece out: Arabic text, then reference.
    EXPECT_EQ(copied, real->ayah(1, 1)->text + QStringLiteral("\n\nQS. Al-Fatihah: 1\nTarvilo"));
}

} // namespace
