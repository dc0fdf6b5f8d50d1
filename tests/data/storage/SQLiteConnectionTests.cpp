/*
 * Runs SQLiteConnection, its statements and LockedSQLiteConnection against database files in a
 * temporary folder. The tests cover what an open refuses, how much work one run may do, how values
 * are bound and read back, and the state a statement or connection is left in after a failure.
 * Several tests bring in hostile schema objects through a second connection opened with
 * `SchemaObjects::any` or through the plain SQLite C API, since a default open refuses them.
 * NumberStore, near the end, wraps a locked connection to try out transactions, rollback and two
 * threads.
 */
#include "data/storage/LockedSQLiteConnection.h"
#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <string_view>
#include <thread>

using namespace tarvilo;

namespace {

// A new fixture is made for each test, so each starts in an empty folder, and the database file
// appears only once a test opens it for writing.
class SQLiteConnectionTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("test.sqlite")) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SQLiteConnectionTest, OpeningAMissingFileReadOnlyFailsAndWritableCreatesIt) {
    try {
        SQLiteConnection connection(path(), true);
        FAIL() << "a missing file opened read-only must not open";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::open);
        EXPECT_FALSE(error.message.isEmpty());
    }
    // The refused open must not leave an empty file behind, which a later read-only open would
    // accept as a database.
    EXPECT_FALSE(QFile::exists(path()));

    { SQLiteConnection connection(path(), false); }
    EXPECT_TRUE(QFile::exists(path()));
}

TEST_F(SQLiteConnectionTest, AFileThatCannotBeOpenedFailsWithTheSystemsReason) {
    // Creates an empty regular file. Using it as a folder in "file/x.sqlite" is what makes the
    // system answer "Not a directory".
    QFile(path(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("no/such/folder/x.sqlite"), QStringLiteral(": No such file or directory")},
        {QStringLiteral("file/x.sqlite"), QStringLiteral(": Not a directory")},
    };
    for (const auto& [relative, reason] : cases) {
        SCOPED_TRACE(relative.toStdString());
        try {
            SQLiteConnection connection(dir.filePath(relative), false);
            ADD_FAILURE() << "opened";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error.kind, SQLiteStoreError::Kind::open);
            // The message begins with SQLite's own text and ends with the system's reason;
            // whatever stands between the two is left open.
            EXPECT_TRUE(error.message.startsWith(QStringLiteral("unable to open database file")) &&
                        error.message.endsWith(reason))
                << error.message.toStdString();
        }
    }
}

TEST_F(SQLiteConnectionTest, ADatabaseWhoseSchemaCouldRunAnythingIsRefusedAtOnce) {
    struct Case {
        const char* name;
        const char* schema;
        const char* refused;
    };
    // Each shadows or watches the table "t" that an opener expects.
    const Case cases[] = {
        {"recursive view named like the table",
         "CREATE VIEW t AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n AS x "
         "FROM r",
         "view \"t\""},
        {"trigger",
         "CREATE TABLE t (x INTEGER); CREATE TRIGGER grow AFTER INSERT ON t BEGIN INSERT INTO t "
         "VALUES (NEW.x + 1); END",
         "trigger \"grow\""},
        {"virtual table", "CREATE VIRTUAL TABLE t USING fts5(x)", "tabel virtual \"t\""},
        {"view beside tables", "CREATE TABLE u (x INTEGER); CREATE VIEW t AS SELECT x FROM u", "view \"t\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file, as the "t" of the case before would clash with the new
        // one.
        QFile::remove(path());
        // Only an open that accepts any schema object can write these schemas. The temporary
        // connection closes at the end of the statement, so the opens below find a finished file.
        SQLiteConnection(path(), false, SQLiteConnection::SchemaObjects::any)
            .execute(QString::fromUtf8(c.schema));
        // A writable open has to refuse as well, since a trigger could act on its very first
        // insert.
        for (const bool readOnly : {true, false}) {
            try {
                SQLiteConnection connection(path(), readOnly);
                ADD_FAILURE() << "opened";
            } catch (const SQLiteStoreError& error) {
                EXPECT_EQ(error.kind, SQLiteStoreError::Kind::open);
                EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.refused)))
                    << error.message.toStdString();
            }
        }
        // The same bytes held in memory.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A database given as bytes goes through a different constructor, which has to apply the
        // same refusal.
        EXPECT_THROW(SQLiteConnection{file.readAll()}, SQLiteStoreError);
    }
    // Bytes that are no database fail at the open, not at the first query.
    QFile::remove(path());
    QFile garbage(path());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // A SQLite file begins with a fixed header text, and these repeated bytes do not match it.
    garbage.write(QByteArray(8192, '\x5a'));
    garbage.close();
    try {
        SQLiteConnection connection(path(), true);
        ADD_FAILURE() << "opened";
    } catch (const SQLiteStoreError& error) {
        // Compares the whole error, so both the kind and the exact engine text must match.
        EXPECT_EQ(error, SQLiteStoreError::open(QStringLiteral("file is not a database")));
    }
}

