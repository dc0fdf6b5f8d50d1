/*
 * Checks the values and reads that a mushaf store offers, above all that two ways of computing
 * them agree. A wrapper forwards the basic operations to a SQLite store but inherits the
 * interface's default page spans and batch ayah reads. Both then run over the same database and
 * are held against the same expected results. A change to either the SQL or the defaults has to
 * keep them equal, including what they give for missing ayahs and for pages without words.
 */
#include "data/mushaf/MushafStore.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/MushafPrinters.h"

#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unordered_set>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Matching is exact in case, spacing and spelling: "surah_name" is known, while "surahName" and
// "basmalah" are not.
TEST(MushafLineTypeTest, OnlyTheExactRawValuesHaveACase) {
    struct Case {
        const char* raw;
        std::optional<MushafLineType> type;
    };
    const Case cases[] = {
        {"ayah", MushafLineType::ayah},
        {"basmallah", MushafLineType::basmallah},
        {"surah_name", MushafLineType::surahName},
        {"surahName", std::nullopt},
        {"Surah_Name", std::nullopt},
        {"AYAH", std::nullopt},
        {"ayah ", std::nullopt},
        {"basmalah", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<MushafLineType> type = mushafLineTypeFromRawValue(QString::fromLatin1(c.raw));
        EXPECT_EQ(type, c.type) << c.raw;
        if (type) {
            // A recognised type must turn back into the very text it came from.
            EXPECT_EQ(toRawValue(*type), QString::fromLatin1(c.raw));
        }
    }
}

TEST(AyahLocationTest, OrdersBySurahThenAyahAndHashesByBoth) {
    // The surah decides first: 1:7 comes before 2:1 although its ayah number is higher.
    EXPECT_LT((AyahLocation{1, 7}), (AyahLocation{2, 1}));
    EXPECT_LT((AyahLocation{2, 1}), (AyahLocation{2, 2}));
    // Negative numbers sort as signed values, and a large ayah cannot outweigh the surah. Folding
    // both into one number such as surah * 100 + ayah would give 200 against 0 and reverse the
    // order.
    EXPECT_LT((AyahLocation{-1, 300}), (AyahLocation{0, 0}));
    // Swapped numbers are different locations, and the repeated 1:2 collapses, which leaves two
    // entries.
    const std::unordered_set<AyahLocation> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains({2, 1}));
    EXPECT_FALSE(set.contains({1, 1}));
    // QSet hashes through qHash and not std::hash, so it is checked separately.
    EXPECT_EQ((QSet<AyahLocation>{{1, 2}, {2, 1}, {1, 2}}).size(), 2);
}

// Any store that keeps the interface's own page-to-ayah spans: every other operation goes to a SQLite store.
class StoreWithDefaultSpans final : public MushafStore {
public:
    // Shares ownership, so the inner store stays alive as long as the wrapper does.
    explicit StoreWithDefaultSpans(std::shared_ptr<MushafStore> store) : store_(std::move(store)) {}

    void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources) override {
        store_->replaceAll(dataset, sources);
    }
    std::vector<MushafSourceRecord> sources() override { return store_->sources(); }
    std::optional<MushafPage> page(qint64 number) override {
        // Counted before forwarding, so a read of a page that does not exist counts as well.
        ++pageReads;
        return store_->page(number);
    }
    qint64 pageCount() override { return store_->pageCount(); }
    std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) override { return store_->ayah(surah, ayah); }
    std::vector<MushafAyah> ayahs(qint64 surah) override { return store_->ayahs(surah); }
    std::optional<MushafSurah> surah(qint64 number) override { return store_->surah(number); }
    std::vector<MushafSurah> surahs() override { return store_->surahs(); }
    std::optional<qint64> pageNumber(qint64 surah, qint64 ayah) override {
        return store_->pageNumber(surah, ayah);
    }
    std::map<qint64, qint64> wordPages(qint64 surah, qint64 ayah) override {
        return store_->wordPages(surah, ayah);
    }
    std::optional<qint64> startPage(qint64 surah) override { return store_->startPage(surah); }
    std::optional<MushafSection> juz(qint64 number) override { return store_->juz(number); }
    std::vector<MushafSection> allJuz() override { return store_->allJuz(); }
    std::optional<MushafSection> hizb(qint64 number) override { return store_->hizb(number); }
    std::vector<MushafSection> allHizb() override { return store_->allHizb(); }

    // Counts calls made through this wrapper; pages read directly from the inner store do not show
    // here.
    int pageReads = 0;

private:
    std::shared_ptr<MushafStore> store_;
};

