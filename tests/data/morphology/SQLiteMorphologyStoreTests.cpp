/*
 * Exercises the SQLite morphology store on a small hand-made dataset of seven words whose ids,
 * ties and missing links are chosen to reach the edge cases. Each test opens a database file of
 * its own in a temporary folder, fills it through replaceAll() and reads it back through the
 * store. Where the schema, the query plans or odd values matter, a plain SQLiteConnection works on
 * the same file beside the store. The later tests cover a replace that fails halfway and a
 * database that has no tables.
 */
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/storage/SQLiteConnection.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The location text is built from the same numbers as the fields, so morphologyWord(5, 2, 1) is
// word 5 at "1:2:1"; the surah is 1 throughout.
MorphologyWordRef morphologyWord(qint64 id, qint64 ayah, qint64 position) {
    return MorphologyWordRef{id, 1, ayah, position, u"1:%1:%2"_qs.arg(ayah).arg(position)};
}

class SQLiteMorphologyStoreTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(u"morphology.sqlite"_qs); }

    static const MorphologyRoot& kataba() {
        static const MorphologyRoot root{1, u"ك ت ب"_qs, u"k t b"_qs, 4, 2};
        return root;
    }
    // This lemma lacks its second count and the next one has it, so both an absent and a present
    // value go through the database.
    static const MorphologyLemma& kitab() {
        static const MorphologyLemma lemma{10, u"كِتَاب"_qs, u"كتاب"_qs, 2, std::nullopt};
        return lemma;
    }
    static const MorphologyLemma& kataba_() {
        static const MorphologyLemma lemma{11, u"كَتَبَ"_qs, u"كتب"_qs, 2, 1};
        return lemma;
    }
    static const MorphologyStem& stem() {
        static const MorphologyStem stem{20, u"كِتَاب"_qs, u"كتاب"_qs, 2, 1};
        return stem;
    }

    // Root 1 has four words: lemma 10 on words 2 and 4, lemma 11 on words 1 and 5 (a tie that word 1
    // decides). Word 6 has no root; word 7 names a root and a lemma that do not exist.
    static MorphologyDataset dataset() {
        MorphologyDataset data;
        data.roots = {kataba(), {2, u"ع ل م"_qs, u"E l m"_qs, std::nullopt, std::nullopt}};
        data.lemmas = {kitab(), kataba_(), {12, u"عِلْم"_qs, u"علم"_qs, 1, 1}};
        data.stems = {stem()};
        data.words = {
            {morphologyWord(1, 1, 1), 1, 11, 20},
            {morphologyWord(2, 1, 2), 1, 10, std::nullopt},
            {morphologyWord(3, 1, 3), 2, 12, std::nullopt},
            {morphologyWord(4, 1, 4), 1, 10, 20},
            {morphologyWord(5, 2, 1), 1, 11, std::nullopt},
            {morphologyWord(6, 2, 2), std::nullopt, std::nullopt, 20},
            {morphologyWord(7, 2, 3), 99, 77, std::nullopt},
        };
        return data;
    }

    // The minute goes into both the time and the checksum text, so records(1) and records(2)
    // differ in every row and a partly replaced source table would be noticed. The 250 ms check
    // that times keep their fraction of a second.
    static std::vector<MorphologySourceRecord> records(int minute) {
        std::vector<MorphologySourceRecord> result;
        const QDateTime time(QDate(2024, 5, 1), QTime(10, minute, 0, 250), QTimeZone::utc());
        for (const MorphologyKind kind : allMorphologyKinds) {
            result.push_back({kind, toRawValue(kind) + u".db"_qs, QString(32, QChar(u'0' + minute)), time});
        }
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(SQLiteMorphologyStoreTest, AWritableStoreCreatesTheTablesAndThreePartialIndexesThatTheWordQueriesUse) {
    SQLiteMorphologyStore store(path(), false);
    store.replaceAll(dataset(), records(1));

    SQLiteConnection connection(path(), true);
    // SQLite stores no SQL text for the indexes it makes itself for UNIQUE constraints, so the
    // filter on sql leaves only those that were created by a statement.
    const auto names = connection.query(
        u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"_qs, {},
        [](const SQLiteRow& row) { return std::pair(row.string(0), row.string(1)); });
    ASSERT_EQ(names.size(), 3u);
    for (const auto& [name, column] : {std::pair(u"word_morphology_by_lemma"_qs, u"lemma_id"_qs),
                                       std::pair(u"word_morphology_by_root"_qs, u"root_id"_qs),
                                       std::pair(u"word_morphology_by_stem"_qs, u"stem_id"_qs)}) {
        const auto found =
            std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == name; });
        ASSERT_NE(found, names.end()) << name.toStdString();
        // With word_id as the second column, the rows of one root, lemma or stem lie in the index
        // in word order already.
        EXPECT_TRUE(found->second.contains(u"("_qs + column + u", word_id)"_qs))
            << found->second.toStdString();
        // The index is partial: words without a link take no room in it, and a query with "column
        // = ?" can still use it, since equality rules out NULL.
        EXPECT_TRUE(found->second.contains(u"WHERE "_qs + column + u" IS NOT NULL"_qs))
            << found->second.toStdString();
    }
    const auto tables =
        connection.query(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_qs, {},
                         [](const SQLiteRow& row) { return row.string(0); });
    EXPECT_EQ(tables, (std::vector<QString>{u"morph_lemma"_qs, u"morph_root"_qs, u"morph_stem"_qs,
                                            u"morphology_source"_qs, u"word_morphology"_qs}));

    // Joins the lines of SQLite's query plan into one text. Column 3 of EXPLAIN QUERY PLAN holds
    // the readable detail, such as which index a step uses.
    const auto plan = [&](const QString& sql) {
        QString details;
        for (const QString& detail : connection.query(u"EXPLAIN QUERY PLAN "_qs + sql, {qint64(1), qint64(5)},
                                                      [](const SQLiteRow& row) { return row.string(3); })) {
            details += detail + u'\n';
        }
        return details;
    };
    const QString words = plan(u"SELECT w.word_id, w.location, w.surah, w.ayah, w.position FROM "
                               "word_morphology w WHERE w.root_id = ? ORDER BY w.word_id"_qs);
    EXPECT_TRUE(words.contains(u"USING INDEX word_morphology_by_root"_qs)) << words.toStdString();
    // A temporary B-tree in the plan would mean that SQLite sorts the rows itself; the index has
    // to deliver them in order.
    EXPECT_FALSE(words.contains(u"TEMP B-TREE"_qs)) << words.toStdString();
    const QString top = plan(u"SELECT l.id, l.text, l.text_clean, l.words_count, l.uniq_words_count "
                             "FROM word_morphology w JOIN morph_lemma l ON l.id = w.lemma_id "
                             "WHERE w.root_id = ? GROUP BY l.id "
                             "ORDER BY COUNT(*) DESC, MIN(w.word_id) ASC LIMIT ?"_qs);
    EXPECT_TRUE(top.contains(u"INDEX word_morphology_by_root"_qs)) << top.toStdString();
}