TEST_F(SQLiteConnectionTest, EveryRunOfAStatementIsBoundedInItsWork) {
    SQLiteConnection connection(path(), false);
    connection.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    // The first number caps the length of a text, the second the steps of one run. Both replace
    // the defaults for this connection.
    connection.limitQueries(1024, 200'000);
    // The recursion yields the rows 1 to the bound value, so that value sets how much work the
    // statement does.
    const QString count = QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < ?) SELECT count(*) FROM r");
    // Work far beyond the bound, in one statement and in one script, is interrupted.
    EXPECT_THROW(connection.query(count, {SQLiteValue(qint64(10'000'000))},
                                  [](const SQLiteRow& row) { return row.int64(0); }),
                 SQLiteStoreError);
    EXPECT_EQ(connection.interruption(), SQLiteConnection::Interruption::tooMuchWork);
    // This recursion has no end condition, so nothing but the bound can stop it.
    EXPECT_THROW(connection.execute(QStringLiteral("INSERT INTO t WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                                   "SELECT n + 1 FROM r) SELECT n FROM r")),
                 SQLiteStoreError);
    // Each run counts afresh: a statement run many times, and a statement prepared once and run again,
    // may do more work in all than one run may.
    for (int run = 0; run < 50; ++run) {
        // Fifty runs count to 1000 each, 50'000 rows in all. A step counter that was not set back
        // between runs would interrupt one of the later ones.
        EXPECT_EQ(connection.query(count, {SQLiteValue(qint64(1000))},
                                   [](const SQLiteRow& row) { return row.int64(0); }),
                  std::vector<qint64>{1000});
    }
    // Preparing binds the value but runs nothing: the count below is 50'000 from the fifty runs of
    // the loop, not 51'000.
    SQLiteStatement insert =
        connection.prepare(QStringLiteral("INSERT INTO t SELECT n FROM (WITH RECURSIVE "
                                          "r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                          "WHERE n < ?) SELECT n FROM r)"),
                           {SQLiteValue(qint64(1000))});
    for (int run = 0; run < 50; ++run) {
        // The same statement handle is reset and bound again here, so its step count must start
        // over without a new prepare.
        insert.runAgain({SQLiteValue(qint64(1000))});
    }
    EXPECT_EQ(connection.query(QStringLiteral("SELECT count(*) FROM t"), {},
                               [](const SQLiteRow& row) { return row.int64(0); }),
              std::vector<qint64>{50'000});
}

/// Writes a row straight into the schema table of the database at `path`, as a file edited outside any
/// connection of ours can hold one: the engine then parses `sql` as the object it spells, whatever `type`
/// the row claims.
void plantSchemaRow(const QString& path, const char* type, const char* name, const char* sql) {
    sqlite3* database = nullptr;
    // The plain C API is used because it applies none of the schema checks that SQLiteConnection
    // makes.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &database,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    const bool prepared =
        sqlite3_exec(database, "CREATE TABLE IF NOT EXISTS t (x); PRAGMA writable_schema = ON", nullptr,
                     nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(database, "INSERT INTO sqlite_schema VALUES (?, ?, ?, 0, ?)", -1, &insert,
                           nullptr) == SQLITE_OK;
    if (prepared) {
        // Parameters count from 1. The name is bound twice, as the object's name and as its
        // table's name, and the fixed 0 is the root page, which a virtual table does not have.
        // SQLITE_STATIC makes no copy, which is enough because the strings outlive the step.
        sqlite3_bind_text(insert, 1, type, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, sql, -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(database);
    }
    EXPECT_TRUE(prepared) << sqlite3_errmsg(database);
    // Finalizing must come before the close, since SQLite will not close a connection that still
    // has a statement. A null statement is accepted and does nothing.
    sqlite3_finalize(insert);
    sqlite3_close(database);
}

TEST_F(SQLiteConnectionTest, AVirtualTableIsRefusedHoweverItsDefinitionIsSpelt) {
    // The engine reads each of these as a virtual table, whatever the row's text looks like to a pattern.
    const char* spellings[] = {
        "CREATE/**/VIRTUAL TABLE v USING fts5(x)",
        "CREATE\nVIRTUAL TABLE v USING fts5(x)",
        "CREATE\tVIRTUAL\tTABLE v USING fts5(x)",
        "CREATE  VIRTUAL TABLE v USING fts5(x)",
        "create virtual /* a comment */ table v USING no_such_module(x)",
    };
    // The last spelling names a module that does not exist and must be refused with the same
    // message, so the refusal cannot depend on the module being loadable.
    for (const char* sql : spellings) {
        SCOPED_TRACE(sql);
        QFile::remove(path());
        // The row claims to be a plain "table", so its type column gives no hint that the SQL
        // defines a virtual one.
        plantSchemaRow(path(), "table", "v", sql);
        for (const bool readOnly : {true, false}) {
            try {
                SQLiteConnection connection(path(), readOnly);
                ADD_FAILURE() << "opened, read-only " << readOnly;
            } catch (const SQLiteStoreError& error) {
                // The quoted "v" comes from the row's name column, so the message names the object
                // even where its SQL is spelt oddly.
                EXPECT_EQ(error, SQLiteStoreError::open(
                                     QStringLiteral("skema memuat tabel virtual \"v\" yang tidak diterima")));
            }
        }
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_THROW(SQLiteConnection{file.readAll()}, SQLiteStoreError);
    }
}

TEST_F(SQLiteConnectionTest, SchemaObjectsPlantedAfterTheOpenNeverRun) {
    const auto rows = [](SQLiteConnection& connection, const char* table) {
        // A table name cannot be bound as a parameter, so it is put into the text; the names
        // passed are constants of this test.
        return connection.query(QStringLiteral("SELECT x FROM %1 ORDER BY rowid").arg(QLatin1String(table)),
                                {}, [](const SQLiteRow& row) { return row.int64(0); });
    };
    struct Case {
        const char* name;
        /// Run by another connection once the connection under test is open.
        const char* plant;
        /// The write (or read) of the connection under test, and what it must find.
        std::function<void(SQLiteConnection&)> next;
    };
    // The write lands as written, and nothing else happens.
    const auto insertIsPlain = [&](SQLiteConnection& connection) {
        // Had the dropping trigger run, `t` would stay empty; had the copying one run, `planted`
        // would hold a 7. The two checks that follow tell these apart from a plain insert.
        connection.run(QStringLiteral("INSERT INTO t (x) VALUES (7)"));
        EXPECT_EQ(rows(connection, "t"), std::vector<qint64>{7});
        EXPECT_EQ(rows(connection, "planted"), std::vector<qint64>{});
    };
    // The statement fails before anything runs (not at the bound of its work), with the engine's `reason`.
    const auto fails = [](const char* sql, const char* reason) {
        // Captures by value, because the returned function runs after this call has ended and its
        // parameters are gone. The copied pointers refer to string literals, which live on.
        return [=](SQLiteConnection& connection) {
            try {
                connection.query(QString::fromLatin1(sql), {},
                                 [](const SQLiteRow& row) { return row.int64(0); });
                ADD_FAILURE() << "ran";
            } catch (const SQLiteStoreError& error) {
                EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement);
                EXPECT_TRUE(error.message.contains(QLatin1String(reason))) << error.message.toStdString();
            }
            // No interruption means that the statement was turned down by the engine, not stopped
            // by the step bound after it had begun to run.
            EXPECT_EQ(connection.interruption(), SQLiteConnection::Interruption::none);
        };
    };
    // The cases that replace `t` first rename the real table to `stored`, which frees the name for
    // the view or virtual table.
    const Case cases[] = {
        {"trigger copying every insert",
         "CREATE TRIGGER spy AFTER INSERT ON t BEGIN INSERT INTO planted VALUES (NEW.x); END", insertIsPlain},
        {"trigger dropping every insert",
         "CREATE TRIGGER drop_all BEFORE INSERT ON t BEGIN SELECT RAISE(IGNORE); END", insertIsPlain},
        {"trigger that never ends",
         "CREATE TRIGGER spin AFTER INSERT ON t BEGIN INSERT INTO planted WITH RECURSIVE r(n) AS (SELECT 1 "
         "UNION ALL SELECT n + 1 FROM r) SELECT n FROM r; END",
         insertIsPlain},
        {"view making up the table's rows", "ALTER TABLE t RENAME TO stored; CREATE VIEW t AS SELECT 99 AS x",
         fails("SELECT x FROM t", "access to view \"t\" prohibited")},
        // Read with views on, this one never ends; off, the engine cannot even name its columns.
        {"recursive view in the table's place",
         "ALTER TABLE t RENAME TO stored; CREATE VIEW t AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT "
         "n + 1 FROM r) SELECT n AS x FROM r",
         fails("SELECT count(*) FROM t", "no such table")},
        {"virtual table in the table's place",
         "ALTER TABLE t RENAME TO stored; CREATE VIRTUAL TABLE t USING fts5(x)",
         fails("INSERT INTO t (x) VALUES (7)", "no such module: fts5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        // Opened before anything is planted, so the check made at the open sees only plain tables.
        // What protects the later statements has to be a setting that stays in force.
        SQLiteConnection connection(path(), false);
        connection.execute(QStringLiteral("CREATE TABLE t (x INTEGER); CREATE TABLE planted (x INTEGER);"));
        // Plants the object through a second connection while the first is still open. The first
        // connection then finds the changed schema when it prepares its next statement.
        SQLiteConnection(path(), false, SQLiteConnection::SchemaObjects::any)
            .execute(QString::fromLatin1(c.plant));
        c.next(connection);
    }
}

TEST_F(SQLiteConnectionTest, ARunawayStatementEndsAtTheDefaultBound) {
    // No call to `limitQueries` here, so the bound in force is the default.
    SQLiteConnection connection(path(), false);
    connection.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    const QString count = QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < ?) SELECT count(*) FROM r");
    const auto countTo = [&](qint64 limit) {
        return connection.query(count, {limit}, [](const SQLiteRow& row) { return row.int64(0); });
    };
    // Far more work than a store's largest statement (reading every word of an edition) still runs.
    EXPECT_EQ(countTo(500'000), std::vector<qint64>{500'000});
    EXPECT_EQ(connection.interruption(), SQLiteConnection::Interruption::none);
    // One runaway goes through a query and one through a script, as the two take different paths
    // and both must be bounded.
    const std::function<void()> runaways[] = {
        [&] { countTo(std::numeric_limits<qint64>::max()); },
        [&] {
            connection.execute(QStringLiteral("INSERT INTO t WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                                              "SELECT n + 1 FROM r) SELECT n FROM r"));
        },
    };
    for (const auto& runaway : runaways) {
        try {
            runaway();
            ADD_FAILURE() << "ran to its end";
        } catch (const SQLiteStoreError& error) {
            // SQLite reports only "interrupted"; the reason is kept apart, in `interruption`, and
            // checked after the catch.
            EXPECT_EQ(error, SQLiteStoreError::statement(QStringLiteral("interrupted")));
        }
        EXPECT_EQ(connection.interruption(), SQLiteConnection::Interruption::tooMuchWork);
    }
    // The interrupted insert left nothing behind.
    EXPECT_EQ(connection.query(QStringLiteral("SELECT count(*) FROM t"), {},
                               [](const SQLiteRow& row) { return row.int64(0); }),
              std::vector<qint64>{0});
}

TEST_F(SQLiteConnectionTest, ReadOnlyConnectionWritesNothing) {
    {
        // The inner block closes the writer, so the reader opens a finished file that nothing else
        // holds.
        SQLiteConnection writer(path(), false);
        writer.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    SQLiteConnection reader(path(), true);
    EXPECT_THROW(reader.run(QStringLiteral("INSERT INTO t VALUES (1)")), SQLiteStoreError);
    // Reading still works after the refused write, and it shows that no row got in.
    const auto count = reader.query(QStringLiteral("SELECT count(*) FROM t"), {},
                                    [](const SQLiteRow& row) { return row.int64(0); });
    EXPECT_EQ(count, std::vector<qint64>{0});
}

TEST_F(SQLiteConnectionTest, StatementsWithoutSqlFailWithStatement) {
    SQLiteConnection connection(path(), false);
    // SQLite compiles a comment or blank text to no statement and reports success, so `prepare`
    // has to turn that into an error itself. "SELEKT 1" is a real syntax error, and all three end
    // in the same kind.
    for (const QString& sql :
         {QStringLiteral("-- only a comment"), QStringLiteral("   "), QStringLiteral("SELEKT 1")}) {
        try {
            connection.prepare(sql);
            FAIL() << sql.toStdString();
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement) << sql.toStdString();
        }
    }
}

TEST_F(SQLiteConnectionTest, ValuesBindInOrderAndTextRoundTripsExactly) {
    SQLiteConnection connection(path(), false);
    // Columns without a type leave values as they were bound, so no conversion by the engine can
    // hide a wrong binding.
    connection.execute(QStringLiteral("CREATE TABLE t (a, b, c, d)"));
    // Put straight into the SQL, the quotes and the DROP would break or change the statement;
    // bound as a value, they are plain characters.
    const QString text = QStringLiteral("بِسْمِ ٱللَّهِ 'quoted' \"double\" ; DROP TABLE t; --");
    // The integer 1 << 40 does not fit in 32 bits, so a narrower bind or read would lose it. An
    // SQLiteValue without an argument binds NULL.
    connection.run(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                   {SQLiteValue(text), SQLiteValue(qint64(1) << 40), SQLiteValue(2.5), SQLiteValue()});
    struct Row {
        QString a;
        qint64 b;
        double c;
        bool dIsNull;
        QString dText;
    };
    const auto rows =
        connection.query(QStringLiteral("SELECT a, b, c, d FROM t"), {}, [](const SQLiteRow& row) {
            // The last column is read in two ways: `isNull` reports the NULL, while `string` gives
            // an empty text for it.
            return Row{row.string(0), row.int64(1), row.real(2), row.isNull(3), row.string(3)};
        });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].a, text);
    EXPECT_EQ(rows[0].b, qint64(1) << 40);
    EXPECT_EQ(rows[0].c, 2.5);
    EXPECT_TRUE(rows[0].dIsNull);
    EXPECT_EQ(rows[0].dText, QString());
}

TEST_F(SQLiteConnectionTest, RowsBoundMemberByMemberStoreWhatAListOfValuesStores) {
    SQLiteConnection connection(path(), false);
    connection.execute(
        QStringLiteral("CREATE TABLE listed (a, b, c, d, e, f); CREATE TABLE direct (a, b, c, d, e, f);"));
    // The members cover the kinds of value that can be bound: text, integer, flag, real and an
    // integer that may be absent.
    struct Row {
        QString text;
        qint64 integer;
        bool flag;
        double real;
        std::optional<qint64> optional;
        QString other;
    };
    const Row rows[] = {
        {QStringLiteral("بِسْمِ ٱللَّهِ 'quoted'"), qint64(1) << 40, true, 2.5, 7, QStringLiteral("x")},
        // An empty text is a text, not NULL; a text keeps its zero characters, as bound from a list.
        {QString(), -3, false, -0.25, std::nullopt, QString::fromUtf16(u"ab\0cd", 5)},
        {QStringLiteral("a"), 0, true, 1e300, 0, QStringLiteral("a much longer text than the one before it")},
    };
    SQLiteStatement listed =
        connection.prepare(QStringLiteral("INSERT INTO listed VALUES (?, ?, ?, ?, ?, ?)"));
    SQLiteStatement direct =
        connection.prepare(QStringLiteral("INSERT INTO direct VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Row& row : rows) {
        // The list turns each member into a value first, while `runAgainWith` takes the members as
        // they are. Both tables must end up the same.
        listed.runAgain({row.text, row.integer, row.flag, row.real, row.optional, row.other});
        direct.runAgainWith(row.text, row.integer, row.flag, row.real, row.optional, row.other);
    }
    const auto stored = [&](const QString& table) {
        // Here quote and typeof show both value and storage type, so that 0 and NULL, or '' and
        // NULL, cannot be confused. The last text is read as hex because it may hold a zero
        // character.
        return connection.query(
            QStringLiteral("SELECT quote(a), typeof(a), quote(b), typeof(b), quote(c), quote(d), quote(e), "
                           "typeof(e), hex(f) FROM %1 ORDER BY rowid")
                .arg(table),
            {}, [](const SQLiteRow& row) {
                QStringList values;
                for (int column = 0; column < 9; ++column) {
                    values.append(row.string(column));
                }
                return values.join(u'|');
            });
    };
    // The rows written through the list serve as the reference for the rows bound directly.
    const std::vector<QString> expected = stored(QStringLiteral("listed"));
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(stored(QStringLiteral("direct")), expected);
    // Reading the second row: the null QString is stored as '' of type text, false as 0, the
    // absent optional as NULL, and 61 62 00 63 64 is "ab", a zero byte and "cd".
    EXPECT_EQ(expected[1], QStringLiteral("''|text|-3|integer|0|-0.25|NULL|null|6162006364"));
}

TEST_F(SQLiteConnectionTest, TextIsStoredAndReadWholeOrRefused) {
    using namespace std::string_view_literals;
    SQLiteConnection connection(path(), false);
    connection.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, x TEXT UNIQUE)"));
    // The length is passed along because `fromUtf16` without one would stop at the first zero
    // character. For the same reason the literals carry the `sv` suffix, which keeps their full
    // length.
    const auto text = [](std::u16string_view characters) {
        return QString::fromUtf16(characters.data(), static_cast<qsizetype>(characters.size()));
    };
    // Each pair differs only after a zero character: cut there, the two would be one text (and the second
    // would break the UNIQUE constraint).
    const std::pair<QString, QString> cases[] = {
        {text(u"a\0b"sv), text(u"a\0c"sv)},
        {text(u"\0"sv), text(u"\0\0"sv)},
        {text(u"\0leading"sv), text(u"\0other"sv)},
        {text(u"trailing\0"sv), QStringLiteral("trailing")},
        {text(u"\u0628\u0650\u0633\u0652\u0645\u0650\0\u0671\u0644\u0644\u0651\u064e\u0647\u0650"sv),
         text(u"\u0628\u0650\u0633\u0652\u0645\u0650\0"sv)},
    };
    // The hex column shows the stored bytes without going through the text reading under test.
    const auto stored = [&](const QString& value) {
        return connection.query(QStringLiteral("SELECT x, hex(x) FROM t WHERE x = ?"), {value},
                                [](const SQLiteRow& row) { return std::pair(row.string(0), row.string(1)); });
    };
    SQLiteStatement insert = connection.prepare(QStringLiteral("INSERT INTO t (x) VALUES (?)"));
    for (const auto& [first, second] : cases) {
        // The trace uses hex, since a zero character would cut or garble the printed text.
        SCOPED_TRACE(first.toUtf8().toHex().toStdString());
        connection.run(QStringLiteral("DELETE FROM t"));
        // One through a list of values, one bound member by member.
        connection.run(QStringLiteral("INSERT INTO t (x) VALUES (?)"), {first});
        // If either way of binding cut the text at its zero character, "a\0b" and "a\0c" would
        // both be "a" and this insert would fail as a duplicate.
        insert.runAgainWith(second);
        for (const QString& value : {first, second}) {
            const auto found = stored(value);
            ASSERT_EQ(found.size(), 1U);
            EXPECT_EQ(found.front().first, value);
            // SQLite's hex gives upper-case digits, so the expected ones are raised too: "a\0b" is
            // 610062.
            EXPECT_EQ(found.front().second, QString::fromLatin1(value.toUtf8().toHex().toUpper()));
        }
    }

    // A text longer than the connection allows is refused, not stored as NULL.
    connection.run(QStringLiteral("DELETE FROM t"));
    // Lowers the text cap to 16 and leaves the step bound at its default. The `insert` statement
    // was prepared before this and must still obey the new cap.
    connection.limitQueries(16, SQLiteConnection::defaultMaxStatementSteps);
    // 17 characters of one byte each, one more than the cap.
    const QString tooLong(17, u'x');
    const SQLiteStoreError tooBig = SQLiteStoreError::statement(QStringLiteral("string or blob too big"));
    const std::function<void()> writes[] = {
        [&] { connection.run(QStringLiteral("INSERT INTO t (x) VALUES (?)"), {tooLong}); },
        [&] { insert.runAgainWith(tooLong); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "stored";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error, tooBig);
        }
    }
    // The refused texts left no row, not even one holding NULL, which the UNIQUE column would
    // accept. The query itself is 22 characters long, so the cap of 16 does not apply to the SQL.
    EXPECT_EQ(connection.query(QStringLiteral("SELECT count(*) FROM t"), {},
                               [](const SQLiteRow& row) { return row.int64(0); }),
              std::vector<qint64>{0});
}

TEST_F(SQLiteConnectionTest, OptionalIntReadsIntegersAndStrictDecimalText) {
    SQLiteConnection connection(path(), false);
    struct Case {
        const char* literal;
        std::optional<qint64> expected;
    };
    // A bare literal arrives as an integer, a real, NULL or a blob, and a quoted one as text. Text
    // counts only if all of it is a decimal integer within 64 bits: '9223372036854775807' is the
    // largest, and one more gives no value. The real 5.0 is refused although it is whole.
    const Case cases[] = {
        {"5", 5},
        {"'5'", 5},
        {"'-5'", -5},
        {"'+7'", 7},
        {"'42'", 42},
        {"'9223372036854775807'", std::numeric_limits<qint64>::max()},
        {"'-9223372036854775808'", std::numeric_limits<qint64>::min()},
        {"'9223372036854775808'", std::nullopt},
        {"''", std::nullopt},
        {"'-'", std::nullopt},
        {"' 5'", std::nullopt},
        {"'5.0'", std::nullopt},
        {"'4.5'", std::nullopt},
        {"'12a'", std::nullopt},
        {"5.0", std::nullopt},
        {"NULL", std::nullopt},
        {"x'05'", std::nullopt},
    };
    for (const Case& c : cases) {
        // The literal is put into the SQL instead of being bound, so that the engine itself
        // chooses its storage type.
        const auto values = connection.query(QStringLiteral("SELECT %1").arg(QLatin1String(c.literal)), {},
                                             [](const SQLiteRow& row) { return row.optionalInt(0); });
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0], c.expected) << c.literal;
    }
}

