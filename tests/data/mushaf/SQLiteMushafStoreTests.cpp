/*
 * Tests SQLiteMushafStore, which keeps a MushafDataset and its source records in one SQLite file.
 * Most tests fill a store through createMushafDatabase or replaceAll and compare what the queries
 * return with the dataset they wrote. Others write through replaceAllCompact or replaceAllFed,
 * open the file read-only, or change it over a second connection. A replace is all or nothing:
 * after one that failed, was refused or was abandoned, the earlier content must still be readable.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/storage/SQLiteConnection.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/MushafPrinters.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The page that `dataset` describes: its lines by number, each with the words of its range by id.
MushafPage expectedPage(const MushafDataset& dataset, qint64 number) {
    // Found by scanning the lists of the dataset, without SQL, so that it does not share a mistake
    // with the store's queries.
    MushafPage page{number, {}};
    // The line is copied, so that words can be added to it without changing the dataset.
    for (MushafLine line : dataset.lines) {
        if (line.pageNumber != number) {
            continue;
        }
        for (const MushafWord& word : dataset.words) {
            // Both ends must be present and both belong to the range. A header or basmalah line
            // has neither and so gets no words.
            if (line.firstWordId && line.lastWordId && word.id >= *line.firstWordId &&
                word.id <= *line.lastWordId) {
                line.words.push_back(word);
            }
        }
        std::sort(line.words.begin(), line.words.end(), [](auto& a, auto& b) { return a.id < b.id; });
        page.lines.push_back(line);
    }
    std::sort(page.lines.begin(), page.lines.end(),
              [](auto& a, auto& b) { return a.lineNumber < b.lineNumber; });
    return page;
}

std::vector<qint64> wordIds(const std::vector<MushafWord>& words) {
    std::vector<qint64> ids;
    for (const MushafWord& word : words) {
        ids.push_back(word.id);
    }
    return ids;
}

std::vector<qint64> range(qint64 first, qint64 last) {
    std::vector<qint64> ids;
    // Includes both ends: range(37, 44) gives 8 ids.
    for (qint64 id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    // A fatal assertion cannot be used in a function that returns a value, so a file that does not
    // open is recorded as a failure and the function goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// In order: surahs, ayahs, words, lines, pages, juz and hizb. The 19 lines are 8 on page 1, 8 on
// page 2 and 3 on page 3.
const VarozaVmportSummary kSampleMushafSummary{2, 14, 102, 19, 3, 1, 2};

class SQLiteMushafStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(SQLiteMushafStore::fileName()); }
    std::shared_ptr<SQLiteMushafStore> sampleStore() {
        return createMushafDatabase(path(), sampleMushafDataset(), sampleMushafSources());
    }
    /// The sample with ayah 2:7's words and the line that held them taken out.
    static MushafDataset datasetWithoutWordsOf2_7() {
        MushafDataset dataset = sampleMushafDataset();
        std::erase_if(dataset.words, [](const MushafWord& word) { return word.surah == 2 && word.ayah == 7; });
        findLine(dataset, 3, 2)->lastWordId = 89;
        dataset.lines.pop_back();
        return dataset;
    }

    // A new folder for each test, removed with the fixture, so no database outlives its test.
    QTemporaryDir dir;
};

TEST_F(SQLiteMushafStoreTest, ReplaceAllRoundTripsPageByPageAndSurvivesReopening) {
    const MushafDataset dataset = sampleMushafDataset();
    std::vector<MushafSourceRecord> byKey = sampleMushafSources();
    // The store returns its source records sorted by key, whatever order they were written in.
    std::sort(byKey.begin(), byKey.end(), [](auto& a, auto& b) { return a.key < b.key; });
    // The returned store is let go at once, so the loop below works on the file as it was left and
    // opens it again.
    sampleStore();

    // Writable again (the schema script must not disturb the content), then read-only.
    for (bool readOnly : {false, true}) {
        SQLiteMushafStore store(path(), readOnly);
        ASSERT_EQ(store.pageNumbers(), (std::vector<qint64>{1, 2, 3}));
        EXPECT_EQ(store.pageCount(), 3);
        for (qint64 number : store.pageNumbers()) {
            EXPECT_EQ(store.page(number), expectedPage(dataset, number)) << "page " << number;
        }
        EXPECT_EQ(store.surahs(), dataset.surahs);
        // ayahs() answers for one surah. The sample has only surahs 1 and 2, so joining the two
        // answers must give the full list.
        std::vector<MushafAyah> ayahs = store.ayahs(1);
        const std::vector<MushafAyah> ofSurah2 = store.ayahs(2);
        ayahs.insert(ayahs.end(), ofSurah2.begin(), ofSurah2.end());
        EXPECT_EQ(ayahs, dataset.ayahs);
        EXPECT_EQ(store.allJuz(), dataset.juz);
        EXPECT_EQ(store.allHizb(), dataset.hizb);
        // The import time keeps its fraction of a second.
        EXPECT_EQ(store.sources(), byKey);
        EXPECT_EQ(store.summary(), kSampleMushafSummary);
    }
}

TEST_F(SQLiteMushafStoreTest, TheCompactWordTableWritesTheSameWordRowsAsTheDataset) {
    MushafDataset dataset = sampleMushafDataset();
    ASSERT_GE(dataset.words.size(), 2U);
    // Texts that a conversion could change: an empty one, one beyond the basic plane.
    dataset.words[0].text = QString();
    dataset.words[1].glyphCode = QString::fromUtf8("\xF0\x9D\x84\x9E\xEF\xB1\x81");
    const QString compactPath = dir.filePath(u"compact.sqlite"_qs);
    createMushafDatabase(path(), dataset, sampleMushafSources());
    {
        // The words given apart in their table; any the dataset itself holds are not written.
        auto compact = createMushafDatabase(compactPath, MushafDataset{}, {});
        MushafDataset without = dataset;
        // One word is left in the dataset on purpose. If it were written along with the table, its
        // id would occur twice and the replace would fail.
        without.words = {dataset.words.front()};
        compact->replaceAllCompact(without, MushafWordTable(dataset.words), sampleMushafSources());
    }
    // Each row as its types and bytes, so that an empty text written as NULL or a text cut short shows.
    const auto rows = [](const QString& file) {
        SQLiteConnection connection(file, true);
        return connection.query(
            u"SELECT id || '|' || surah || '|' || ayah || '|' || position || '|' || typeof(location) || "
            "hex(location) || '|' || typeof(glyph_code) || hex(glyph_code) || '|' || typeof(text) || "
            "hex(text) "
            "FROM word ORDER BY id"_qs,
            {}, [](const SQLiteRow& row) { return row.string(0); });
    };
    const std::vector<QString> expected = rows(path());
    // Two empty lists would also be equal, so the expected rows are counted first.
    ASSERT_EQ(expected.size(), dataset.words.size());
    EXPECT_EQ(rows(compactPath), expected);
    EXPECT_EQ(SQLiteMushafStore(compactPath, true).summary(), SQLiteMushafStore(path(), true).summary());
}

TEST_F(SQLiteMushafStoreTest, AFedReplaceWritesWhatTheWholeReplaceWritesOrNothingWhenAbandoned) {
    const MushafDataset dataset = sampleMushafDataset();
    const MushafWordTable words(dataset.words);
    MushafDataset without = dataset;
    without.words.clear();
    const std::vector<MushafSourceRecord> sources = sampleMushafSources();
    createMushafDatabase(path(), dataset, sources);
    const auto rows = [](const QString& file) {
        SQLiteConnection connection(file, true);
        std::vector<QString> all;
        for (const char* table : {"mushaf_source", "surah", "ayah", "word", "page_line", "juz", "juz_range",
                                  "hizb", "hizb_range"}) {
            // Every column of every row, quoted as the engine holds it (a NULL, a number and a text differ).
            const std::vector<QString> columns =
                connection.query(u"SELECT name FROM pragma_table_info(?)"_qs, {QString::fromLatin1(table)},
                                 [](const SQLiteRow& row) { return u"quote("_qs + row.string(0) + u")"_qs; });
            // Each row becomes one text with a bar between its columns. Sorting by that text makes
            // the order in which rows were inserted irrelevant.
            const std::vector<QString> found = connection.query(
                u"SELECT "_qs + QStringList(columns.begin(), columns.end()).join(u" || '|' || "_qs) +
                    u" FROM "_qs + QLatin1String(table) + u" ORDER BY 1"_qs,
                {}, [](const SQLiteRow& row) { return row.string(0); });
            // The table name goes before its rows, so that equal rows in two different tables
            // cannot be mistaken for each other.
            all.push_back(QLatin1String(table));
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    };
    // A word handed over and changed after: what was handed over is not the words.
    MushafWordTable stale = words;
    stale.setText(0, "stale");

    // The metadata and the layout as a read hands them over before the words; the ending's dataset still
    // holds them, and they must be written once.
    MushafWordFeed::Part metadata{MushafWordFeed::Part::Kind::metadata, {}};
    metadata.dataset.surahs = dataset.surahs;
    metadata.dataset.ayahs = dataset.ayahs;
    metadata.dataset.juz = dataset.juz;
    metadata.dataset.hizb = dataset.hizb;
    MushafWordFeed::Part layout{MushafWordFeed::Part::Kind::layout, {}};
    layout.dataset.lines = dataset.lines;

    // A null handed means that no words are given before the end. batchesHoldWords is passed on to
    // finish() and tells the store whether the words handed over are the final ones; it must be
    // false for the stale table.
    struct Case {
        const char* name;
        const MushafWordTable* handed;
        bool batchesHoldWords;
        bool abandoned;
        bool partsHanded;
    };
    // Apart from the abandoned cases, all must end with the same rows. With the stale table this
    // means that the store writes the words given to finish(), not the ones handed over before.
    const Case cases[] = {
        {"the batches are the words", &words, true, false, false},
        {"a handed word changed after", &stale, false, false, false},
        {"nothing handed over", nullptr, false, false, false},
        {"abandoned after words were written", &words, true, true, false},
        {"the metadata and the layout handed before the words", &words, true, false, true},
        {"the parts handed, a handed word changed after", &stale, false, false, true},
        {"abandoned after the parts were written", &words, true, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString fedPath = dir.filePath(QString::fromLatin1(test.name) + u".sqlite"_qs);
        // A database with other content, so that the replace must empty it first.
        MushafDataset other = dataset;
        other.words.resize(3);
        auto fed = createMushafDatabase(fedPath, other, {sources.front()});
        // Taken after the other content was written: an abandoned replace must bring back exactly
        // this.
        const std::vector<QString> before = rows(fedPath);
        MushafWordFeed feed(64);
        if (test.partsHanded) {
            // The calls go in the order a read would make them: the parts, then the words, then
            // the ending. All of it is done before replaceAllFed begins to take from the feed, so
            // the test needs no second thread.
            feed.handPart(metadata);
            feed.handPart(layout);
        }
        if (test.handed) {
            feed.hand(*test.handed, 0, test.handed->size());
        }
        if (test.abandoned) {
            feed.abandon();
        } else {
            // The feed gets pointers, so the dataset, the words and the sources have to live until
            // replaceAllFed has returned.
            feed.finish({&without, &words, &sources, test.batchesHoldWords});
        }
        fed->replaceAllFed(feed);
        EXPECT_EQ(rows(fedPath), test.abandoned ? before : rows(path()));
    }
}

TEST_F(SQLiteMushafStoreTest, APageHoldsItsHeaderBasmalahAndAyahLinesWithTheirWordsInOrder) {
    const auto store = sampleStore();
    const std::optional<MushafPage> page = store->page(2);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->lines.size(), 8u);

    // A header names its surah but no word range. The absent ids must come back as absent, not as
    // 0.
    const MushafLine& header = page->lines[0];
    EXPECT_EQ(header.type, MushafLineType::surahName);
    EXPECT_EQ(header.surahNumber, 2);
    EXPECT_EQ(header.firstWordId, std::nullopt);
    EXPECT_EQ(header.lastWordId, std::nullopt);
    EXPECT_TRUE(header.words.empty());
    EXPECT_EQ(page->lines[1].type, MushafLineType::basmallah);
    EXPECT_TRUE(page->lines[1].words.empty());

    const MushafLine& first = page->lines[2];
    EXPECT_EQ(first.type, MushafLineType::ayah);
    EXPECT_TRUE(first.isCentered);
    // Words 37 and 38 are 2:1:1 and 2:1:2, so 2:2:1 is word 39, at index 2.
    EXPECT_EQ(wordIds(first.words), range(37, 44));
    // 2:1 is one word and its end marker, then 2:2 begins on the same line.
    EXPECT_EQ(first.words[0].location, QStringLiteral("2:1:1"));
    EXPECT_EQ(first.words[0].text, QStringLiteral("الٓمٓ"));
    EXPECT_EQ(first.words[0].glyphCode, QString(QChar(0xFB51)));
    EXPECT_EQ(first.words[1].location, QStringLiteral("2:1:2"));
    EXPECT_EQ(first.words[2].location, QStringLiteral("2:2:1"));
    EXPECT_EQ(wordIds(page->lines[7].words), range(75, 77));

    EXPECT_FALSE(store->page(3)->lines[0].isCentered);
}

TEST_F(SQLiteMushafStoreTest, PagesOutsideTheDataAreAbsentAndLinesWithoutRangesHaveNoWords) {
    const auto store = sampleStore();
    // Zero, a negative number, the page just after the last, and one far beyond. Each gives no
    // page at all rather than a page without lines.
    for (qint64 number : {qint64(0), qint64(-1), qint64(4), qint64(604)}) {
        EXPECT_EQ(store->page(number), std::nullopt) << number;
    }

    // A line whose range holds no word at all still comes back, with no words.
    MushafDataset dataset = sampleMushafDataset();
    // The sample ends at word 102, so nothing lies between 500 and 510. The line keeps these ids
    // all the same, since the store does not check a range against the words.
    findLine(dataset, 3, 3)->firstWordId = 500;
    findLine(dataset, 3, 3)->lastWordId = 510;
    store->replaceAll(dataset, {});
    const MushafPage page = *store->page(3);
    ASSERT_EQ(page.lines.size(), 3u);
    EXPECT_EQ(page.lines[2].firstWordId, 500);
    EXPECT_TRUE(page.lines[2].words.empty());

    // A page made only of header lines (the table-of-contents data has no words).
    store->replaceAll(tableOfContentsDataset(), {});
    // The last three surahs have their headers on this page, the third being 114.
    const MushafPage last = *store->page(604);
    ASSERT_EQ(last.lines.size(), 3u);
    for (const MushafLine& line : last.lines) {
        EXPECT_EQ(line.type, MushafLineType::surahName);
        EXPECT_TRUE(line.words.empty());
    }
    EXPECT_EQ(last.lines[2].surahNumber, 114);
}

TEST_F(SQLiteMushafStoreTest, OverlappingLinesEachGetExactlyTheirRange) {
    // The last word of page 2 (the end marker of 2:5) is also the first word of page 3's first line.
    MushafDataset dataset = sampleMushafDataset();
    findLine(dataset, 3, 1)->firstWordId = 77;
    const auto store = createMushafDatabase(path(), dataset);

    EXPECT_EQ(wordIds(store->page(2)->lines[7].words), range(75, 77));
    EXPECT_EQ(wordIds(store->page(3)->lines[0].words), range(77, 86));

    // The shared word is listed once, with the page of the line that begins last.
    std::map<qint64, qint64> expected;
    for (qint64 id = 69; id <= 77; ++id) {
        expected[id] = id == 77 ? 3 : 2;
    }
    EXPECT_EQ(store->wordPages(2, 5), expected);
    // The ayah itself stays on page 2, because its first word, 69, is on that page alone.
    EXPECT_EQ(store->pageNumber(2, 5), 2);

    // An ayah whose first word is the shared one begins on the page of the later line.
    findLine(dataset, 3, 1)->firstWordId = 78;
    findLine(dataset, 2, 8)->lastWordId = 78;
    store->replaceAll(dataset, {});
    EXPECT_EQ(store->pageNumber(2, 6), 3);
    EXPECT_EQ(store->wordPages(2, 6).at(78), 3);
}

TEST_F(SQLiteMushafStoreTest, AyahsComeWithTheirWordsByPosition) {
    const auto store = sampleStore();
    const std::optional<MushafAyah> ayah = store->ayah(1, 7);
    ASSERT_TRUE(ayah);
    EXPECT_EQ(ayah->id, 7);
    EXPECT_EQ(ayah->verseKey, QStringLiteral("1:7"));
    // The count is 9 but ten words come back, 27 to 36: the last is the end marker with the ayah
    // number, which the count leaves out.
    EXPECT_EQ(ayah->wordsCount, 9);
    EXPECT_EQ(wordIds(ayah->words), range(27, 36));
    EXPECT_EQ(ayah->words.back().text, QStringLiteral("٧"));

    EXPECT_EQ(store->ayah(1, 8), std::nullopt);
    EXPECT_EQ(store->ayah(3, 1), std::nullopt);
    EXPECT_TRUE(store->ayahs(3).empty());
    // Listing a surah leaves the words out; only ayah() fills them in. Code that needs words must
    // ask for each ayah.
    for (const MushafAyah& each : store->ayahs(2)) {
        EXPECT_TRUE(each.words.empty());
    }
    EXPECT_EQ(store->surah(2)->nameSimple, QStringLiteral("Al-Baqarah"));
    EXPECT_TRUE(store->surah(2)->bismillahPre);
    EXPECT_FALSE(store->surah(1)->bismillahPre);
    EXPECT_EQ(store->surah(3), std::nullopt);
}

TEST_F(SQLiteMushafStoreTest, PageOfAnAyahIsThePageOfItsFirstWord) {
    const auto store = sampleStore();
    // A missing page is std::nullopt, so an ayah outside the data cannot be taken for one on some
    // page.
    struct Case {
        qint64 surah, ayah;
        std::optional<qint64> page;
    };
    const Case cases[] = {
        {1, 1, 1},            // first word opens the first ayah line after the header
        {1, 4, 1},            // begins in the middle of a line
        {1, 7, 1},            // last ayah of a page
        {2, 1, 2},            // first ayah after header and basmalah
        {2, 5, 2},            // first word opens a line
        {2, 6, 3},            // first word opens the next page
        {2, 7, 3},            // begins mid-line and runs to the end of the data
        {2, 8, std::nullopt}, // beyond the data
        {3, 1, std::nullopt}, // a surah without data
        {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->pageNumber(c.surah, c.ayah), c.page) << c.surah << ":" << c.ayah;
    }
}

TEST_F(SQLiteMushafStoreTest, AnAyahWithoutWordRowsHasNoPageAndNoWordPages) {
    MushafDataset dataset = datasetWithoutWordsOf2_7();
    const auto store = createMushafDatabase(path(), dataset);

    // The ayah has its own row, so it is still found when it has no words. What it lacks is a
    // page, because that is looked up through the words.
    const std::optional<MushafAyah> ayah = store->ayah(2, 7);
    ASSERT_TRUE(ayah);
    EXPECT_TRUE(ayah->words.empty());
    EXPECT_EQ(store->pageNumber(2, 7), std::nullopt);
    EXPECT_TRUE(store->wordPages(2, 7).empty());
    // The words of 2:6 are 78 to 89, twelve of them, untouched by the removal of 2:7.
    EXPECT_EQ(store->wordPages(2, 6).size(), 12u);

    // Words that no ayah line holds have no page either.
    std::erase_if(dataset.lines, [](const MushafLine& line) { return line.pageNumber == 3; });
    store->replaceAll(dataset, {});
    EXPECT_TRUE(store->wordPages(2, 6).empty());
    EXPECT_EQ(store->pageNumber(2, 6), std::nullopt);
    // Words belong to their ayah without regard to lines, so they are still read here although no
    // line holds them.
    EXPECT_EQ(store->ayah(2, 6)->words.size(), 12u);
}

TEST_F(SQLiteMushafStoreTest, AyahWordTextsAreThoseOfTheAyahsWordsByPosition) {
    MushafDataset dataset = datasetWithoutWordsOf2_7();
    const auto store = createMushafDatabase(path(), dataset);

    for (const MushafAyah& listed : store->ayahs(1)) {
        const std::optional<MushafAyah> ayah = store->ayah(1, listed.ayah);
        ASSERT_TRUE(ayah);
        std::vector<QString> expected;
        for (const MushafWord& word : ayah->words) {
            expected.push_back(word.text);
        }
        // Comparing two empty lists would show nothing, so surah 1 must have texts for each ayah.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(store->ayahWordTexts(1, listed.ayah), expected) << listed.ayah;
        // The store's own reading and the generic one through ayah() agree.
        EXPECT_EQ(store->ayahWordTexts(1, listed.ayah), store->MushafStore::ayahWordTexts(1, listed.ayah));
    }
    // An empty list and no list mean different things: 2:7 exists without words, while 2:8 and 3:1
    // do not exist at all.
    EXPECT_EQ(store->ayahWordTexts(2, 7), std::vector<QString>());
    EXPECT_EQ(store->ayahWordTexts(2, 8), std::nullopt);
    EXPECT_EQ(store->ayahWordTexts(3, 1), std::nullopt);
}

TEST_F(SQLiteMushafStoreTest, StartPageIsTheHeaderPageElseThePageOfTheFirstAyah) {
    MushafDataset dataset = sampleMushafDataset();
    // Surah 2's header moves to page 1 so that the header, not the first ayah, decides.
    MushafLine* header = findLine(dataset, 2, 1);
    header->pageNumber = 1;
    header->lineNumber = 9;
    const auto store = createMushafDatabase(path(), dataset);
    EXPECT_EQ(store->startPage(2), 1);
    EXPECT_EQ(store->startPage(3), std::nullopt);

    // Without its header line, surah 1 starts where its first ayah does.
    std::erase_if(dataset.lines,
                  [](const MushafLine& line) { return line.type == MushafLineType::surahName; });
    store->replaceAll(dataset, {});
    // With no header left the answer comes from the first ayah, and surah 2 goes back from page 1
    // to page 2.
    EXPECT_EQ(store->startPage(1), 1);
    EXPECT_EQ(store->startPage(2), 2);

    // The real start pages of the table-of-contents data.
    store->replaceAll(tableOfContentsDataset(), {});
    // This data has no words, so these pages can be found through the header lines only.
    const std::pair<qint64, qint64> starts[] = {{1, 1}, {2, 2}, {3, 50}, {4, 76}, {9, 187}, {114, 604}};
    for (const auto& [surah, page] : starts) {
        EXPECT_EQ(store->startPage(surah), page) << surah;
    }
}

TEST_F(SQLiteMushafStoreTest, JuzAndHizbComeWithTheirRangesBySurah) {
    MushafDataset dataset = sampleMushafDataset();
    // Written in reverse, so that the order by surah in the answer must come from the store.
    std::reverse(dataset.juz[0].ranges.begin(), dataset.juz[0].ranges.end());
    // A section that has lost its ranges must still be returned, with an empty list, both alone
    // and among all sections.
    dataset.hizb[1].ranges.clear();
    const auto store = createMushafDatabase(path(), dataset);

    // The count of 14 is 7 ayahs of surah 1 and 7 of surah 2.
    const MushafSection juz{1, 14, QStringLiteral("1:1"), QStringLiteral("2:7"), {{1, 1, 7}, {2, 1, 7}}};
    EXPECT_EQ(store->juz(1), juz);
    EXPECT_EQ(store->allJuz(), std::vector<MushafSection>{juz});
    EXPECT_EQ(store->juz(2), std::nullopt);
    EXPECT_EQ(store->juz(31), std::nullopt);

    EXPECT_EQ(store->hizb(1), sampleMushafDataset().hizb[0]);
    const MushafSection withoutRanges{2, 2, QStringLiteral("2:6"), QStringLiteral("2:7"), {}};
    EXPECT_EQ(store->hizb(2), withoutRanges);
    ASSERT_EQ(store->allHizb().size(), 2u);
    EXPECT_EQ(store->allHizb()[1], withoutRanges);

    store->replaceAll(tableOfContentsDataset(), {});
    const std::vector<MushafSection> all = store->allJuz();
    ASSERT_EQ(all.size(), 30u);
    for (qint64 number = 1; number <= 30; ++number) {
        EXPECT_EQ(all[number - 1].number, number);
        EXPECT_FALSE(all[number - 1].ranges.empty()) << number;
    }
    // Juz 30 runs from surah 78 to surah 114, so its first and last ranges also show that the many
    // ranges come in order.
    EXPECT_EQ(all[29].ranges.front(), (MushafAyahRange{78, 1, 40}));
    EXPECT_EQ(all[29].ranges.back(), (MushafAyahRange{114, 1, 6}));
    EXPECT_EQ(store->allHizb().size(), 60u);
    EXPECT_EQ(store->hizb(60)->lastVerseKey, QStringLiteral("114:6"));
}

TEST_F(SQLiteMushafStoreTest, SummaryAndPageNumbersAgree) {
    const auto store = sampleStore();
    EXPECT_EQ(store->summary(), kSampleMushafSummary);
    EXPECT_EQ(store->pageCount(), static_cast<qint64>(store->pageNumbers().size()));

    store->replaceAll(tableOfContentsDataset(), {});
    // One header line for each of the 114 surahs, and no ayahs or words. The page count is taken
    // from the store itself, so it is really checked by the comparison with pageNumbers() that
    // follows.
    EXPECT_EQ(store->summary(), (VarozaVmportSummary{114, 0, 0, 114, store->pageCount(), 30, 60}));
    EXPECT_EQ(store->pageCount(), static_cast<qint64>(store->pageNumbers().size()));
    EXPECT_EQ(store->pageNumbers().back(), 604);
}

TEST_F(SQLiteMushafStoreTest, AnEmptyReplaceEmptiesEveryTable) {
    const auto store = sampleStore();
    // An empty dataset is a valid one: the replace succeeds and leaves empty tables behind, and
    // later reads answer with nothing instead of failing.
    store->replaceAll({}, {});
    EXPECT_EQ(store->summary(), VarozaVmportSummary{});
    EXPECT_EQ(store->pageCount(), 0);
    EXPECT_TRUE(store->pageNumbers().empty());
    EXPECT_TRUE(store->sources().empty());
    EXPECT_TRUE(store->surahs().empty());
    EXPECT_TRUE(store->allJuz().empty());
    EXPECT_TRUE(store->allHizb().empty());
    EXPECT_TRUE(store->pageAyahSpans().empty());
    EXPECT_TRUE(store->wordIdsByLocation().isEmpty());
    EXPECT_TRUE(store->ayahLocations().empty());
    EXPECT_EQ(store->page(1), std::nullopt);
}

TEST_F(SQLiteMushafStoreTest, ASecondReplaceLeavesNothingOfTheFirst) {
    const auto store = sampleStore();
    const MushafDataset toc = tableOfContentsDataset();
    // Fewer source records than before, so that records left over from the first replace would
    // show.
    store->replaceAll(toc, {sampleMushafSources()[2]});
    EXPECT_EQ(store->summary(), (VarozaVmportSummary{114, 0, 0, 114, store->pageCount(), 30, 60}));
    EXPECT_EQ(store->sources(), std::vector<MushafSourceRecord>{sampleMushafSources()[2]});
    EXPECT_EQ(store->surahs(), toc.surahs);
    EXPECT_EQ(store->allJuz(), toc.juz);
    EXPECT_EQ(store->allHizb(), toc.hizb);
    EXPECT_EQ(store->page(1), expectedPage(toc, 1));
    // The sample had spans, but the new data has no ayah lines to make them from.
    EXPECT_TRUE(store->pageAyahSpans().empty());
}

TEST_F(SQLiteMushafStoreTest, AFailingReplaceLeavesThePreviousContent) {
    const auto store = sampleStore();
    const MushafPage pageBefore = *store->page(2);
    const std::vector<MushafSourceRecord> sourcesBefore = store->sources();

    // Each fault comes late in a different dataset, after many rows of it were written.
    struct Case {
        const char* name;
        std::function<void(MushafDataset&, std::vector<MushafSourceRecord>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"source key", [](auto&, auto& sources) { sources.push_back(sources.front()); },
         "UNIQUE constraint failed: mushaf_source.key"},
        {"surah number", [](auto& data, auto&) { data.surahs.push_back(data.surahs.front()); },
         "UNIQUE constraint failed: surah.number"},
        {"verse key",
         [](auto& data, auto&) {
             // The copied row repeats several unique values at once. The id and the ayah number
             // are changed so that only the verse key still collides and the message names that
             // constraint.
             data.ayahs.push_back(data.ayahs.back());
             data.ayahs.back().id = 99;
             data.ayahs.back().ayah = 99;
         },
         "UNIQUE constraint failed: ayah.verse_key"},
        {"surah and ayah",
         [](auto& data, auto&) {
             data.ayahs.push_back(data.ayahs.back());
             // Here the verse key is changed instead, which leaves the pair of surah and ayah as
             // the only repetition.
             data.ayahs.back().id = 99;
             data.ayahs.back().verseKey = QStringLiteral("x");
         },
         "UNIQUE constraint failed: ayah.surah, ayah.ayah"},
        {"word location",
         [](auto& data, auto&) {
             data.words.push_back(data.words.back());
             // A new id leaves the location as the only repeated value; the next case does it the
             // other way round.
             data.words.back().id = 999;
         },
         "UNIQUE constraint failed: word.location"},
        {"word id",
         [](auto& data, auto&) {
             data.words.push_back(data.words.back());
             data.words.back().location = QStringLiteral("9:9:9");
         },
         "UNIQUE constraint failed: word.id"},
        {"page and line", [](auto& data, auto&) { data.lines.push_back(data.lines.back()); },
         "UNIQUE constraint failed: page_line.page_number, page_line.line_number"},
        {"section number", [](auto& data, auto&) { data.hizb.push_back(data.hizb.back()); },
         "UNIQUE constraint failed: hizb.number"},
        {"second juz repeats a surah",
         [](auto& data, auto&) { data.juz[1].ranges.push_back(data.juz[1].ranges[0]); },
         "UNIQUE constraint failed: juz_range.number, juz_range.surah"},
    };
    for (const Case& c : cases) {
        // The table-of-contents data brings many surahs, lines and sections but neither words nor
        // ayahs. Those are taken from the sample, so that the tables all have rows to write and to
        // take back.
        MushafDataset dataset = tableOfContentsDataset();
        dataset.words = sampleMushafDataset().words;
        dataset.ayahs = sampleMushafDataset().ayahs;
        std::vector<MushafSourceRecord> sources = sampleMushafSources();
        c.damage(dataset, sources);
        try {
            store->replaceAll(dataset, sources);
            ADD_FAILURE() << c.name << ": the replace must fail";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error, SQLiteStoreError::statement(QString::fromLatin1(c.message))) << c.name;
        }
        // Checked through the same store after each failure. The next case then starts another
        // replace on it, so a failed one must not leave its transaction open.
        EXPECT_EQ(store->summary(), kSampleMushafSummary) << c.name;
        EXPECT_EQ(store->page(2), pageBefore) << c.name;
        EXPECT_EQ(store->sources(), sourcesBefore) << c.name;
        EXPECT_EQ(store->allJuz(), sampleMushafDataset().juz) << c.name;
    }
}

TEST_F(SQLiteMushafStoreTest, AReplaceFailsAtOnceWhileAnotherConnectionWrites) {
    const auto store = sampleStore();
    SQLiteConnection other(path(), false);
    // BEGIN IMMEDIATE takes the write lock at once, so the other connection blocks writers without
    // having changed anything.
    other.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Even a replace with nothing to write needs the lock, so it must fail here.
        store->replaceAll({}, {});
        FAIL() << "the replace must not wait for the other writer";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement);
        EXPECT_EQ(error.message, QStringLiteral("database is locked"));
    }
    other.execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(store->summary(), kSampleMushafSummary);
}

TEST_F(SQLiteMushafStoreTest, AReadOnlyStoreNeverWrites) {
    sampleStore();
    // Taken once the writing store has been let go. The block below closes the read-only store
    // too, so the second digest is of the file as it was left.
    const QByteArray before = fileDigest(path());
    {
        SQLiteMushafStore store(path(), true);
        EXPECT_TRUE(store.isReadOnly());
        try {
            store.replaceAll({}, {});
            FAIL() << "a read-only store must refuse to replace";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement);
            EXPECT_EQ(error.message, QStringLiteral("attempt to write a readonly database"));
        }
        EXPECT_EQ(store.summary(), kSampleMushafSummary);
        // Reads the shared text as well, whose result does not matter here: only the bytes of the
        // file afterwards do.
        store.sharedText();
    }
    EXPECT_EQ(fileDigest(path()), before);

    // A missing file is not created by a read-only open.
    const QString missing = dir.filePath(QStringLiteral("missing.sqlite"));
    try {
        SQLiteMushafStore store(missing, true);
        FAIL();
    } catch (const SQLiteStoreError& error) {
        // The error is of the opening, not of a later statement: the constructor already throws.
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::open);
    }
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SQLiteMushafStoreTest, AReadOnlyStoreKeepsItsPageCacheSmallWhateverItReads) {
    // Words long enough that the pages' rows span far more of the file than the read-only cache holds.
    MushafDataset dataset = sampleMushafDataset();
    for (MushafWord& word : dataset.words) {
        // The added letter takes two bytes, so each word grows by 16,000 bytes and the 102 words
        // by about 1.6 million.
        word.text += QString(8000, QChar(0x0627));
    }
    createMushafDatabase(path(), dataset, sampleMushafSources());
    constexpr qint64 budget = qint64(SQLiteMushafStore::readOnlyCacheKiB) * 1024;
    // A precondition of the test: if the file fitted into the cache, the limit would not be put to
    // use.
    ASSERT_GT(QFileInfo(path()).size(), 4 * budget);

    const auto readAll = [&](SQLiteMushafStore& store) {
        // The second round reads the same pages again, when the cache has already been filled
        // once.
        for (int round = 0; round < 2; ++round) {
            for (qint64 number : store.pageNumbers()) {
                EXPECT_EQ(store.page(number), expectedPage(dataset, number)) << "page " << number;
            }
        }
    };
    // A writable store keeps what it read, as the engine does by default: the same reading takes more.
    SQLiteMushafStore writable(path(), false);
    readAll(writable);
    // Shows that this reading does touch more than the budget, so the small figure below comes
    // from the limit and not from reading little.
    EXPECT_GT(writable.pageCacheBytes(), budget);

    SQLiteMushafStore readOnly(path(), true);
    readAll(readOnly);
    EXPECT_GT(readOnly.pageCacheBytes(), 0);
    // The engine counts each cached page with its bookkeeping: a little over the pages' own bytes.
    EXPECT_LE(readOnly.pageCacheBytes(), budget + budget / 4);
}

TEST_F(SQLiteMushafStoreTest, AFileThatIsNotADatabaseFailsToOpenEitherWay) {
    {
        // The block ends before the store is opened, so that the file is closed and its bytes are
        // written.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    for (const bool readOnly : {false, true}) {
        try {
            // Opening alone must fail. Without a query in the constructor SQLite would report such
            // a file only at the first statement.
            SQLiteMushafStore store(path(), readOnly);
            ADD_FAILURE() << "opened, read-only " << readOnly;
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error, SQLiteStoreError::open(QStringLiteral("file is not a database")));
        }
    }
}

TEST_F(SQLiteMushafStoreTest, EveryReadFailsRatherThanAnsweringEmptyOnABrokenDatabase) {
    // A database without the mushaf tables, opened read-only so that the schema script does not run.
    { SQLiteConnection(path(), false).execute(QStringLiteral("CREATE TABLE unrelated (x)")); }
    SQLiteMushafStore store(path(), true);
    // The list is kept by hand: a read added to the store is covered only once it is added here.
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"sources", [&] { store.sources(); }},
        {"page", [&] { store.page(1); }},
        {"pageCount", [&] { store.pageCount(); }},
        {"ayah", [&] { store.ayah(1, 1); }},
        {"ayahWordTexts", [&] { store.ayahWordTexts(1, 1); }},
        {"ayahs", [&] { store.ayahs(1); }},
        {"surah", [&] { store.surah(1); }},
        {"surahs", [&] { store.surahs(); }},
        {"pageNumber", [&] { store.pageNumber(1, 1); }},
        {"wordPages", [&] { store.wordPages(1, 1); }},
        {"startPage", [&] { store.startPage(1); }},
        {"juz", [&] { store.juz(1); }},
        {"allJuz", [&] { store.allJuz(); }},
        {"hizb", [&] { store.hizb(1); }},
        {"allHizb", [&] { store.allHizb(); }},
        {"pageAyahSpans", [&] { store.pageAyahSpans(); }},
        {"pageNumbers", [&] { store.pageNumbers(); }},
        {"summary", [&] { store.summary(); }},
        {"sharedText", [&] { store.sharedText(); }},
        {"wordIdsByLocation", [&] { store.wordIdsByLocation(); }},
        {"ayahLocations", [&] { store.ayahLocations(); }},
    };
    for (const auto& [name, read] : reads) {
        try {
            read();
            ADD_FAILURE() << name << " must fail";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement) << name;
            // Comparing the start is enough, since the reads meet different tables first and the
            // message ends with the table's name.
            EXPECT_TRUE(error.message.startsWith(QStringLiteral("no such table"))) << name;
        }
    }
}

TEST_F(SQLiteMushafStoreTest, AnUnknownLineTypeFailsThePageRead) {
    const auto store = sampleStore();
    // Two near spellings and an empty text. The error repeats the stored type, so with the last
    // one its message ends after the colon.
    for (const QString& type : {QStringLiteral("Surah_Name"), QStringLiteral("surahName"), QString()}) {
        {
            // The connection lives only in this block, so it has finished and let go of the file
            // before the store reads.
            SQLiteConnection connection(path(), false);
            connection.run(
                QStringLiteral(
                    "UPDATE page_line SET line_type = ? WHERE page_number = 2 AND line_number = 1"),
                {type});
        }
        try {
            store->page(2);
            ADD_FAILURE() << "no partial page may come back";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error, SQLiteStoreError::statement(QStringLiteral("line_type tidak dikenal: ") + type));
        }
        // The damage is on page 2 only, and reading another page with the same store must go on
        // working.
        EXPECT_TRUE(store->page(1));
    }
}

TEST_F(SQLiteMushafStoreTest, ADamagedImportTimeReadsAsNoTime) {
    const auto store = sampleStore();
    struct Case {
        const char* stored;
        QDateTime expected;
    };
    // The values are seconds since 1970: a quarter of a second becomes 250 ms, and -86400 is one
    // day before. The other values do not fit a 64-bit count of milliseconds: 9.3e15 seconds are
    // 9.3e18 ms, while the limit is about 9.22e18. 9e999 is too large even for a double and
    // becomes infinite.
    const Case cases[] = {
        {"1700000000.25", QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, QTimeZone::utc())},
        {"-86400", QDateTime(QDate(1969, 12, 31), QTime(0, 0), QTimeZone::utc())},
        {"1e300", QDateTime()},
        {"-1e300", QDateTime()},
        {"9.3e15", QDateTime()},
        {"9e999", QDateTime()},
        {"-9e999", QDateTime()},
    };
    for (const Case& c : cases) {
        {
            SQLiteConnection connection(path(), false);
            // The value is put into the text of the statement, not bound, so that SQLite itself
            // reads the number as written.
            connection.run(
                QStringLiteral("UPDATE mushaf_source SET imported_at = %1").arg(QLatin1String(c.stored)));
        }
        const std::vector<MushafSourceRecord> sources = store->sources();
        // A damaged time must not cost the record: the sources still come back, and only their
        // time is missing.
        ASSERT_FALSE(sources.empty());
        for (const MushafSourceRecord& source : sources) {
            EXPECT_EQ(source.importedAt, c.expected) << c.stored;
            EXPECT_EQ(source.importedAt.isValid(), c.expected.isValid()) << c.stored;
        }
    }
}

TEST_F(SQLiteMushafStoreTest, SharedTextKeepsTheLayoutIndependentPart) {
    const auto store = sampleStore();
    const MushafDataset dataset = sampleMushafDataset();
    const MushafSharedText text = store->sharedText();

    EXPECT_EQ(text.surahs, dataset.surahs);
    EXPECT_EQ(text.ayahs, dataset.ayahs);
    ASSERT_EQ(text.words.size(), dataset.words.size());
    for (const MushafSharedText::Word& word : text.words) {
        // The sample lists its words by id from 1 without gaps, so word n stands at index n - 1.
        const MushafWord& original = dataset.words[word.id - 1];
        EXPECT_EQ(word, (MushafSharedText::Word{original.location, original.id, original.text}));
    }
    EXPECT_EQ(text.juz, dataset.juz);
    EXPECT_EQ(text.hizb, dataset.hizb);
    std::vector<QString> keys;
    for (const MushafSourceRecord& source : text.sources) {
        keys.push_back(source.key);
    }
    // The layout and glyph_codes records are not among the keys, as they belong to one edition and
    // not to the shared text. The keys come in alphabetical order.
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("ayah_metadata"), QStringLiteral("hizb_metadata"),
                                          QStringLiteral("juz_metadata"), QStringLiteral("surah_names"),
                                          QStringLiteral("uthmani")}));
}

TEST_F(SQLiteMushafStoreTest, WordIdsAndAyahLocationsCoverEveryRow) {
    const auto store = sampleStore();
    const QHash<QString, qint64> ids = store->wordIdsByLocation();
    // One entry for each of the 102 words, so no two share a location. The three lookups below
    // take the first word of each surah and the last word of all.
    EXPECT_EQ(ids.size(), 102);
    EXPECT_EQ(ids.value(QStringLiteral("1:1:1")), 1);
    EXPECT_EQ(ids.value(QStringLiteral("2:1:1")), 37);
    EXPECT_EQ(ids.value(QStringLiteral("2:7:13")), 102);

    const std::set<AyahLocation> locations = store->ayahLocations();
    EXPECT_EQ(locations.size(), 14u);
    // Locations are ordered by surah and then by ayah, so the first and the last of the set are
    // the ends of the data.
    EXPECT_EQ(*locations.begin(), (AyahLocation{1, 1}));
    EXPECT_EQ(*locations.rbegin(), (AyahLocation{2, 7}));
    EXPECT_TRUE(locations.contains({1, 7}));
    EXPECT_FALSE(locations.contains({1, 8}));
}

} // namespace
