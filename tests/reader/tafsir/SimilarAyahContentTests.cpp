/*
 * Tests how stored similar-ayah rows become the items shown for a studied ayah. SimilarMatchWords
 * turns stored runs into word positions, and SimilarAyahContent joins those with words, pages and
 * surah names from the mushaf and orders the items by score. The fixture seeds a SQLite store and
 * a sample edition in which one word drops out, so that marks counted over the shown words would
 * land on the wrong ones.
 */
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "reader/tafsir/SimilarAyahContent.h"
#include "reader/tafsir/SimilarMatchWords.h"
#include "support/FaultyMushafStore.h"
#include "support/FaultyTafsirStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QTemporaryDir>
#include <limits>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyMushafStore;

namespace {

TEST(SimilarMatchWordsTest, RunsBecomePositionsWithinTheAyah) {
    const qint64 huge = std::numeric_limits<qint64>::max();
    struct Case {
        std::vector<std::vector<qint64>> runs;
        std::set<qint64> positions;
    };
    // A run of two numbers is an inclusive range, so 2 and 4 give 2, 3, 4; a run of one number is
    // a single position. A run that starts below 1, goes backwards or has another length is
    // ignored whole: 0 to 3 does not become 1 to 3.
    const Case cases[] = {
        {{{2, 4}, {7}}, {2, 3, 4, 7}},
        {{{0, 3}}, {}},
        {{{5, 3}}, {}},
        {{{1, 2, 3}}, {}},
        {{{0}}, {}},
        {{{-2}, {}}, {}},
        {{}, {}},
        // Clipped to the ayah's last word (9 here), however far the stored run reaches.
        {{{8, 4000000000}}, {8, 9}},
        {{{1, huge}, {huge}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{{12}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimilarMatchWords::positions(c.runs, 9), c.positions) << c.runs.size();
    }
}

class SimilarAyahContentTest : public testing::Test {
protected:
    SimilarAyahContentTest()
        : tafsir(std::make_shared<SQLiteTafsirStore>(dir.filePath(u"tafsir.sqlite"_qs), false)),
          mushaf(dataset()) {}

    /// The sample edition with the first word of 1:2 made of a mark alone, so it drops out of the words.
    static MushafDataset dataset() {
        MushafDataset sample = test::sampleMushafDataset();
        for (MushafWord& word : sample.words) {
            if (word.surah == 1 && word.ayah == 2 && word.position == 1) {
                word.text = u"\u06DE"_qs;
            }
        }
        return sample;
    }
    void store(const std::vector<SimilarAyah>& rows) {
        tafsir->replaceSimilarAyahs(
            rows, {u"similar-ayah"_qs, u"matching-ayah.json"_qs, u"m"_qs, QDateTime::fromSecsSinceEpoch(0)});
    }
    // Gives the match flags in the order of the shown words, so that one comparison covers both
    // their number and their marking.
    static std::vector<bool> marks(const SimilarAyahItem& item) {
        std::vector<bool> result;
        for (const SimilarAyahWord& word : item.words) {
            result.push_back(word.isMatch);
        }
        return result;
    }

    // Declared before tafsir, whose initialiser takes its path from here.
    QTemporaryDir dir;
    std::shared_ptr<SQLiteTafsirStore> tafsir;
    FaultyMushafStore mushaf;
};

TEST_F(SimilarAyahContentTest, ItemsByScoreWithPagesAndMarkedWords) {
    const AyahLocation studied{2, 1};
    // The third value of a row is its matched word count and the fifth its score. 1:2 and 2:6 tie
    // at 50 and are expected in mushaf order, with 1:5 last at 30.
    store({
        {studied, {1, 5}, 2, 10, 30, {{1}}},
        {studied, {1, 2}, 7, 10, 50, {{2, 3}}},
        {studied, {3, 1}, 1, 10, 40, {{1}}}, // not in this edition: left out
        {studied, {2, 6}, 3, 10, 50, {{1, 4000000000}}},
    });
    const SimilarAyahContent content = SimilarAyahContent::make({2, 1}, tafsir, mushaf);
    const std::vector<SimilarAyahItem>* items = content.body.itemsValue();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].ayah, (MushafAyahKey{1, 2}));
    EXPECT_EQ((*items)[1].ayah, (MushafAyahKey{2, 6}));
    EXPECT_EQ((*items)[2].ayah, (MushafAyahKey{1, 5}));

    // 1:2 lost its first word and its end marker; positions 2 and 3 are still the marked ones.
    const SimilarAyahItem& first = (*items)[0];
    EXPECT_EQ(first.surahName, u"Al-Fatihah"_qs);
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.matchedWordsCount, 7);
    // Marks follow the position in the ayah, not the place in the shown list. The shown words are
    // 2, 3 and 4, and the run 2 to 3 marks the first two; counting shown words would mark the last
    // two.
    EXPECT_EQ(marks(first), (std::vector<bool>{true, true, false}));
    // Index 6 is the second word of 1:2: ayah 1:1 takes 0 to 4 with its end marker, and the
    // dropped word is 5.
    EXPECT_EQ(first.words.front().text, test::sampleMushafDataset().words.at(6).text);
    // The huge run marks every word of 2:6, end marker dropped.
    EXPECT_EQ(marks((*items)[1]), std::vector<bool>((*items)[1].words.size(), true));
    EXPECT_EQ((*items)[1].page, 3);
    EXPECT_EQ((*items)[1].surahName, u"Al-Baqarah"_qs);

    mushaf.failing = {FaultyMushafStore::Operation::surah};
    const SimilarAyahContent numbered = SimilarAyahContent::make({2, 1}, tafsir, mushaf);
    // A failed name read keeps the items and puts the surah number in place of the name.
    EXPECT_EQ(numbered.body.itemsValue()->front().surahName, u"1"_qs);
    // Without pages nothing can be shown.
    mushaf.failing = {FaultyMushafStore::Operation::pageNumber};
    EXPECT_EQ(SimilarAyahContent::make({2, 1}, tafsir, mushaf).body, SimilarAyahContent::Body::none());
}

TEST_F(SimilarAyahContentTest, MissingDataIsNotInstalledAndAnAyahWithoutSimilarOnesIsNone) {
    // The only row is for 2:1, so 2:2 finds a filled store without rows of its own.
    store({{{2, 1}, {1, 5}, 2, 10, 30, {{1}}}});
    EXPECT_EQ(SimilarAyahContent::make({2, 2}, tafsir, mushaf).body, SimilarAyahContent::Body::none());
    EXPECT_EQ(SimilarAyahContent::make({2, 1}, nullptr, mushaf).body,
              SimilarAyahContent::Body::notInstalled());
    auto faulty = std::make_shared<test::FaultyTafsirStore>(tafsir);
    // A failed read is reported like missing data, not as an ayah without similar ones.
    faulty->failing = {test::FaultyTafsirStore::Operation::similarAyahs};
    EXPECT_EQ(SimilarAyahContent::make({2, 1}, faulty, mushaf).body,
              SimilarAyahContent::Body::notInstalled());

    // A database without the similar-ayah table, opened read-only.
    const QString older = dir.filePath(u"older.sqlite"_qs);
    SQLiteConnection(older, false).execute(u"CREATE TABLE tafsir_source (resource TEXT PRIMARY KEY)"_qs);
    // Opened read-only, the store cannot add the missing table, so the lookup has nothing to read
    // from.
    EXPECT_EQ(SimilarAyahContent::make({2, 1}, std::make_shared<SQLiteTafsirStore>(older, true), mushaf).body,
              SimilarAyahContent::Body::notInstalled());
}

} // namespace