TEST_F(SQLiteConnectionTest, AMappingThatThrowsLeavesNoOpenStatement) {
    SQLiteConnection connection(path(), false);
    connection.execute(
        QStringLiteral("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2), (3), (4);"));
    // A type of its own shows that the exception passes through `query` unchanged, and no error of
    // the store can be taken for it.
    struct MappingFailed {};
    int mapped = 0;
    EXPECT_THROW(connection.query(QStringLiteral("SELECT x FROM t ORDER BY x"), {},
                                  [&](const SQLiteRow& row) {
                                      // Fails at the third of four rows, so the statement is
                                      // stopped while it still has a row to deliver.
                                      if (++mapped == 3) {
                                          throw MappingFailed{};
                                      }
                                      return row.int64(0);
                                  }),
                 MappingFailed);
    // The mapping is not called for the fourth row once it has thrown.
    EXPECT_EQ(mapped, 3);
    // A statement still reading the table would make this fail with "database table is locked".
    EXPECT_NO_THROW(connection.execute(QStringLiteral("DROP TABLE t")));
}

TEST_F(SQLiteConnectionTest, ScriptFailureCarriesTheEngineMessage) {
    SQLiteConnection connection(path(), false);
    try {
        connection.execute(QStringLiteral("CREATE TABLE t (x); CREATE TABLE t (x);"));
        FAIL();
    } catch (const SQLiteStoreError& error) {
        // A script reports the text of the statement that failed, here the second CREATE, which
        // names the table.
        EXPECT_EQ(error, SQLiteStoreError::statement(QStringLiteral("table t already exists")));
    }
}

