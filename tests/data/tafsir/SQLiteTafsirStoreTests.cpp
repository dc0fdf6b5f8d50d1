/*
 * Exercises the store for tafsirs, similar ayahs, topics and themes on a SQLite file in a
 * temporary directory. Builder functions make records from an id, a test hands them to one of the
 * replace methods, and the read methods must return equal values in a defined order. Each
 * replacement takes a source record along and is expected to succeed or fail as a whole. Extra
 * connections to the same file inspect the stored form, plant values the store would not write, or
 * prepare a database that lacks tables.
 */
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/SQLiteTafsirStore.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The names derive from the id, so the expected catalog row can be rebuilt from the same
// arguments.
TafsirInfo info(const QString& id, bool isDefault, TafsirTextFormat format = TafsirTextFormat::plain) {
    return TafsirInfo{id, id + u" name"_qs, u"id"_qs, id + u" title"_qs, 7, format, isDefault};
}

// The md5 is what tells one import of a resource from the next. The time has 600 milliseconds,
// which must survive being stored.
TafsirSourceRecord tafsirSource(const QString& resource, const QString& md5 = u"m"_qs) {
    return {resource, resource + u".db"_qs, md5,
            QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 600), QTimeZone::utc())};
}

// Both ends lie in the same surah and belong to the passage.
TafsirPassage passage(const QString& tafsir, qint64 surah, qint64 first, qint64 last, const QString& text) {
    return {tafsir, {surah, first}, {surah, last}, text};
}

// Topic 2 alone has an Arabic name; the others carry an empty one, which must read back as no
// name. The two flags are opposites, so a mix-up of their columns would show.
AyahTopicRecord topicRecord(qint64 id, bool thematic, std::vector<AyahLocation> ayahs) {
    return {id,
            u"Topic %1"_qs.arg(id),
            id == 2 ? std::optional(u"عربي"_qs) : std::optional(u""_qs),
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            thematic,
            !thematic,
            u"src"_qs,
            u""_qs,
            std::move(ayahs)};
}

class SQLiteTafsirStoreTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(u"tafsir.sqlite"_qs); }
    // Keeps the order of the catalog, which is what its callers check.
    std::vector<QString> ids(SQLiteTafsirStore& store) {
        std::vector<QString> result;
        for (const TafsirInfo& tafsir : store.catalog()) {
            result.push_back(tafsir.id);
        }
        return result;
    }
    QTemporaryDir dir;
};

TEST_F(SQLiteTafsirStoreTest, ANewDatabaseHasEightTablesAndTheTopicIndexAndAnswersEmpty) {
    SQLiteTafsirStore store(path(), false);
    SQLiteConnection connection(path(), true);
    // SQLite also creates indexes of its own for primary keys and unique constraints; these have a
    // null sql, so the condition leaves only what the schema states.
    const auto names = connection.query(
        u"SELECT type || ' ' || name FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type, name"_qs, {},
        [](const SQLiteRow& row) { return row.string(0); });
    EXPECT_EQ(names, (std::vector<QString>{
                         u"index topic_ayah_by_ayah"_qs, u"table ayah_theme"_qs, u"table similar_ayah"_qs,
                         u"table tafsir_ayah"_qs, u"table tafsir_catalog"_qs, u"table tafsir_passage"_qs,
                         u"table tafsir_source"_qs, u"table topic"_qs, u"table topic_ayah"_qs}));
    EXPECT_TRUE(store.catalog().empty());
    EXPECT_FALSE(store.defaultTafsir());
    EXPECT_TRUE(store.sources().empty());
    // Counts cannot be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(store.similarAyahPairCount() + store.similarAyahSourceCount() + store.topicCount() +
                  store.themeCount() + store.topicAyahPairCount() + store.passageCount(u"x"_qs),
              0);
}