TEST(PageAyahSpansTest, TheGroupedQueryAndTheInterfaceDefaultAgree) {
    struct Case {
        const char* name;
        std::function<MushafDataset()> dataset;
        // Each span is a page, then the surah and ayah it starts with, then those it ends with:
        // {2, 2, 1, 2, 5} is page 2 from 2:1 to 2:5. A page without ayah words has no entry.
        std::vector<MushafPageAyahSpan> spans;
    };
    const Case cases[] = {
        {"sample", sampleMushafDataset, {{1, 1, 1, 1, 7}, {2, 2, 1, 2, 5}, {3, 2, 6, 2, 7}}},
        {"a page of header and basmalah only",
         [] {
             MushafDataset dataset = sampleMushafDataset();
             // Page 2 keeps its other lines and so still exists, but it must drop out of the spans
             // instead of appearing with an empty one.
             std::erase_if(dataset.lines, [](const MushafLine& line) {
                 return line.pageNumber == 2 && line.type == MushafLineType::ayah;
             });
             return dataset;
         },
         {{1, 1, 1, 1, 7}, {3, 2, 6, 2, 7}}},
        {"a span across two surahs",
         [] {
             MushafDataset dataset = sampleMushafDataset();
             // Stretches the last line of ayahs on page 1 into the next surah, so its span ends at
             // 2:2 instead of 1:7. Page 2 still starts at 2:1: each page is worked out from its
             // own lines, even where they overlap.
             findLine(dataset, 1, 8)->lastWordId = 40;
             return dataset;
         },
         {{1, 1, 1, 2, 2}, {2, 2, 1, 2, 5}, {3, 2, 6, 2, 7}}},
        {"ranges that hold no word",
         [] {
             MushafDataset dataset = sampleMushafDataset();
             for (qint64 line = 1; line <= 3; ++line) {
                 // The lines of page 3 remain ayah lines, but their range from 500 to 510 matches
                 // no word, so the page gets no span.
                 findLine(dataset, 3, line)->firstWordId = 500;
                 findLine(dataset, 3, line)->lastWordId = 510;
             }
             return dataset;
         },
         {{1, 1, 1, 1, 7}, {2, 2, 1, 2, 5}}},
        {"no ayah lines", tableOfContentsDataset, {}},
        {"empty", [] { return MushafDataset{}; }, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const auto sqlite = createMushafDatabase(dir.filePath(SQLiteMushafStore::fileName()), c.dataset());
        // Wraps the same store, so any difference between the two results comes from the
        // computation and not from the data.
        StoreWithDefaultSpans byPage(sqlite);
        EXPECT_EQ(sqlite->pageAyahSpans(), c.spans) << c.name;
        EXPECT_EQ(byPage.pageAyahSpans(), c.spans) << c.name;
        // The default reads as many pages as the store has. This holds after a single
        // pageAyahSpans call on the wrapper; another call before this line would raise the count.
        EXPECT_EQ(byPage.pageReads, sqlite->pageCount()) << c.name;
    }
}

TEST(AyahBatchReadsTest, TheSQLiteReadsAndTheInterfaceDefaultsAgreeWithSingleReads) {
    // Ayahs of both surahs out of order and repeated, an ayah and a surah that do not exist; long enough
    // that the SQLite store splits it into several statements.
    const std::vector<std::pair<qint64, qint64>> round{{2, 7},  {1, 1}, {2, 1}, {1, 7}, {2, 99},
                                                       {50, 1}, {1, 1}, {2, 5}, {2, 6}, {1, 4}};
    std::vector<std::pair<qint64, qint64>> asked;
    // Seventy rounds of ten pairs make 700 requests.
    for (int i = 0; i < 70; ++i) {
        asked.insert(asked.end(), round.begin(), round.end());
    }
    struct Case {
        const char* name;
        std::function<MushafDataset()> dataset;
        // Expected pages for one round, matched by position: the first request, 2:7, is on page 3,
        // while 2:99 and 50:1 have none.
        std::vector<std::optional<qint64>> firstPages;
    };
    const Case cases[] = {
        {"sample", sampleMushafDataset, {3, 1, 2, 1, std::nullopt, std::nullopt, 1, 2, 3, 1}},
        {"page 2 without ayah lines",
         [] {
             MushafDataset dataset = sampleMushafDataset();
             // Takes away the page of 2:1 and 2:5 but not the ayahs themselves, so their texts are
             // still found.
             std::erase_if(dataset.lines, [](const MushafLine& line) {
                 return line.pageNumber == 2 && line.type == MushafLineType::ayah;
             });
             return dataset;
         },
         {3, 1, std::nullopt, 1, std::nullopt, std::nullopt, 1, std::nullopt, 3, 1}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const auto sqlite = createMushafDatabase(dir.filePath(SQLiteMushafStore::fileName()), c.dataset());
        StoreWithDefaultSpans defaults(sqlite);
        // The two results have different shapes. Texts are keyed by ayah, so repeats merge and
        // missing ayahs are absent; pages keep one entry per request, in order, with no value
        // where there is no page.
        std::map<std::pair<qint64, qint64>, QString> texts;
        std::vector<std::optional<qint64>> pages;
        for (const auto& [surah, ayah] : asked) {
            if (const std::optional<MushafAyah> found = sqlite->ayah(surah, ayah)) {
                texts.emplace(std::pair{surah, ayah}, found->text);
            }
            pages.push_back(sqlite->pageNumber(surah, ayah));
        }
        // Ten pairs per round, less the two that do not exist and the repeated 1:1, leave seven
        // ayahs.
        ASSERT_EQ(texts.size(), 7u) << c.name;
        // Ties the single reads to values written by hand, so the batch reads below are compared
        // with correct answers and not merely with each other.
        EXPECT_EQ(std::vector(pages.begin(), pages.begin() + 10), c.firstPages) << c.name;
        EXPECT_EQ(sqlite->ayahTexts(asked), texts) << c.name;
        EXPECT_EQ(defaults.ayahTexts(asked), texts) << c.name;
        // Splitting the request into several statements must not shift a result away from the
        // position it was asked at.
        EXPECT_EQ(sqlite->ayahPageNumbers(asked), pages) << c.name;
        EXPECT_EQ(defaults.ayahPageNumbers(asked), pages) << c.name;
        // An empty request gives an empty result.
        EXPECT_TRUE(sqlite->ayahTexts({}).empty()) << c.name;
        EXPECT_TRUE(sqlite->ayahPageNumbers({}).empty()) << c.name;
    }
}

} // namespace