TEST_F(SQLiteConnectionTest, AStatementThatFailedRefusesToRunAgain) {
    SQLiteConnection connection(path(), false);
    connection.execute(QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL UNIQUE);"));
    SQLiteStatement insert = connection.prepare(QStringLiteral("INSERT INTO t (x) VALUES (?)"));
    insert.runAgain({qint64(1)});
    // The value 1 is already stored, so the UNIQUE constraint makes this step fail.
    EXPECT_THROW(insert.runAgain({qint64(1)}), SQLiteStoreError);
    // The failed step finalized the statement: every further use is a clear error, not a dead handle.
    const SQLiteStoreError closed =
        SQLiteStoreError::statement(QStringLiteral("pernyataan sudah ditutup setelah gagal"));
    // Covers the ways to use the statement again: a run with a list, a bare step, a bind and a run
    // with direct values. Each must give the same message.
    const std::function<void()> uses[] = {
        [&] { insert.runAgain({qint64(2)}); },
        [&] { insert.step(); },
        [&] { insert.bind({qint64(3)}); },
        [&] { insert.runAgainWith(qint64(4)); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "a finalized statement ran";
        } catch (const SQLiteStoreError& error) {
            EXPECT_EQ(error, closed);
        }
    }
    // Only the first insert counts: the values 2, 3 and 4 of the refused uses never reached the
    // table.
    EXPECT_EQ(connection.query(QStringLiteral("SELECT x FROM t"), {},
                               [](const SQLiteRow& row) { return row.int64(0); }),
              std::vector<qint64>{1});
}