TEST_F(SQLiteMorphologyStoreTest, ReadsBackWhatReplaceAllWrote) {
    SQLiteMorphologyStore store(path(), false);
    store.replaceAll(dataset(), records(1));

    // The second root has no counts, so this comparison also covers absent values, and it shows
    // that roots come back by ascending id.
    EXPECT_EQ(store.allRoots(), dataset().roots);
    EXPECT_EQ(store.root(1), kataba());
    EXPECT_FALSE(store.root(3));
    EXPECT_EQ(store.lemma(10), kitab());
    EXPECT_EQ(store.stem(20), stem());
    EXPECT_FALSE(store.stem(21));
    // Kinds in text order: lemma, root, stem; times to the millisecond.
    const std::vector<MorphologySourceRecord> written = records(1);
    // The records were written as root, lemma, stem, so the indexes 1, 0, 2 spell out the order of
    // the kind names.
    EXPECT_EQ(store.sources(), (std::vector{written[1], written[0], written[2]}));

    EXPECT_EQ(store.wordsWithRoot(1), (std::vector{morphologyWord(1, 1, 1), morphologyWord(2, 1, 2),
                                                   morphologyWord(4, 1, 4), morphologyWord(5, 2, 1)}));
    EXPECT_EQ(store.wordsWithLemma(10), (std::vector{morphologyWord(2, 1, 2), morphologyWord(4, 1, 4)}));
    // Word 6 has a stem but no root and no lemma, and is listed all the same: each link stands
    // alone.
    EXPECT_EQ(store.wordsWithStem(20),
              (std::vector{morphologyWord(1, 1, 1), morphologyWord(4, 1, 4), morphologyWord(6, 2, 2)}));
    // A root id without its root row still lists its word.
    EXPECT_EQ(store.wordsWithRoot(99), (std::vector{morphologyWord(7, 2, 3)}));
    EXPECT_TRUE(store.wordsWithRoot(42).empty());

    const WordMorphology first{1, u"1:1:1"_qs, kataba(), kataba_(), stem()};
    EXPECT_EQ(store.morphologyOfWordLocation(u"1:1:1"_qs), first);
    EXPECT_EQ(store.morphologyOfWordId(1), first);
    // Ids that name no row leave those parts absent.
    const WordMorphology dangling{7, u"1:2:3"_qs, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(store.morphologyOfWordLocation(u"1:2:3"_qs), dangling);
    EXPECT_FALSE(store.morphologyOfWordLocation(u"1:9:9"_qs));
    EXPECT_FALSE(store.morphologyOfWordId(8));

    EXPECT_EQ(store.count(MorphologyKind::root), 2);
    EXPECT_EQ(store.count(MorphologyKind::lemma), 3);
    EXPECT_EQ(store.count(MorphologyKind::stem), 1);
    // Links are counted by the id in the word row, whether or not that id has a row of its own:
    // words 1 to 5 and word 7 make six, although root 99 does not exist.
    EXPECT_EQ(store.linkedWordCount(MorphologyKind::root), 6);
    EXPECT_EQ(store.linkedWordCount(MorphologyKind::lemma), 6);
    EXPECT_EQ(store.linkedWordCount(MorphologyKind::stem), 3);
}

TEST_F(SQLiteMorphologyStoreTest, TopLemmasRankByWordCountThenByFirstWord) {
    SQLiteMorphologyStore store(path(), false);
    store.replaceAll(dataset(), records(1));
    // Both lemmas have two words under root 1. Lemma 11 starts at word 1 and lemma 10 at word 2,
    // so lemma 11 comes first.
    EXPECT_EQ(store.topLemmas(1, 5), (std::vector{kataba_(), kitab()}));
    EXPECT_EQ(store.topLemmas(1, 1), (std::vector{kataba_()}));
    // Lemma 77 of root 99 has no row and takes no part.
    EXPECT_TRUE(store.topLemmas(99, 5).empty());

    // One more word for lemma 10 outranks the earlier lemma.
    MorphologyDataset more = dataset();
    // Lemma 10 now has words 2, 4 and 8 against two for lemma 11, so the count decides before the
    // first word is looked at.
    more.words.push_back({morphologyWord(8, 2, 4), 1, 10, std::nullopt});
    store.replaceAll(more, records(1));
    EXPECT_EQ(store.topLemmas(1, 5), (std::vector{kitab(), kataba_()}));
}

TEST_F(SQLiteMorphologyStoreTest, SharingReadsIncludeTheWordItselfAndAreEmptyWithoutARootOrLemma) {
    SQLiteMorphologyStore store(path(), false);
    store.replaceAll(dataset(), records(1));
    // The word asked about, word 2, is part of its own result.
    EXPECT_EQ(store.wordsSharingRootWithWordLocation(u"1:1:2"_qs), store.wordsWithRoot(1));
    EXPECT_EQ(store.wordsSharingLemmaWithWordLocation(u"1:1:4"_qs),
              (std::vector{morphologyWord(2, 1, 2), morphologyWord(4, 1, 4)}));
    // Word 6 exists but has neither root nor lemma; the answer is an empty list, the same as for a
    // location that is unknown.
    EXPECT_TRUE(store.wordsSharingRootWithWordLocation(u"1:2:2"_qs).empty());
    EXPECT_TRUE(store.wordsSharingLemmaWithWordLocation(u"1:2:2"_qs).empty());
    // A root id without its root row counts as no root.
    EXPECT_TRUE(store.wordsSharingRootWithWordLocation(u"1:2:3"_qs).empty());
    EXPECT_TRUE(store.wordsSharingRootWithWordLocation(u"9:9:9"_qs).empty());
}

TEST_F(SQLiteMorphologyStoreTest, AFailingReplaceKeepsThePreviousContentAndSources) {
    SQLiteMorphologyStore store(path(), false);
    store.replaceAll(dataset(), records(1));

    // The extra root 5 is valid and new, so it would show up in allRoots() if the part written
    // before the failure were kept.
    MorphologyDataset repeated = dataset();
    repeated.roots.push_back({5, u"ق و ل"_qs, u"q w l"_qs, std::nullopt, std::nullopt});
    // Word id 9 is free but its location is that of word 1, so the insert fails on the location
    // and not on the id.
    repeated.words.push_back({MorphologyWordRef{9, 1, 1, 1, u"1:1:1"_qs}, 5, std::nullopt, std::nullopt});
    try {
        store.replaceAll(repeated, records(2));
        ADD_FAILURE() << "a repeated location must fail";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement);
        EXPECT_TRUE(error.message.contains(u"UNIQUE constraint failed: word_morphology.location"_qs))
            << error.message.toStdString();
    }
    // All of it has to be the first dataset again: roots, links and sources are replaced in one
    // step or not at all.
    EXPECT_EQ(store.allRoots(), dataset().roots);
    EXPECT_EQ(store.linkedWordCount(MorphologyKind::root), 6);
    const std::vector<MorphologySourceRecord> written = records(1);
    EXPECT_EQ(store.sources(), (std::vector{written[1], written[0], written[2]}));
}

