/*
 * Exercises the store of installed translations on a database in a temporary folder. replace()
 * writes a source row together with its verses, and the other calls read them back by key; the
 * time of the last check lives apart, in a table of names and values. Where persistence matters, a
 * second store or a direct connection opens the same file, so the comparison sees what reached the
 * database and not what an object remembers.
 */
#include "data/storage/SQLiteConnection.h"
#include "data/translation/SQLiteTranslationStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace Qt::StringLiterals;

namespace {

// The title contains the key, so mixing up two sources shows when rows are compared.
RemoteTranslation remote(const QString& key, const QString& version = u"1.0"_s) {
    return RemoteTranslation{key, u"id"_s, version, 1717171717, u"Judul "_s + key, u"Deskripsi"_s};
}

// The first footnote holds a semicolon and both kinds of quotes, which would break SQL made by
// pasting values into text. The second is a null QString, which Qt treats as equal to an empty
// one, so either may come back. The last verse lies in another surah, so lookups need both
// numbers.
const std::vector<TranslationVerse> kThreeVerses = {
    {1, 1, u"Dengan nama Allah[1] Yang Maha Pengasih"_s, u"[1] Catatan pertama; 'kutip' \"ganda\""_s},
    {1, 2, u"Segala puji bagi Allah"_s, QString()},
    {2, 255, u"Allah, tidak ada tuhan selain Dia[2]"_s, u"[2] Ayat Kursi"_s},
};

class SQLiteTranslationStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(u"translations.sqlite"_s); }
    /// The text stored as the time of the last check, read past the store.
    QString storedLastChecked() const {
        SQLiteConnection connection(path(), true);
        const auto values =
            connection.query(u"SELECT value FROM translation_meta WHERE name = 'last_checked_at'"_s, {},
                             [](const SQLiteRow& row) { return row.string(0); });
        // A time that was never written gives a null string, not an error.
        return values.empty() ? QString() : values.front();
    }
    QTemporaryDir dir;
    // The 123 ms matter: a store that kept whole seconds would fail when the time is read back.
    const QDateTime installedAt = QDateTime::fromMSecsSinceEpoch(1717171717123, Qt::UTC);
};

// Asking for an unknown key is no error: single values come back as nullopt, lists empty and
// counts as 0.
TEST_F(SQLiteTranslationStoreTest, AFreshStoreIsEmpty) {
    SQLiteTranslationStore store(path());
    EXPECT_TRUE(store.allInstalled().empty());
    EXPECT_EQ(store.installed(u"indonesian_sabiq"_s), std::nullopt);
    EXPECT_EQ(store.verseCount(u"indonesian_sabiq"_s), 0);
    EXPECT_EQ(store.verse(u"indonesian_sabiq"_s, 1, 1), std::nullopt);
    EXPECT_EQ(store.lastCheckedAt(), std::nullopt);
}

TEST_F(SQLiteTranslationStoreTest, AReplacedTranslationReadsBackAfterReopening) {
    // The temporary store is destroyed at the end of this statement, so the next one has to read
    // everything from the file.
    SQLiteTranslationStore(path()).replace(remote(u"indonesian_sabiq"_s), kThreeVerses, installedAt);

    SQLiteTranslationStore store(path());
    // InstalledTranslation takes the title before the version, while RemoteTranslation takes the
    // version first. Both are strings, so swapped values would still compile.
    const InstalledTranslation expected{
        u"indonesian_sabiq"_s, u"id"_s, u"Judul indonesian_sabiq"_s, u"1.0"_s, 1717171717, installedAt};
    EXPECT_EQ(store.installed(u"indonesian_sabiq"_s), expected);
    // Keys are matched with case.
    EXPECT_EQ(store.installed(u"INDONESIAN_SABIQ"_s), std::nullopt);
    EXPECT_EQ(store.verseCount(u"indonesian_sabiq"_s), 3);
    for (const TranslationVerse& verse : kThreeVerses) {
        EXPECT_EQ(store.verse(u"indonesian_sabiq"_s, verse.sura, verse.aya), verse);
    }
    EXPECT_EQ(store.verse(u"indonesian_sabiq"_s, 2, 256), std::nullopt);
    EXPECT_EQ(store.verse(u"indonesian_affairs"_s, 1, 1), std::nullopt);
}

TEST_F(SQLiteTranslationStoreTest, InstalledTranslationsAreOrderedByKey) {
    SQLiteTranslationStore store(path());
    // The order of insertion differs from the order of keys, forwards and backwards, so neither
    // can pass for sorting. An empty verse list is enough, as the source row is written anyway.
    for (const QString& key : {u"indonesian_sabiq"_s, u"indonesian_affairs"_s, u"indonesian_complex"_s}) {
        store.replace(remote(key), {}, installedAt);
    }
    std::vector<QString> keys;
    for (const InstalledTranslation& translation : store.allInstalled()) {
        keys.push_back(translation.key);
    }
    EXPECT_EQ(keys, (std::vector<QString>{u"indonesian_affairs"_s, u"indonesian_complex"_s,
                                          u"indonesian_sabiq"_s}));
}

