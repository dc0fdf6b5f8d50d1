/*
 * Runs the recitation store against a real database file in a temporary folder. What is written
 * must read back equal, a replace must swap one reciter's rows as a whole, and a failed replace
 * must leave the earlier rows in place. Builder functions make datasets with predictable numbers,
 * and some tests go around the store with a plain SQLiteConnection to count rows or to insert
 * unusual ones.
 */
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/SQLiteConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const QString kReciter = QStringLiteral("qari-b-murattal");
const QString kOther = QStringLiteral("qari-a-murattal");

// Both addresses start out the same, so a test that needs a corrected entry has to change audioURL
// itself. The folder tells apart the audio of two reciters for the same surah.
RecitationSurahAudio surahAudio(qint64 surah, const QString& folder = QStringLiteral("b")) {
    const QUrl url(QStringLiteral("https://audio.example/%1/%2.mp3").arg(folder).arg(surah));
    return RecitationSurahAudio{surah, url, url, 60 + surah};
}

// Sequences count from 0 and positions from 1. In dataset(1, 2, 2) the last word of ayah 2 has
// sequence 1, position 2, word number 100 + 20 + 1 = 121, and runs from 2200 to 2350. The ayah's
// last number is 901 although its end is 900 after its start, so a store that recomputed it from
// the two times would not read back equal.
RecitationDataset dataset(qint64 surah, qint64 ayahs, qint64 wordsPerAyah) {
    RecitationDataset data;
    data.surahs = {surahAudio(surah)};
    for (qint64 ayah = 1; ayah <= ayahs; ++ayah) {
        AyahTiming timing{AyahLocation{surah, ayah}, ayah * 1000, ayah * 1000 + 900, 901, {}};
        for (qint64 word = 0; word < wordsPerAyah; ++word) {
            timing.segments.push_back(WordSegment{word, word + 1, surah * 100 + ayah * 10 + word,
                                                  ayah * 1000 + word * 200, ayah * 1000 + word * 200 + 150});
        }
        data.ayahs.push_back(timing);
    }
    return data;
}

// The time ends in 123 milliseconds, so a store that kept whole seconds would not read back an
// equal record. The digest argument marks which import a record came from.
RecitationSourceRecord recitationSource(const QString& reciter, const QString& digest) {
    return RecitationSourceRecord{reciter,
                                  digest,
                                  digest + QStringLiteral("s"),
                                  QStringLiteral("archive"),
                                  QStringLiteral("a -> b"),
                                  QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, QTimeZone::utc())};
}

// Reads through its own read-only connection, so it sees what has been committed to the file.
// front() needs a row, which a plain count(*) query returns even when nothing matches.
qint64 count(const QString& path, const QString& sql) {
    SQLiteConnection db(path, true);
    return db.query(sql, {}, [](const SQLiteRow& row) { return row.int64(0); }).front();
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder, and path()
// names a file that does not exist until something creates it.
class SQLiteRecitationStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("recitation.sqlite")); }
    QTemporaryDir dir;
};

TEST_F(SQLiteRecitationStoreTest, AWritableOpenCreatesTheTablesAndKeepsRows) {
    {
        // The inner scope closes this store, so the checks below depend on what reached the file
        // and not on an open store.
        SQLiteRecitationStore store(path(), false);
        store.replace(kReciter, dataset(1, 2, 2), recitationSource(kReciter, QStringLiteral("d1")));
    }
    EXPECT_EQ(
        count(path(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                     "('recitation_source', 'reciter_surah', 'ayah_timing', "
                                     "'word_timing')")),
        4);
    // sqlite_master keeps the CREATE text of each table. The pattern has no wildcard after WITHOUT
    // ROWID, so those words must end the text.
    EXPECT_EQ(count(path(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND sql "
                                           "LIKE '%WITHOUT ROWID'")),
              3);
    SQLiteRecitationStore reopened(path(), false);
    EXPECT_EQ(reopened.source(kReciter), recitationSource(kReciter, QStringLiteral("d1")));
    EXPECT_EQ(reopened.timeline(kReciter, 1).ayahs(), dataset(1, 2, 2).ayahs);
}