TEST_F(SQLiteTafsirStoreTest, TheDefaultSwitchesAndEachTafsirKeepsItsPlace) {
    SQLiteTafsirStore store(path(), false);
    store.replaceTafsir(info(u"a"_qs, true), {}, tafsirSource(u"a"_qs));
    store.replaceTafsir(info(u"b"_qs, true), {}, tafsirSource(u"b"_qs));
    // The default comes first. Storing b as default took that role from a, although a was stored
    // as default too.
    EXPECT_EQ(ids(store), (std::vector{u"b"_qs, u"a"_qs}));
    EXPECT_EQ(store.defaultTafsir(), info(u"b"_qs, true));
    store.replaceTafsir(info(u"c"_qs, false), {}, tafsirSource(u"c"_qs));
    store.replaceTafsir(info(u"a"_qs, false), {}, tafsirSource(u"a"_qs, u"m2"_qs));
    // Importing a again does not move it behind c: after the default, tafsirs keep the place of
    // their first import.
    EXPECT_EQ(ids(store), (std::vector{u"b"_qs, u"a"_qs, u"c"_qs}));
    EXPECT_EQ(store.catalog().at(1), info(u"a"_qs, false));
    EXPECT_EQ(store.sources(),
              (std::vector{tafsirSource(u"a"_qs, u"m2"_qs), tafsirSource(u"b"_qs), tafsirSource(u"c"_qs)}));

    // A format the store does not know is left out, and a default of that format is no default.
    SQLiteConnection(path(), false).run(u"UPDATE tafsir_catalog SET format = 'HTML' WHERE id = 'b'"_qs);
    EXPECT_EQ(ids(store), (std::vector{u"a"_qs, u"c"_qs}));
    // No other tafsir steps in as default when the marked one cannot be used.
    EXPECT_FALSE(store.defaultTafsir());
}

TEST_F(SQLiteTafsirStoreTest, APassageIsFoundFromAnyOfItsAyahs) {
    SQLiteTafsirStore store(path(), false);
    const std::vector<TafsirPassage> passages{passage(u"t"_qs, 2, 1, 1, u"one"_qs),
                                              passage(u"t"_qs, 2, 2, 5, u"group"_qs)};
    store.replaceTafsir(info(u"t"_qs, false), passages, tafsirSource(u"t"_qs));
    // Ayah 4 lies inside the group 2 to 5, so the whole passage is returned, with its own first
    // and last ayah.
    EXPECT_EQ(store.passage(u"t"_qs, 2, 4), passages[1]);
    EXPECT_EQ(store.passage(u"t"_qs, 2, 1), passages[0]);
    EXPECT_FALSE(store.passage(u"t"_qs, 2, 6));
    EXPECT_FALSE(store.passage(u"other"_qs, 2, 1));
    EXPECT_EQ(store.passageCount(u"t"_qs), 2);
    // The passages cover 1 and 4 ayahs, 5 together, while the passage count is 2.
    EXPECT_EQ(store.coveredAyahCount(u"t"_qs), 5);

    // Two passages over one ayah fail and keep the old ones.
    EXPECT_THROW(store.replaceTafsir(info(u"t"_qs, false),
                                     {passage(u"t"_qs, 2, 1, 3, u"x"_qs), passage(u"t"_qs, 2, 3, 4, u"y"_qs)},
                                     tafsirSource(u"t"_qs, u"new"_qs)),
                 SQLiteStoreError);
    // Ayah 3 belonged to both new passages, which made the replacement fail. The old group still
    // answers and the source keeps its old md5.
    EXPECT_EQ(store.passage(u"t"_qs, 2, 4), passages[1]);
    EXPECT_EQ(store.sources(), (std::vector{tafsirSource(u"t"_qs)}));
}

TEST_F(SQLiteTafsirStoreTest, SimilarAyahsAreRankedAndReadBackByScore) {
    SQLiteTafsirStore store(path(), false);
    const AyahLocation source1{2, 5};
    // The fifth value is the score. For 2:5 the scores are 10, 30 and 10, so the second row gets
    // rank 0 and the two equal ones follow in input order with ranks 1 and 2. The last row has 2:5
    // as its match, not its source, and so must not turn up for 2:5.
    const std::vector<SimilarAyah> rows{
        {source1, {3, 1}, 4, 50, 10, {{1, 3}, {5}}},
        {source1, {3, 2}, 4, 50, 30, {}},
        {source1, {3, 3}, 4, 50, 10, {{2}}},
        {{7, 1}, {2, 5}, 1, 10, 5, {{1}}},
    };
    store.replaceSimilarAyahs(rows, tafsirSource(u"similar-ayah"_qs));
    EXPECT_EQ(store.similarAyahs(2, 5), (std::vector{rows[1], rows[0], rows[2]}));
    // The sources are 2:5 and 7:1, so two are counted for four pairs.
    EXPECT_EQ(store.similarAyahSourceCount(), 2);
    EXPECT_EQ(store.similarAyahPairCount(), 4);
    SQLiteConnection connection(path(), false);
    EXPECT_EQ(connection.query(u"SELECT rank, match_words FROM similar_ayah WHERE surah = 2 ORDER BY rank"_qs,
                               {}, [](const SQLiteRow& row) { return row.string(1) + u'@' + row.string(0); }),
              (std::vector{u"[[1,3],[5]]@0"_qs, u"[]@1"_qs, u"[[2]]@2"_qs}));

    // In turn: no JSON, a fraction, a number where a list belongs, an object instead of the outer
    // list, and a number given as text. Each costs the row its match words but not the row itself,
    // whose score still reads 5.
    for (const QString& bad : {u"not json"_qs, u"[[1.5]]"_qs, u"[1]"_qs, u"{}"_qs, u"[[\"1\"]]"_qs}) {
        connection.run(u"UPDATE similar_ayah SET match_words = ? WHERE surah = 7"_qs, {bad});
        const std::vector<SimilarAyah> read = store.similarAyahs(7, 1);
        // Stops the test here if the row is missing, since read[0] would then be out of range.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_TRUE(read[0].matchWords.empty()) << bad.toStdString();
        EXPECT_EQ(read[0].score, 5);
    }
}