TEST_F(SQLiteTranslationStoreTest, ReplaceOverwritesOneTranslationOnly) {
    SQLiteTranslationStore store(path());
    store.replace(remote(u"indonesian_sabiq"_s), kThreeVerses, installedAt);
    store.replace(remote(u"indonesian_affairs"_s), kThreeVerses, installedAt);

    const QDateTime later = installedAt.addSecs(3600);
    // Every field but the key differs from the first version, even the language, so a column left
    // out of the overwrite would show.
    RemoteTranslation newer{u"indonesian_sabiq"_s, u"in"_s, u"2.0"_s, 1800000000, u"Judul baru"_s, QString()};
    const TranslationVerse only{3, 1, u"Alif Lam Mim"_s, QString()};
    // Verse 3:1 is not among the three old ones. If the new verses were merged with the old, the
    // count would be 4 and 1:1 would still be found.
    store.replace(newer, {only}, later);

    const InstalledTranslation expected{
        u"indonesian_sabiq"_s, u"in"_s, u"Judul baru"_s, u"2.0"_s, 1800000000, later};
    EXPECT_EQ(store.installed(u"indonesian_sabiq"_s), expected);
    EXPECT_EQ(store.verseCount(u"indonesian_sabiq"_s), 1);
    EXPECT_EQ(store.verse(u"indonesian_sabiq"_s, 3, 1), only);
    EXPECT_EQ(store.verse(u"indonesian_sabiq"_s, 1, 1), std::nullopt);
    // The other translation holds the same verse numbers, so its count shows that the removal is
    // limited to one key.
    EXPECT_EQ(store.verseCount(u"indonesian_affairs"_s), 3);

    // An empty verse list removes the verses and still writes the source row.
    store.replace(remote(u"indonesian_sabiq"_s, u"3.0"_s), {}, later);
    EXPECT_EQ(store.verseCount(u"indonesian_sabiq"_s), 0);
    EXPECT_EQ(store.installed(u"indonesian_sabiq"_s)->version, u"3.0"_s);
}

TEST_F(SQLiteTranslationStoreTest, AFailingReplaceKeepsThePreviousVersion) {
    SQLiteTranslationStore store(path());
    store.replace(remote(u"indonesian_sabiq"_s), kThreeVerses, installedAt);
    const auto before = store.installed(u"indonesian_sabiq"_s);

    // The first two rows are fine on their own and only the third repeats 5:1, so the failure does
    // not come from the first row.
    std::vector<TranslationVerse> repeated = {{5, 1, u"a"_s, {}}, {5, 2, u"b"_s, {}}, {5, 1, u"c"_s, {}}};
    try {
        store.replace(remote(u"indonesian_sabiq"_s, u"9.9"_s), repeated, installedAt.addDays(1));
        // FAIL() records the failure and returns, so the handler below does not swallow it.
        FAIL() << "a repeated verse must fail";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement);
        EXPECT_TRUE(error.message.contains(u"UNIQUE constraint failed"_s)) << error.message.toStdString();
    }
    // All or nothing: the old source row and its three verses are still there, and 5:1 from the
    // failed list is not.
    EXPECT_EQ(store.installed(u"indonesian_sabiq"_s), before);
    EXPECT_EQ(store.verseCount(u"indonesian_sabiq"_s), 3);
    EXPECT_EQ(store.verse(u"indonesian_sabiq"_s, 5, 1), std::nullopt);
}

TEST_F(SQLiteTranslationStoreTest, LastCheckedTimeIsKeptAsPlainDecimalSeconds) {
    SQLiteTranslationStore store(path());
    store.setLastCheckedAt(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    // Whole seconds keep a decimal part, hence ".0".
    EXPECT_EQ(storedLastChecked(), u"1700000000.0"_s);

    const QDateTime later = QDateTime::fromMSecsSinceEpoch(1700000123456, Qt::UTC);
    store.setLastCheckedAt(later);
    // 1700000123456 ms is 1700000123.456 s. That fraction has no exact binary form, yet reading it
    // back must give the same millisecond, so a conversion that cuts off instead of rounding could
    // miss by one.
    EXPECT_EQ(storedLastChecked(), u"1700000123.456"_s);
    EXPECT_EQ(store.lastCheckedAt(), later);

    // The value is changed behind the open store, whose next read must see it; a remembered time
    // would still be returned otherwise. Text that is no number then reads as if no check had been
    // made.
    SQLiteConnection(path(), false)
        .run(u"UPDATE translation_meta SET value = 'kemarin' WHERE name = 'last_checked_at'"_s);
    EXPECT_EQ(store.lastCheckedAt(), std::nullopt);
}

TEST(SQLiteTranslationStoreSecondsTest, SecondsAreShortestPlainDecimals) {
    struct Case {
        double seconds;
        const char* expected;
    };
    // 1e20 is written out because common shortest formats would switch to an exponent. One third
    // needs 16 digits to be read back as the same double, and no more are written.
    const Case cases[] = {
        {0, "0.0"},
        {0.1, "0.1"},
        {-1.5, "-1.5"},
        {1700000000.123, "1700000000.123"},
        {1e20, "100000000000000000000.0"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const Case& c : cases) {
        const QString text = SQLiteTranslationStore::secondsText(c.seconds);
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
        // Exact equality is meant: the text must lead back to the same double, not to a close one.
        EXPECT_EQ(text.toDouble(), c.seconds) << c.expected;
    }
}

TEST(SQLiteTranslationStoreDefaultTest, DefaultStoreCreatesItsFolder) {
    QTemporaryDir dir;
    // Neither "data" nor "Tarvilo" exists yet, so more than one level has to be created.
    const QString folder = dir.filePath(u"data/Tarvilo"_s);
    auto store = SQLiteTranslationStore::defaultStore(folder);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(u"translations.sqlite"_s)));
    // Only the end of the path is checked, as the part before it depends on the user and platform.
    EXPECT_TRUE(SQLiteTranslationStore::userDataFolder().endsWith(u"/Tarvilo"_s));

    // A plain file where a parent folder is needed makes creation fail whatever the user's
    // permissions are.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        SQLiteTranslationStore::defaultStore(dir.filePath(u"file/Tarvilo"_s));
        FAIL() << "a folder below a file cannot be made";
    } catch (const SQLiteStoreError& error) {
        // A folder that cannot be made is reported like a database that cannot be opened, so
        // callers handle one kind.
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::open);
    }
}

} // namespace