TEST_F(SQLiteRecitationStoreTest, ReadOnlyOpenOfAMissingFileFailsAndCreatesNothing) {
    EXPECT_THROW(SQLiteRecitationStore(path(), true), SQLiteStoreError);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SQLiteRecitationStoreTest, ReplaceSwapsOneReciterAndReadsBackEverything) {
    SQLiteRecitationStore store(path(), false);
    // A reciter that was never imported reads as empty or nullopt; it is not an error.
    EXPECT_TRUE(store.importedReciterIDs().empty());
    EXPECT_EQ(store.source(kReciter), std::nullopt);
    EXPECT_TRUE(store.surahAudio(kReciter).empty());
    EXPECT_TRUE(store.timeline(kReciter, 1).isEmpty());

    RecitationDataset other = dataset(2, 1, 1);
    // Surah 3 is given before surah 2 on purpose: the read at the end of the test must return them
    // as 2, 3.
    other.surahs = {surahAudio(3, QStringLiteral("a")), surahAudio(2, QStringLiteral("a"))};
    store.replace(kOther, other, recitationSource(kOther, QStringLiteral("o")));
    store.replace(kReciter, dataset(1, 3, 3), recitationSource(kReciter, QStringLiteral("first")));

    RecitationDataset second = dataset(1, 2, 1);
    // Now the two addresses of this entry differ, which is what makes wasCorrected() true further
    // down.
    second.surahs.front().audioURL = QUrl(QStringLiteral("https://audio.example/fixed/1.mp3"));
    // The record's own identifier is not what is written; the argument is.
    RecitationSourceRecord secondSource =
        recitationSource(QStringLiteral("ignored"), QStringLiteral("second"));
    store.replace(kReciter, second, secondSource);

    secondSource.reciterID = kReciter;
    EXPECT_EQ(store.source(kReciter), secondSource);
    EXPECT_EQ(store.importedReciterIDs(), (std::vector<QString>{kOther, kReciter}));
    EXPECT_EQ(store.surahAudio(kReciter), second.surahs);
    EXPECT_TRUE(store.surahAudio(kReciter).front().wasCorrected());
    EXPECT_EQ(store.timeline(kReciter, 1), RecitationTimeline(1, second.ayahs));
    // The first import wrote 3 ayahs of 3 words, 9 rows; the second has 2 ayahs of 1 word. Exactly
    // 2 rows means the old ones were deleted and not just overwritten.
    EXPECT_EQ(
        count(path(), QStringLiteral("SELECT count(*) FROM word_timing WHERE reciter = 'qari-b-murattal'")),
        2);
    EXPECT_EQ(count(path(), QStringLiteral("SELECT count(*) FROM recitation_source")), 2);

    // The other reciter is untouched, its surahs in surah order.
    EXPECT_EQ(store.surahAudio(kOther),
              (std::vector<RecitationSurahAudio>{surahAudio(2, QStringLiteral("a")),
                                                 surahAudio(3, QStringLiteral("a"))}));
    EXPECT_EQ(store.timeline(kOther, 2).ayahs(), other.ayahs);
}

TEST_F(SQLiteRecitationStoreTest, AFailingReplaceKeepsTheEarlierData) {
    SQLiteRecitationStore store(path(), false);
    const RecitationDataset first = dataset(1, 2, 2);
    store.replace(kReciter, first, recitationSource(kReciter, QStringLiteral("first")));

    struct Case {
        const char* name;
        RecitationDataset data;
    };
    RecitationDataset repeatedSequence = dataset(1, 3, 2);
    // The last word of the last ayah now repeats sequence 0. The two datasets after it repeat ayah
    // 1 and surah 1, so each of the three kinds of row gets a duplicate key.
    repeatedSequence.ayahs.back().segments.back().sequence = 0;
    RecitationDataset repeatedAyah = dataset(1, 3, 0);
    repeatedAyah.ayahs.push_back(repeatedAyah.ayahs.front());
    RecitationDataset repeatedSurah = dataset(1, 3, 0);
    repeatedSurah.surahs.push_back(surahAudio(1));
    const Case cases[] = {{"sequence", repeatedSequence}, {"ayah", repeatedAyah}, {"surah", repeatedSurah}};
    for (const Case& c : cases) {
        // Written out instead of EXPECT_THROW so that the kind and message of the error can be
        // checked. ADD_FAILURE marks a missing error without ending the loop, so the remaining
        // cases still run.
        try {
            store.replace(kReciter, c.data, recitationSource(kReciter, QStringLiteral("second")));
            ADD_FAILURE() << c.name;
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement) << c.name;
            EXPECT_FALSE(error.message.isEmpty()) << c.name;
        }
        EXPECT_EQ(store.source(kReciter), recitationSource(kReciter, QStringLiteral("first"))) << c.name;
        EXPECT_EQ(store.timeline(kReciter, 1).ayahs(), first.ayahs) << c.name;
        EXPECT_EQ(store.surahAudio(kReciter), first.surahs) << c.name;
    }
    // The store still writes after a rollback.
    store.replace(kReciter, dataset(1, 1, 1), recitationSource(kReciter, QStringLiteral("third")));
    EXPECT_EQ(store.source(kReciter)->surahFileMD5, QStringLiteral("third"));
}

