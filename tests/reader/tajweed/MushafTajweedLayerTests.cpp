/*
 * Checks which tajweed words are loaded for pages and ayahs, and that the words a font cannot draw
 * are left out. The layer tests call static functions with a fake store and a predicate written in
 * the test. The fixture tests go through MushafTajweedSource, where the same kind of store meets a
 * real font registry and failures turn into nullopt instead of exceptions. The fake store records
 * its reads and fails on request, so the tests check the queries as well as the resulting maps.
 */
#include "platform/QtFontRegistrar.h"
#include "reader/support/PageFixtures.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "support/TajweedFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::FakeTajweedStore;
using tarvilo::test::tajweedWord;

namespace {

// Sorting makes the result independent of the map's iteration order. Callers also get a check that
// the map key equals the word's own id.
std::vector<qint64> sortedIds(const TajweedWordMap& words) {
    std::vector<qint64> ids;
    for (const auto& [id, word] : words) {
        EXPECT_EQ(word.wordId, id);
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// Words 1..12 of surah 1, three per ayah, with one letter each; word 5's text is "x".
std::vector<TajweedWord> storedWords() {
    std::vector<TajweedWord> words;
    for (qint64 id = 1; id <= 12; ++id) {
        // Ayah and position follow from the id: word 5 gives (5 - 1) / 3 + 1 = 2 and (5 - 1) % 3 +
        // 1 = 2, the middle word of ayah 2.
        words.push_back(tajweedWord(id, 1, (id - 1) / 3 + 1, (id - 1) % 3 + 1, id == 5 ? u"x"_qs : u"ب"_qs));
    }
    return words;
}

/// Page `number` with one ayah line of `words`.
MushafPageContent tajweedPage(qint64 number, std::vector<MushafWord> words) {
    // Without words the page still has a surah name line, so it is a page with content but no word
    // ids.
    if (words.empty()) {
        return test::content(number, {test::surahNameLine(1, 1)});
    }
    return test::content(number, {test::ayahLine(1, std::move(words))});
}

TEST(MushafTajweedLayerTest, WordIdsSpanThePageWords) {
    // A page without words has no range at all, which lets a caller skip the read.
    EXPECT_EQ(MushafTajweedLayer::wordIds(tajweedPage(1, {})), std::nullopt);
    EXPECT_EQ(MushafTajweedLayer::wordIds(tajweedPage(1, test::ayahWords(4, 1, 2, 3))),
              std::pair(qint64(4), qint64(6)));
    // Out of order: the smallest to the largest id.
    EXPECT_EQ(MushafTajweedLayer::wordIds(
                  tajweedPage(1, {test::word(9, 1, 3, 3), test::word(7, 1, 3, 1), test::word(8, 1, 3, 2)})),
              std::pair(qint64(7), qint64(9)));
}

TEST(MushafTajweedLayerTest, LoadWordsReadsOneRangePerPageAndKeepsRenderableWords) {
    FakeTajweedStore store(storedWords());
    const auto all = [](const TajweedWord&) { return true; };
    EXPECT_TRUE(MushafTajweedLayer::loadWords({}, store, all).empty());

    // The page without words sits between two others and must cause no read. Ranges are read in
    // page order and not joined: a single read of 2..9 would also bring in words 5 and 6, which
    // are on neither page.
    const std::vector<MushafPageContent> spread{tajweedPage(2, test::ayahWords(7, 1, 3, 3)),
                                                tajweedPage(3, {}),
                                                tajweedPage(1, test::ayahWords(2, 1, 1, 3, 2))};
    EXPECT_EQ(sortedIds(MushafTajweedLayer::loadWords(spread, store, all)),
              (std::vector<qint64>{2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(store.rangeReads, (std::vector<std::pair<qint64, qint64>>{{7, 9}, {2, 4}}));

    // Word 5 lies inside the range 4..6, so it is read from the store and only then dropped by the
    // predicate.
    const auto notX = [](const TajweedWord& word) { return word.text != u"x"_qs; };
    EXPECT_EQ(
        sortedIds(MushafTajweedLayer::loadWords({tajweedPage(1, test::ayahWords(4, 1, 2, 3))}, store, notX)),
        (std::vector<qint64>{4, 6}));
    EXPECT_TRUE(
        MushafTajweedLayer::loadWords(spread, store, [](const TajweedWord&) { return false; }).empty());
}

TEST(MushafTajweedLayerTest, ARepeatedIdKeepsTheLaterWordAndAFailureFailsAll) {
    FakeTajweedStore store(storedWords());
    // The store returns a second word with id 2 in the range, and the map must hold that one, not
    // the first.
    store.repeatedInRange = {tajweedWord(2, 1, 1, 2, u"later"_qs)};
    const TajweedWordMap words = MushafTajweedLayer::loadWords(
        {tajweedPage(1, test::ayahWords(1, 1, 1, 3))}, store, [](const TajweedWord&) { return true; });
    EXPECT_EQ(words.at(2).text, u"later"_qs);

    FakeTajweedStore failing(storedWords());
    // The first page's read succeeds and the second one throws. The exception leaves loadWords, so
    // the words already read for page 1 are not returned as a partial result.
    failing.failRangeReadNumber = 2;
    EXPECT_THROW(MushafTajweedLayer::loadWords({tajweedPage(1, test::ayahWords(1, 1, 1, 3)),
                                                tajweedPage(2, test::ayahWords(4, 1, 2, 3))},
                                               failing, [](const TajweedWord&) { return true; }),
                 test::FakeTajweedStoreFailure);
}

// Needs a real font and is skipped where it is not installed. The font is copied into a temporary
// directory so that a test can delete it. The registrar is declared before the source, because
// members are destroyed in reverse order and the registry inside the source uses the registrar.
class MushafTajweedSourceTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(kAmiriQuran)) {
            GTEST_SKIP() << "Amiri Quran (fonts-hosny-amiri) is not installed";
        }
        ASSERT_TRUE(QFile::copy(kAmiriQuran, fontPath()));
        std::vector<TajweedWord> words = storedWords();
        // Index 4 is word 5, since ids start at 1. One uncovered character is enough to leave out
        // the word, although the font has its first letter.
        words[4].text = u"ب\u4E00"_qs; // word 5: a character the font lacks
        store = std::make_shared<FakeTajweedStore>(std::move(words));
        source = MushafTajweedSource{store, std::make_shared<TajweedFontRegistry>(fontPath(), registrar)};
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when the source was never filled and has no
        // font.
        if (source.font) {
            source.font->unregister();
        }
    }
    // The file name does not match the font inside it; the expected font name comes from the
    // font's own data.
    QString fontPath() const { return dir.filePath(u"UthmanicHafs_V22.ttf"_qs); }

    static inline const QString kAmiriQuran =
        u"/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf"_qs;
    QTemporaryDir dir;
    QtFontRegistrar registrar;
    std::shared_ptr<FakeTajweedStore> store;
    MushafTajweedSource source;
};

TEST_F(MushafTajweedSourceTest, AyahWordsAreKeyedByIdAndLeaveOutUncoveredWords) {
    const std::optional<TajweedWordMap> first = source.words(1, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(sortedIds(*first), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(sortedIds(*source.words(1, 2)), (std::vector<qint64>{4, 6}));

    // A failing ayah gives nullopt and does not disturb the next one. The failed read is recorded
    // too, hence four reads for ayahs 1 to 4.
    store->failingAyahs = {{1, 3}};
    EXPECT_EQ(source.words(1, 3), std::nullopt);
    EXPECT_TRUE(source.words(1, 4));
    EXPECT_EQ(store->ayahReads.size(), 4u);
}

TEST_F(MushafTajweedSourceTest, PageWordsAndLayer) {
    const std::optional<TajweedWordMap> words = source.words({tajweedPage(1, test::ayahWords(4, 1, 2, 3))});
    ASSERT_TRUE(words);
    EXPECT_EQ(sortedIds(*words), (std::vector<qint64>{4, 6}));
    // No pages is not a failure: the result is an empty map, not nullopt.
    EXPECT_EQ(sortedIds(*source.words(std::vector<MushafPageContent>{})), std::vector<qint64>{});

    const std::optional<MushafTajweedLayer> layer = source.layer(*words, Qt::RightToLeft);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->fontName, u"AmiriQuran-Regular"_qs);
    EXPECT_EQ(layer->uiLayoutDirection, Qt::RightToLeft);
    EXPECT_EQ(layer->pinnedHoverWordId, std::nullopt);
    EXPECT_EQ(sortedIds(layer->words), (std::vector<qint64>{4, 6}));
    EXPECT_FALSE(layer->ruleName(TajweedSourceClass::ghunnah).isEmpty());

    // Range reads are numbered from 1, so the count so far plus one selects the next read.
    store->failRangeReadNumber = static_cast<int>(store->rangeReads.size()) + 1;
    EXPECT_EQ(source.words({tajweedPage(1, test::ayahWords(4, 1, 2, 3))}), std::nullopt);
}

TEST_F(MushafTajweedSourceTest, WithoutTheFontEverythingIsAbsent) {
    // The font is registered on first use, so deleting the file here makes that first use fail.
    // The empty read lists below show that the font is checked before the store is asked.
    ASSERT_TRUE(QFile::remove(fontPath()));
    EXPECT_EQ(source.words(1, 1), std::nullopt);
    EXPECT_EQ(source.words({tajweedPage(1, test::ayahWords(1, 1, 1, 3))}), std::nullopt);
    EXPECT_EQ(source.layer({}, Qt::LeftToRight), std::nullopt);
    EXPECT_TRUE(store->ayahReads.empty());
    EXPECT_TRUE(store->rangeReads.empty());
}

} // namespace
