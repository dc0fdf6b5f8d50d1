/*
 * Checks the SQLite store for tajweed words and their tagged spans. Each test fills a database in
 * a temporary folder through replaceAll, which swaps the entire content together with its source
 * record and revision, and then reads it back through the store. Some tests open a second, raw
 * connection to the same file, to see columns the store does not return or to plant a row it would
 * not write.
 */
#include "data/storage/SQLiteConnection.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "support/TajweedFixtures.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::tajweedWord;

namespace {

using C = TajweedSourceClass;

// All stores and raw connections of a test use the one path, so they see the same database.
class SQLiteTajweedStoreTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(u"tajweed.sqlite"_qs); }

    // The minute changes both the 32-character string and the time, so records made with different
    // minutes never compare equal. The 500 milliseconds show that fractions of a second survive
    // storage.
    static TajweedSourceRecord record(int minute) {
        return {u"qpc-hafs-tajweed.json"_qs, QString(32, QChar(u'a' + minute)),
                QDateTime(QDate(2025, 3, 1), QTime(9, minute, 0, 500), QTimeZone::utc())};
    }

    // Words 10..12 of 1:1 stored out of position order by id; word 20 of 1:2 with nested spans; 30 untagged.
    static TajweedDataset dataset() {
        // Five spans on three tagged words: one on word 10, one on 12 and three on 20. The counts
        // in the tests follow from this.
        return TajweedDataset{{
            tajweedWord(10, 1, 1, 3, u"c"_qs, {{0, 1, C::maddaPermissible}}),
            tajweedWord(11, 1, 1, 1, u"a"_qs),
            tajweedWord(12, 1, 1, 2, u"bb"_qs, {{0, 2, C::laamShamsiyah}}),
            tajweedWord(20, 1, 2, 1, u"xyz"_qs,
                        {{0, 3, C::ghunnah}, {0, 1, C::maddaNormal}, {2, 3, C::hamWasl}}),
            tajweedWord(30, 2, 1, 1, u"q"_qs),
        }};
    }

    QTemporaryDir dir;
};

TEST_F(SQLiteTajweedStoreTest, ANewStoreIsEmpty) {
    SQLiteTajweedStore store(path(), false);
    EXPECT_EQ(store.source(), std::nullopt);
    EXPECT_EQ(store.importRevision(), 0);
    EXPECT_EQ(store.wordCount(), 0);
    EXPECT_TRUE(store.words({1, 100}).empty());
}

TEST_F(SQLiteTajweedStoreTest, ReplaceAllWritesWordsSpansSourceAndRevision) {
    SQLiteTajweedStore store(path(), false);
    // An older import with a word at 9:9:1 that the next call must remove completely, including
    // its span.
    store.replaceAll(TajweedDataset{{tajweedWord(1, 9, 9, 1, u"old"_qs, {{0, 1, C::slnt}})}}, record(1), 1);
    store.replaceAll(dataset(), record(2), 2);

    EXPECT_EQ(store.source(), record(2));
    EXPECT_EQ(store.importRevision(), 2);
    EXPECT_EQ(store.wordCount(), 5);
    EXPECT_EQ(store.taggedWordCount(), 3);
    EXPECT_EQ(store.spanCount(), 5);
    EXPECT_EQ(store.word(1), std::nullopt);
    EXPECT_EQ(store.word(20), dataset().words[3]);
    // Position 2 of 1:1 belongs to word 12, which stands at index 2 of the dataset.
    EXPECT_EQ(store.word(u"1:1:2"_qs), dataset().words[2]);
    EXPECT_EQ(store.word(u"9:9:1"_qs), std::nullopt);

    // Span ids, rule codes and groups are read directly from the table.
    SQLiteConnection raw(path(), true);
    auto rows = raw.query(u"SELECT id, source_class, rule_code, group_id FROM tajweed_span ORDER BY id"_qs,
                          {}, [](const SQLiteRow& row) {
                              return std::tuple(row.int64(0), row.string(1), row.isNull(2), row.string(3));
                          });
    ASSERT_EQ(rows.size(), 5u);
    // Ids follow the order of the dataset. Word 11 has no span, so id 2 belongs to word 12. The
    // first class is stored with a null rule code but still has a group.
    EXPECT_EQ(rows[0], std::tuple(qint64(1), u"madda_permissible"_qs, true, u"mad"_qs));
    EXPECT_EQ(rows[1], std::tuple(qint64(2), u"laam_shamsiyah"_qs, false, u"alif-lam"_qs));
}

