#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "integrations/SurahSpotlightIndexer.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/navigation/TableOfContents.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(SurahSpotlightIndexerTest, AnEmptyTableGivesNoItems) {
    EXPECT_TRUE(SurahSpotlightIndexer::items(TableOfContents(), AppLanguage::english).empty());
}

TEST(SurahSpotlightIndexerRealExportTest, OneItemPerSurahOfTheDefaultEdition) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
    VarozaVmporter(store).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                    QDateTime::currentDateTimeUtc());
    const TableOfContents contents = TableOfContents::load(*store);

    const std::vector<SearchableItem> items = SurahSpotlightIndexer::items(contents, AppLanguage::indonesian);
    ASSERT_EQ(items.size(), 114u);
    for (size_t index = 0; index < items.size(); ++index) {
        const qint64 number = static_cast<qint64>(index) + 1;
        EXPECT_EQ(items[index].uniqueIdentifier, QStringLiteral("com.brenmoor.tarvilo.surah.%1").arg(number));
        EXPECT_EQ(items[index].domainIdentifier, SurahSpotlightIdentifier::prefix);
        EXPECT_EQ(SurahSpotlightIdentifier::surah(items[index].uniqueIdentifier), number);
    }
    const TableOfContents::SurahEntry& fatihah = contents.surahs().front();
    const SearchableItem& first = items.front();
    EXPECT_EQ(first.title, fatihah.nameSimple);
    EXPECT_EQ(first.displayName, fatihah.nameSimple);
    EXPECT_EQ(first.alternateNames, QStringList{fatihah.nameArabic});
    EXPECT_EQ(first.keywords, (QStringList{fatihah.nameSimple, fatihah.nameArabic, QStringLiteral("1")}));
    EXPECT_FALSE(fatihah.nameArabic.isEmpty());

    // The description: number, verse count and start page, written as the interface language writes numbers.
    const TableOfContents::SurahEntry& baqarah = contents.surahs()[1];
    ASSERT_EQ(baqarah.versesCount, 286);
    const QString format = qtTrId("spotlight.surah.description");
    const QLocale arabic(QStringLiteral("ar"));
    const QString arabicDescription =
        SurahSpotlightIndexer::items(contents, AppLanguage::arabic)[1].contentDescription;
    EXPECT_EQ(arabicDescription, format.arg(arabic.toString(2), arabic.toString(286), arabic.toString(2)));
    EXPECT_TRUE(arabicDescription.contains(arabic.toString(286)));
    EXPECT_FALSE(arabicDescription.contains(QStringLiteral("286"))) << "Latin digits under Arabic";
    EXPECT_TRUE(items[1].contentDescription.contains(QStringLiteral("286")));
}

} // namespace