TEST_F(SQLiteConnectionTest, AKeptStatementRunsAgainWithFreshValuesAfterEveryEnding) {
    SQLiteConnection connection(path(), false);
    connection.execute(QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL UNIQUE, y TEXT); INSERT INTO t "
                                      "VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
    // The kept statement is asked for with the same SQL text throughout this test; only the bound
    // value changes between the calls.
    const QString select = QStringLiteral("SELECT x, y FROM t WHERE x >= ? ORDER BY x");
    const auto read = [](const SQLiteRow& row) { return row.string(1); };
    EXPECT_EQ(connection.queryKept(select, {qint64(2)}, read), (std::vector<QString>{u"b"_qs, u"c"_qs}));
    // Only "c" comes back, so the 2 bound by the call before does not linger.
    EXPECT_EQ(connection.queryKept(select, {qint64(3)}, read), std::vector<QString>{u"c"_qs});

    // A mapping that fails halfway resets the kept statement: nothing is left reading the table, and the
    // next run starts from its first row.
    struct MappingFailed {};
    // Starting at 1, the first row maps to "a" and the second one throws, which leaves the
    // statement halfway through its rows.
    EXPECT_THROW(connection.queryKept(select, {qint64(1)},
                                      [](const SQLiteRow& row) -> QString {
                                          if (row.int64(0) == 2) {
                                              throw MappingFailed{};
                                          }
                                          return row.string(1);
                                      }),
                 MappingFailed);
    EXPECT_EQ(connection.queryKept(select, {qint64(1)}, read),
              (std::vector<QString>{u"a"_qs, u"b"_qs, u"c"_qs}));

    // The same statement asked for while its kept copy is still stepping is prepared afresh.
    std::vector<QString> nested;
    // The outer query has a single row, 3, and the inner one runs while that row is still being
    // mapped. Sharing one handle would reset the outer query in the middle of its row.
    connection.queryKept(select, {qint64(3)}, [&](const SQLiteRow& row) {
        nested = connection.queryKept(select, {qint64(1)}, read);
        return row.string(1);
    });
    EXPECT_EQ(nested, (std::vector<QString>{u"a"_qs, u"b"_qs, u"c"_qs}));

    // A kept write that fails is reset, not closed: it runs again with the next values.
    const QString insert = QStringLiteral("INSERT INTO t (x, y) VALUES (?, ?)");
    // The value 1 exists already, so the step fails on the UNIQUE constraint.
    EXPECT_THROW(connection.prepareKept(insert, {qint64(1), u"again"_qs}).step(), SQLiteStoreError);
    // A step returns false when there is no row to read, which is how an INSERT ends.
    EXPECT_FALSE(connection.prepareKept(insert, {qint64(4), u"d"_qs}).step());
    EXPECT_EQ(connection.queryKept(select, {qint64(4)}, read), std::vector<QString>{u"d"_qs});
    // The DROP would fail if a kept statement were still reading the table, so it shows that all
    // of them were reset after use.
    EXPECT_NO_THROW(connection.execute(QStringLiteral("DROP TABLE t")));
}