TEST_F(SQLiteTajweedStoreTest, ReadersKeepTheirOrders) {
    SQLiteTajweedStore store(path(), false);
    store.replaceAll(dataset(), record(0), 2);

    std::vector<qint64> ids;
    // Reading by surah and ayah sorts by position, where word 10 comes last with position 3.
    for (const TajweedWord& word : store.words(1, 1)) {
        ids.push_back(word.wordId);
    }
    EXPECT_EQ(ids, (std::vector<qint64>{11, 12, 10})); // by position
    EXPECT_TRUE(store.words(7, 7).empty());

    ids.clear();
    // Reading by id range includes both ends, as {30, 30} below shows, and ids without a word are
    // simply missing.
    for (const TajweedWord& word : store.words({11, 25})) {
        ids.push_back(word.wordId);
    }
    EXPECT_EQ(ids, (std::vector<qint64>{11, 12, 20})); // by id, gaps skipped
    EXPECT_EQ(store.words({30, 30}).size(), 1u);
    EXPECT_TRUE(store.words({21, 29}).empty());
}

TEST_F(SQLiteTajweedStoreTest, UnknownClassesAreLeftOutOfWordsButCounted) {
    SQLiteTajweedStore store(path(), false);
    store.replaceAll(dataset(), record(0), 2);
    {
        // Its own scope closes this connection before the store reads again.
        SQLiteConnection raw(path(), false);
        // The class name matches no known class, and word 30 had no span before.
        raw.run(u"INSERT INTO tajweed_span (word_id, location, char_start, char_end, source_class, group_id) "
                "VALUES (30, '2:1:1', 0, 1, 'izhar_halqi', 'izhar')"_qs);
    }
    EXPECT_TRUE(store.word(30)->spans.empty());
    // The counts come from the table: 5 + 1 spans, and 3 + 1 tagged words because word 30 now
    // counts as tagged, although reading it shows no span.
    EXPECT_EQ(store.spanCount(), 6);
    EXPECT_EQ(store.taggedWordCount(), 4);
    EXPECT_EQ(store.spanCountsByClass(), (std::map<QString, qint64>{{u"ghunnah"_qs, 1},
                                                                    {u"ham_wasl"_qs, 1},
                                                                    {u"izhar_halqi"_qs, 1},
                                                                    {u"laam_shamsiyah"_qs, 1},
                                                                    {u"madda_normal"_qs, 1},
                                                                    {u"madda_permissible"_qs, 1}}));
}

TEST_F(SQLiteTajweedStoreTest, SpanIdsRestartAndRevisionIsClamped) {
    SQLiteTajweedStore store(path(), false);
    store.replaceAll(dataset(), record(0), 2);
    // 2 to the power of 40 does not fit in 32 bits. It is held at the largest 32-bit value, and
    // its negative at the smallest, instead of being cut to its low bits.
    store.replaceAll(dataset(), record(0), qint64(1) << 40);
    EXPECT_EQ(store.importRevision(), 2147483647);
    store.replaceAll(dataset(), record(0), -(qint64(1) << 40));
    EXPECT_EQ(store.importRevision(), -2147483648LL);

    SQLiteConnection raw(path(), true);
    // This is the third import of five spans. If numbering went on, the lowest id would be 11.
    auto first = raw.query(u"SELECT MIN(id) FROM tajweed_span"_qs, {},
                           [](const SQLiteRow& row) { return row.int64(0); });
    EXPECT_EQ(first, std::vector<qint64>{1});
}

TEST_F(SQLiteTajweedStoreTest, AFailingInsertKeepsEverything) {
    SQLiteTajweedStore store(path(), false);
    store.replaceAll(dataset(), record(3), 2);

    TajweedDataset duplicate = dataset();
    // The id 40 is free, so only the repeated location makes the insert fail, after the other
    // words have gone in.
    duplicate.words.push_back(tajweedWord(40, 1, 1, 3, u"dup"_qs)); // location "1:1:3" is taken
    EXPECT_THROW(store.replaceAll(duplicate, record(4), 5), SQLiteStoreError);

    // The old content is still complete, so clearing, inserting and updating the source happen as
    // one unit that is undone on failure.
    EXPECT_EQ(store.source(), record(3));
    EXPECT_EQ(store.importRevision(), 2);
    EXPECT_EQ(store.wordCount(), 5);
    EXPECT_EQ(store.spanCount(), 5);
    EXPECT_EQ(store.word(20), dataset().words[3]);
}

TEST_F(SQLiteTajweedStoreTest, ReadOnlyStoreReadsAndRefusesWrites) {
    {
        // A writer has to create the database first, because a read-only store cannot. The last
        // check shows this with a missing file, which throws on opening.
        SQLiteTajweedStore writer(path(), false);
        writer.replaceAll(dataset(), record(0), 2);
    }
    SQLiteTajweedStore reader(path(), true);
    EXPECT_EQ(reader.wordCount(), 5);
    EXPECT_THROW(reader.replaceAll(dataset(), record(1), 2), SQLiteStoreError);
    EXPECT_EQ(reader.source(), record(0));
    EXPECT_THROW(SQLiteTajweedStore(dir.filePath(u"missing.sqlite"_qs), true), SQLiteStoreError);
}

} // namespace