TEST_F(SQLiteTafsirStoreTest, TopicsAndThemesOfAnAyah) {
    SQLiteTafsirStore store(path(), false);
    const std::vector<AyahTopicRecord> topics{
        topicRecord(1, false, {{2, 5}}),
        topicRecord(2, true, {{2, 5}, {2, 6}, {3, 1}}),
        topicRecord(3, true, {{2, 5}}),
    };
    store.replaceTopics(topics, tafsirSource(u"ayah-topics"_qs));
    std::vector<qint64> order;
    for (const AyahTopic& topic : store.topicsContaining({2, 5})) {
        order.push_back(topic.id);
    }
    // The two thematic topics come before the other one, and topic 3 with one ayah before topic 2
    // with three.
    EXPECT_EQ(order, (std::vector<qint64>{3, 2, 1}));
    // The last value is the number of ayahs in the topic, here 2:5, 2:6 and 3:1.
    EXPECT_EQ(store.topic(2), (AyahTopic{2, u"Topic 2"_qs, u"عربي"_qs, true, false, 3}));
    EXPECT_EQ(store.topic(1)->arabicName, std::nullopt);
    EXPECT_EQ(store.topicAyahs(2), (std::vector<AyahLocation>{{2, 5}, {2, 6}, {3, 1}}));
    // One, three and one ayahs make 5 pairs, as 2:5 counts once for each topic.
    EXPECT_EQ(store.topicAyahPairCount(), 5);

    // A topic listing one ayah twice fails and the old topics stay.
    EXPECT_THROW(store.replaceTopics({topicRecord(9, true, {{1, 1}, {1, 1}})},
                                     tafsirSource(u"ayah-topics"_qs, u"x"_qs)),
                 SQLiteStoreError);
    EXPECT_EQ(store.topicCount(), 3);

    const std::vector<AyahThemeRange> themes{{u"wide"_qs, 2, 1, 10, u"k"_qs},
                                             {u"narrow"_qs, 2, 4, 6, u""_qs}};
    store.replaceThemes(themes, tafsirSource(u"ayah-themes"_qs));
    // Both ranges contain ayah 5; the one of 3 ayahs comes before the one of 10, though it was
    // passed second.
    EXPECT_EQ(store.themesContaining({2, 5}), (std::vector{themes[1], themes[0]}));
    EXPECT_EQ(store.themesContaining({2, 2}), (std::vector{themes[0]}));
    // Ayah 5 would fit both ranges by number, but they belong to surah 2.
    EXPECT_TRUE(store.themesContaining({3, 5}).empty());
    EXPECT_EQ(store.themeCount(), 2);
}

TEST_F(SQLiteTafsirStoreTest, AReadOnlyDatabaseWithoutTopicTablesAnswersEmpty) {
    {
        // Only the source table is made, and the connection closes before the store opens the
        // file. A read-only store cannot add the missing tables, so the topic and theme reads have
        // to manage without them.
        SQLiteConnection old(path(), false);
        old.execute(u"CREATE TABLE tafsir_source (resource TEXT PRIMARY KEY, file_name TEXT NOT NULL, "
                    "md5 TEXT NOT NULL, imported_at REAL NOT NULL)"_qs);
    }
    SQLiteTafsirStore store(path(), true);
    EXPECT_TRUE(store.topicsContaining({1, 1}).empty());
    EXPECT_TRUE(store.themesContaining({1, 1}).empty());
    EXPECT_TRUE(store.topicAyahs(1).empty());
    EXPECT_FALSE(store.topic(1));
    EXPECT_EQ(store.topicCount() + store.themeCount() + store.topicAyahPairCount(), 0);
    EXPECT_TRUE(store.sources().empty());
    // The tafsir tables are not checked: their absence is an error.
    EXPECT_THROW(store.catalog(), SQLiteStoreError);
}

} // namespace