// A tiny store following the store pattern, to exercise the transaction and lock rules.
class NumberStore {
public:
    // The schema script is handed over at the open. IF NOT EXISTS lets it run again on a file that
    // already has the table without touching its rows.
    explicit NumberStore(const QString& path)
        : database_(path, false,
                    QStringLiteral("CREATE TABLE IF NOT EXISTS numbers (value INTEGER NOT NULL UNIQUE);")) {}

    void replaceAll(const std::vector<qint64>& values) {
        // The delete and all inserts form one transaction, so a reader sees the old set or the new
        // one. An exception from an insert leaves through `transaction`, which rolls everything
        // back and passes the error on.
        database_.transaction([&](SQLiteConnection& connection) {
            connection.run(QStringLiteral("DELETE FROM numbers"));
            for (qint64 value : values) {
                connection.run(QStringLiteral("INSERT INTO numbers (value) VALUES (?)"), {value});
            }
        });
    }

    std::vector<qint64> all() {
        // The rows are gathered into a vector while the lock is held, so the result no longer
        // depends on the connection. Sorting by value makes it comparable with a sorted list.
        return database_.locked([](SQLiteConnection& connection) {
            return connection.query(QStringLiteral("SELECT value FROM numbers ORDER BY value"), {},
                                    [](const SQLiteRow& row) { return row.int64(0); });
        });
    }

private:
    LockedSQLiteConnection database_;
};

