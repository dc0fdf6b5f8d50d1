/*
 * Exercises the surah introduction store on a real SQLite file in a temporary directory. Each test
 * replaces the rows of one language together with its source record, then reads them back as
 * counts, single entries and the source list. Rows and record are expected to change as one unit,
 * so a failed replacement leaves both as they were. Further connections to the same path put in a
 * row the store would not write, and make a database without tables.
 */
#include "data/storage/SQLiteConnection.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

class SQLiteSurahInfoStoreTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(u"surah-info.sqlite"_qs); }

    // The texts depend on the surah alone, so an expected entry can be rebuilt from its number.
    // Even surahs get a null short text and odd ones "short", so both kinds pass through the
    // database.
    static SurahInfoEntry entry(SurahInfoLanguage language, qint64 surah) {
        return {language, surah, u"Surah %1"_qs.arg(surah), u"<p>Intro %1</p>"_qs.arg(surah),
                surah % 2 == 0 ? QString() : u"short"_qs};
    }
    static std::vector<SurahInfoEntry> entries(SurahInfoLanguage language, qint64 count) {
        std::vector<SurahInfoEntry> result;
        for (qint64 surah = 1; surah <= count; ++surah) {
            result.push_back(entry(language, surah));
        }
        return result;
    }
    // The time has 789 milliseconds, so the comparisons fail if the store rounds to whole seconds.
    static SurahInfoSourceRecord record(SurahInfoLanguage language, const QString& md5) {
        return {language, u"surah-info-%1.json"_qs.arg(language.rawValue()), md5,
                QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6, 789), QTimeZone::utc())};
    }

    QTemporaryDir dir;
};

TEST_F(SQLiteSurahInfoStoreTest, ReplacingOneLanguageLeavesTheOtherAndStoresTheOperationsLanguage) {
    SQLiteSurahInfoStore store(path(), false);
    EXPECT_TRUE(store.sources().empty());
    EXPECT_EQ(store.count(SurahInfoLanguage::english), 0);

    store.replace(SurahInfoLanguage::english, entries(SurahInfoLanguage::english, 3),
                  record(SurahInfoLanguage::english, u"e1"_qs));
    // Entries and record written under the wrong language are stored under the operation's.
    store.replace(SurahInfoLanguage::indonesian, entries(SurahInfoLanguage::english, 2),
                  record(SurahInfoLanguage::english, u"i1"_qs));

    EXPECT_EQ(store.count(SurahInfoLanguage::english), 3);
    EXPECT_EQ(store.count(SurahInfoLanguage::indonesian), 2);
    EXPECT_EQ(store.entry(SurahInfoLanguage::indonesian, 1), entry(SurahInfoLanguage::indonesian, 1));
    EXPECT_EQ(store.entry(SurahInfoLanguage::english, 2), entry(SurahInfoLanguage::english, 2));
    EXPECT_FALSE(store.entry(SurahInfoLanguage::indonesian, 3));
    // Only the language is replaced by the operation's; the file name stays as it was passed in,
    // here surah-info-en.json.
    SurahInfoSourceRecord indonesian = record(SurahInfoLanguage::english, u"i1"_qs);
    indonesian.language = SurahInfoLanguage::indonesian;
    EXPECT_EQ(store.sources(), (std::vector{record(SurahInfoLanguage::english, u"e1"_qs), indonesian}));

    // An empty list is a valid replacement: it removes the two rows but still records the source,
    // so the md5 moves on to i2.
    store.replace(SurahInfoLanguage::indonesian, {}, record(SurahInfoLanguage::indonesian, u"i2"_qs));
    EXPECT_EQ(store.count(SurahInfoLanguage::indonesian), 0);
    EXPECT_EQ(store.count(SurahInfoLanguage::english), 3);
    EXPECT_EQ(store.sources().back().md5, u"i2"_qs);
}

TEST_F(SQLiteSurahInfoStoreTest, AFailingInsertLeavesTheLanguageAsItWas) {
    SQLiteSurahInfoStore store(path(), false);
    store.replace(SurahInfoLanguage::indonesian, entries(SurahInfoLanguage::indonesian, 5),
                  record(SurahInfoLanguage::indonesian, u"old"_qs));
    // Surahs 1 to 49 go in without conflict and only the last entry collides. By then the
    // replacement is almost done, so finding the old 5 rows and the old record afterwards shows
    // that the whole of it was rolled back.
    std::vector<SurahInfoEntry> failing = entries(SurahInfoLanguage::indonesian, 49);
    failing.push_back(entry(SurahInfoLanguage::indonesian, 7)); // the 50th repeats surah 7
    EXPECT_THROW(store.replace(SurahInfoLanguage::indonesian, failing,
                               record(SurahInfoLanguage::indonesian, u"new"_qs)),
                 SQLiteStoreError);
    EXPECT_EQ(store.count(SurahInfoLanguage::indonesian), 5);
    EXPECT_EQ(store.sources(), (std::vector{record(SurahInfoLanguage::indonesian, u"old"_qs)}));
}

TEST_F(SQLiteSurahInfoStoreTest, SourcesSkipUnknownLanguagesAndNeedTheTables) {
    {
        SQLiteSurahInfoStore store(path(), false);
        store.replace(SurahInfoLanguage::indonesian, {}, record(SurahInfoLanguage::indonesian, u"i"_qs));
        // The values follow the table's column order, since no columns are named. The connection
        // is a temporary and closes at the end of the statement, before the store reads.
        SQLiteConnection(path(), false)
            .run(u"INSERT INTO surah_info_source VALUES ('ar', 'x.json', 'a', 0)"_qs);
        EXPECT_EQ(store.sources(), (std::vector{record(SurahInfoLanguage::indonesian, u"i"_qs)}));
    }
    // A read-only open cannot create a file, so a writable connection makes it first and closes at
    // once.
    const QString empty = dir.filePath(u"empty.sqlite"_qs);
    { SQLiteConnection create(empty, false); }
    // Opening succeeds even without tables; the error comes only with the first query.
    SQLiteSurahInfoStore readOnly(empty, true);
    try {
        readOnly.sources();
        ADD_FAILURE() << "a database without tables must fail";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error, SQLiteStoreError::statement(u"no such table: surah_info_source"_qs));
    }
}

} // namespace
