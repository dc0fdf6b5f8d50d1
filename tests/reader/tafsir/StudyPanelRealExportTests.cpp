/*
 * Runs the study panel's content builders over a whole imported edition instead of the small
 * sample. The suite imports the export once, then generates a tafsir database for that edition's
 * ayahs, and the tests only read from the two stores. Without an export folder the stores stay
 * null and each test is skipped. Expected pages and counts therefore hold for the imported layout
 * edition and the generated data together.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/text/ArabicText.h"
#include "reader/surah/SurahInfoDetail.h"
#include "reader/tafsir/SameThemeContent.h"
#include "reader/tafsir/SimilarAyahContent.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "reader/tafsir/TopicAyahList.h"
#include "support/StudyContentFixtures.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The study panel's content over the real edition and a generated full-size study database.
class StudyPanelRealExportTest : public testing::Test {
protected:
    // Runs once before the first test, so the import is paid for once. Returning early leaves
    // mushaf null, which is what SetUp() looks at.
    static void SetUpTestSuite() {
        const QString folder = test::qulExportFolder();
        if (folder.isEmpty()) {
            return;
        }
        dir = new QTemporaryDir;
        mushaf = new std::shared_ptr<SQLiteMushafStore>(
            std::make_shared<SQLiteMushafStore>(dir->filePath(u"mushaf.sqlite"_qs), false));
        VarozaVmporter(*mushaf).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                          QDateTime::currentDateTimeUtc());
        // Has to follow the import, because the ayah locations are read back from the mushaf
        // store. 2:255 is the ayah the tests below study.
        tafsir = new std::shared_ptr<SQLiteTafsirStore>(test::fullTafsirStore(
            dir->filePath(u"tafsir.sqlite"_qs), (*mushaf)->ayahLocations(), AyahLocation{2, 255}));
    }
    static void TearDownTestSuite() {
        // The stores go before the folder that holds their database files. Deleting null pointers
        // does nothing, so this also works when the suite had no export folder. The pointers are
        // then reset so that none is left dangling.
        delete tafsir;
        delete mushaf;
        delete dir;
        tafsir = nullptr;
        mushaf = nullptr;
        dir = nullptr;
    }
    void SetUp() override {
        if (!mushaf) {
            // A skip in SetUp() keeps the test body from running, so the tests may dereference
            // mushaf and tafsir without a check.
            GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
        }
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline std::shared_ptr<SQLiteMushafStore>* mushaf = nullptr;
    static inline std::shared_ptr<SQLiteTafsirStore>* tafsir = nullptr;
};

TEST_F(StudyPanelRealExportTest, TheArabicTextOfAnAyahLeavesOutItsEndMarker) {
    const std::optional<QString> text = TopicAyahList::arabicText({1, 1}, **mushaf);
    ASSERT_TRUE(text);
    const QStringList words = text->split(u' ');
    EXPECT_EQ(words.size(), 4);
    EXPECT_FALSE(text->contains(u"١"_qs));
    for (const QString& word : words) {
        // An empty search key would mean that a word without letters, such as the end marker, had
        // stayed in the text.
        EXPECT_FALSE(ArabicText::searchKey(word).isEmpty()) << word.toStdString();
    }
}

TEST_F(StudyPanelRealExportTest, SimilarAyahsCarryTheirRealPagesAndWords) {
    const SimilarAyahContent content = SimilarAyahContent::make({2, 255}, *tafsir, **mushaf);
    const std::vector<SimilarAyahItem>* items = content.body.itemsValue();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 20u);
    for (const SimilarAyahItem& item : *items) {
        // The page is compared with the store's own answer for the similar ayah, not for the
        // studied one.
        EXPECT_EQ(item.page, (*mushaf)->pageNumber(item.ayah.surah, item.ayah.ayah));
        EXPECT_EQ(item.surahName, u"Al-Baqarah"_qs);
        const std::optional<MushafAyah> ayah = (*mushaf)->ayah(item.ayah.surah, item.ayah.ayah);
        // Every word but the end marker, the first two and the fourth marked.
        ASSERT_EQ(item.words.size() + 1, ayah->words.size());
        EXPECT_EQ(item.words[0].text, ayah->words[0].text);
        EXPECT_TRUE(item.words[0].isMatch && item.words[1].isMatch && item.words[3].isMatch);
        EXPECT_FALSE(item.words[2].isMatch);
    }
    // 2:256 starts page 42 of this edition, 2:258 (the third similar ayah) page 43.
    EXPECT_EQ(items->front().ayah, (MushafAyahKey{2, 256}));
    EXPECT_EQ(items->front().page, 42);

    const TafsirPanelContent tafsirContent = TafsirPanelContent::make({2, 255}, std::nullopt, *tafsir);
    ASSERT_TRUE(tafsirContent.body.passage());
    const SameThemeContent themes = SameThemeContent::make({2, 255}, *tafsir, **mushaf);
    ASSERT_TRUE(themes.body.itemsValue());
    // The theme's id is built from its surah and range, here ten ayahs around 2:255.
    EXPECT_EQ(themes.body.itemsValue()->themes.at(0).id(), u"2:251-260"_qs);
    EXPECT_EQ(themes.body.itemsValue()->topics.size(), 10u);
}

TEST_F(StudyPanelRealExportTest, TheDetailOfTheFirstTwoSurahs) {
    // No info store is needed, since the fields checked here come from the mushaf alone.
    const std::optional<SurahInfoDetail> first = SurahInfoDetail::load(1, u"id"_qs, **mushaf, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->startPage, 1);
    EXPECT_EQ(first->revelation, SurahInfoDetail::Revelation::makkah);
    const std::optional<SurahInfoDetail> second = SurahInfoDetail::load(2, u"id"_qs, **mushaf, nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->startPage, 2);
    EXPECT_EQ(second->revelation, SurahInfoDetail::Revelation::madinah);
    EXPECT_EQ(second->surah.versesCount, 286);
}

} // namespace