TEST_F(SQLiteConnectionTest, SchemaRunsAtEveryWritableOpenAndKeepsData) {
    // The first store is a temporary that closes at the end of this statement, so the data can
    // only come from the file.
    NumberStore(path()).replaceAll({1, 2});
    NumberStore reopened(path());
    EXPECT_EQ(reopened.all(), (std::vector<qint64>{1, 2}));
}

TEST_F(SQLiteConnectionTest, AFailingFifthInsertLeavesTheTableAsBefore) {
    NumberStore store(path());
    store.replaceAll({10, 20, 30});
    try {
        // The second 4 is the fifth value. By then the delete and four inserts have already run
        // inside the transaction and have to be undone.
        store.replaceAll({1, 2, 3, 4, 4, 5});
        FAIL() << "the duplicate insert must fail";
    } catch (const SQLiteStoreError& error) {
        // The error is that of the failed insert, not one that comes from the rollback after it.
        EXPECT_EQ(error,
                  SQLiteStoreError::statement(QStringLiteral("UNIQUE constraint failed: numbers.value")));
    }
    EXPECT_EQ(store.all(), (std::vector<qint64>{10, 20, 30}));
    // The connection stays usable after the rollback.
    store.replaceAll({7});
    EXPECT_EQ(store.all(), std::vector<qint64>{7});
}

TEST_F(SQLiteConnectionTest, TwoThreadsOnOneStoreAreServedOneAfterTheOther) {
    NumberStore store(path());
    // Both lists are ascending, as `all` returns them, and have no value in common. A read between
    // the delete and the last insert would give neither, for example nothing or just 100 and 200.
    const std::vector<qint64> first = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<qint64> second = {100, 200, 300};
    store.replaceAll(first);
    // The reader only sets a flag, and the assertion waits until both threads are done. It is
    // atomic because another thread writes it.
    std::atomic_bool torn = false;
    std::thread writer([&] {
        for (int i = 0; i < 200; ++i) {
            // The table starts with `first`, so round 0 writes `second` and every round really
            // changes the content.
            store.replaceAll(i % 2 == 0 ? second : first);
        }
    });
    std::thread reader([&] {
        for (int i = 0; i < 200; ++i) {
            const auto seen = store.all();
            if (seen != first && seen != second) {
                torn = true;
            }
        }
    });
    // Both threads use the store by reference, so they have to end before it is destroyed and
    // before the flag is judged.
    writer.join();
    reader.join();
    EXPECT_FALSE(torn);
}

} // namespace