TEST_F(SQLiteMorphologyStoreTest, ReadsToleratesOddContent) {
    {
        // Opening a writable store makes the empty tables, and empty tables answer with zero
        // counts and empty lists. The scope closes this store before the raw rows are written.
        SQLiteMorphologyStore store(path(), false);
        EXPECT_EQ(store.count(MorphologyKind::root), 0);
        EXPECT_EQ(store.count(MorphologyKind::stem), 0);
        EXPECT_EQ(store.linkedWordCount(MorphologyKind::lemma), 0);
        EXPECT_TRUE(store.sources().empty());
        EXPECT_TRUE(store.allRoots().empty());
    }
    SQLiteConnection connection(path(), false);
    // These rows go past replaceAll(): an unknown kind, a time with a fraction, and counts given
    // as text, as a word and as a broken number.
    connection.execute(u"INSERT INTO morphology_source VALUES ('roots', 'a.db', 'x', 1);"
                       "INSERT INTO morphology_source VALUES ('stem', 'word-stem.db', 'y', 1.5);"
                       "INSERT INTO morph_root VALUES (4, 'r', 'k', '12', 'many');"
                       "INSERT INTO morph_lemma VALUES (5, 'a', 'b', 2.5, '-3');"_qs);
    SQLiteMorphologyStore store(path(), true);
    // The row of kind 'roots' is passed over instead of failing the read. The time is held in
    // seconds, so 1.5 becomes 1500 ms.
    EXPECT_EQ(store.sources(), (std::vector<MorphologySourceRecord>{
                                   {MorphologyKind::stem, u"word-stem.db"_qs, u"y"_qs,
                                    QDateTime::fromMSecsSinceEpoch(1500, QTimeZone::utc())}}));
    // A count that is text for a whole number is read as that number, '12' as 12, while 'many' is
    // read as absent.
    EXPECT_EQ(store.root(4), (MorphologyRoot{4, u"r"_qs, u"k"_qs, 12, std::nullopt}));
    // 2.5 is not cut to 2 but counts as absent, and '-3' keeps its sign.
    EXPECT_EQ(store.lemma(5), (MorphologyLemma{5, u"a"_qs, u"b"_qs, std::nullopt, -3}));
}

// A read-only connection cannot create a database, so a writable one makes the file first and
// leaves it without tables.
TEST_F(SQLiteMorphologyStoreTest, AReadOnlyStoreWithoutTablesFailsAtItsFirstQueryNotAtOpen) {
    { SQLiteConnection create(path(), false); }
    SQLiteMorphologyStore store(path(), true);
    // A limit of zero or less answers without touching the database.
    EXPECT_TRUE(store.topLemmas(1, 0).empty());
    EXPECT_TRUE(store.topLemmas(1, -3).empty());
    try {
        store.allRoots();
        ADD_FAILURE() << "a store without tables must fail";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error, SQLiteStoreError::statement(u"no such table: morph_root"_qs));
    }
    // With a positive limit the query does run, so the same store that answered a limit of 0 now
    // throws.
    EXPECT_THROW(store.topLemmas(1, 1), SQLiteStoreError);
}

} // namespace