TEST_F(SQLiteRecitationStoreTest, ReadsToleratePartialAndOddRows) {
    { SQLiteRecitationStore create(path(), false); }
    {
        SQLiteConnection db(path(), false);
        // These rows bypass the store's own writing: surahs out of order, an address that is no
        // URL, an ayah without words, and a word for ayah 9, which has no ayah_timing row.
        db.execute(QStringLiteral(
            "INSERT INTO recitation_source VALUES ('qari-b-murattal', 'a', 'b', NULL, '', 0.5);"
            "INSERT INTO reciter_surah VALUES ('qari-b-murattal', 3, 'https://x.example/3.mp3', "
            "'https://x.example/3.mp3', 30);"
            "INSERT INTO reciter_surah VALUES ('qari-b-murattal', 2, 'not a url', 'https://x.example/2.mp3', "
            "20);"
            "INSERT INTO reciter_surah VALUES ('qari-b-murattal', 4, '', 'https://x.example/4.mp3', 20);"
            "INSERT INTO reciter_surah VALUES ('qari-b-murattal', 1, 'https://x.example/1.mp3', "
            "'https://x.example/1.mp3', 10);"
            "INSERT INTO ayah_timing VALUES ('qari-b-murattal', 5, 1, 0, 900, 900);"
            "INSERT INTO ayah_timing VALUES ('qari-b-murattal', 5, 2, 1000, 1900, 900);"
            "INSERT INTO word_timing VALUES ('qari-b-murattal', 5, 2, 0, 1, 77, 1000, 1100);"
            "INSERT INTO word_timing VALUES ('qari-b-murattal', 5, 9, 0, 1, 99, 1000, 1100);"));
    }
    SQLiteRecitationStore store(path(), true);
    const auto source = store.source(kReciter);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->archiveMD5, std::nullopt);
    EXPECT_EQ(source->urlCorrection, std::nullopt);
    // The time column holds seconds with a fraction, so 0.5 reads back as 500 milliseconds after
    // the epoch.
    EXPECT_EQ(source->importedAt, QDateTime::fromMSecsSinceEpoch(500, QTimeZone::utc()));

    std::vector<qint64> surahs;
    for (const RecitationSurahAudio& audio : store.surahAudio(kReciter)) {
        surahs.push_back(audio.surah);
    }
    // Surahs 2 and 4 are left out without failing the whole read, and the remaining two come back
    // in surah order although 3 was inserted first.
    EXPECT_EQ(surahs, (std::vector<qint64>{1, 3}));

    const RecitationTimeline timeline = store.timeline(kReciter, 5);
    ASSERT_EQ(timeline.ayahs().size(), 2u);
    // Ayah 1 has no word rows yet keeps its place with an empty list, so a lookup at 500 gives the
    // ayah without a word. The word of ayah 9 adds no third ayah.
    EXPECT_TRUE(timeline.ayahs()[0].segments.empty());
    EXPECT_EQ(timeline.position(500), (RecitationPosition{AyahLocation{5, 1}, std::nullopt, std::nullopt}));
    EXPECT_EQ(timeline.position(1000), (RecitationPosition{AyahLocation{5, 2}, 1, 77}));

    // A read-only store refuses to write and keeps its rows.
    EXPECT_THROW(store.replace(kReciter, dataset(1, 1, 1), recitationSource(kReciter, QStringLiteral("x"))),
                 SQLiteStoreError);
    EXPECT_EQ(store.source(kReciter), source);
}

} // namespace
