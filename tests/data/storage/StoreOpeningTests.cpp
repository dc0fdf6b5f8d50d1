/*
 * Checks that each store refuses to open a database whose schema holds a view or a trigger. For
 * each pairing of store and damage, the store first creates a healthy file, a plain connection
 * then alters its schema, and the store is opened again with the read-only flag off and on. Both
 * attempts must throw an open error naming the offending object and leave the file's bytes as they
 * were.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/storage/SQLiteConnection.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/translation/SQLiteTranslationStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// A file that can't be opened gives the same empty array as an empty file.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A file of the user's or of a data root may have been damaged or planted: a view named like one of the
/// store's tables (recursive, so that reading it never ends) or a trigger on one (which would run on every
/// write) must keep the store from opening, quickly and without touching the file.
TEST(StoreOpeningTest, EveryStoreRefusesADatabaseWhoseSchemaCouldRunAnything) {
    using Open = std::function<void(const QString& path, bool readOnly)>;
    // The store is a local of the inner lambda, so it is destroyed before the call returns and
    // none outlives its own opening.
    const auto either = [](auto make) -> Open {
        return [make](const QString& path, bool readOnly) { make(path, readOnly); };
    };
    // These constructors are given no read-only flag, so the value is dropped and both passes of
    // the loop open the store the same way.
    const auto writableOnly = [](auto make) -> Open {
        return [make](const QString& path, bool) { make(path); };
    };
    const std::pair<const char*, Open> stores[] = {
        {"library", writableOnly([](const QString& p) { SQLiteLibraryStore store(p); })},
        {"search index", writableOnly([](const QString& p) { SQLiteSearchIndex index(p); })},
        {"translations", writableOnly([](const QString& p) { SQLiteTranslationStore store(p); })},
        {"mushaf", either([](const QString& p, bool r) { SQLiteMushafStore store(p, r); })},
        {"surah information", either([](const QString& p, bool r) { SQLiteSurahInfoStore store(p, r); })},
        {"tafsir", either([](const QString& p, bool r) { SQLiteTafsirStore store(p, r); })},
        {"recitation", either([](const QString& p, bool r) { SQLiteRecitationStore store(p, r); })},
        {"tajweed", either([](const QString& p, bool r) { SQLiteTajweedStore store(p, r); })},
        {"morphology", either([](const QString& p, bool r) { SQLiteMorphologyStore store(p, r); })},
    };
    struct Damage {
        const char* name;
        /// SQL for the store's first table, named %1.
        const char* sql;
        // Word the error message must contain, which ties the refusal to this damage and not to
        // some other failure.
        const char* refused;
    };
    // The view takes over the name of the renamed table, and its counter r yields 1, 2, 3 and so
    // on with no end condition. The trigger's RAISE(IGNORE) would silently skip inserted rows.
    const Damage damages[] = {
        {"recursive view named like a table",
         "ALTER TABLE \"%1\" RENAME TO \"old_%1\"; CREATE VIEW \"%1\" AS WITH RECURSIVE r(n) AS (SELECT 1 "
         "UNION ALL SELECT n + 1 FROM r) SELECT * FROM \"old_%1\", r",
         "view"},
        {"trigger", "CREATE TRIGGER \"grow\" BEFORE INSERT ON \"%1\" BEGIN SELECT RAISE(IGNORE); END",
         "trigger"},
    };
    QTemporaryDir dir;
    for (const auto& [storeName, open] : stores) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(storeName) + ", " + damage.name);
            // Each pairing gets its own file, such as "library-trigger.sqlite", so one damage
            // never meets another.
            const QString path = dir.filePath(QString::fromLatin1(storeName) + QLatin1Char('-') +
                                              QString::fromLatin1(damage.name) + QStringLiteral(".sqlite"));
            // Creates the tables to be damaged. It stands outside the try block, so an exception
            // here fails the test.
            open(path, false);
            {
                // The inner block destroys this connection before the bytes are read and the store
                // opens the file again.
                SQLiteConnection planter(path, false, SQLiteConnection::SchemaObjects::any);
                // SQLite's internal tables are left out, and ordering by name makes the choice
                // repeatable.
                const std::vector<QString> tables = planter.query(
                    QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                   "'sqlite_%' ORDER BY name LIMIT 1"),
                    {}, [](const SQLiteRow& row) { return row.string(0); });
                // Guards the front() call below, which needs at least one table.
                ASSERT_EQ(tables.size(), 1U);
                planter.execute(QString::fromLatin1(damage.sql).arg(tables.front()));
            }
            // Read after the damage, so the comparison covers only what the refused openings do.
            const QByteArray before = bytesOf(path);
            for (const bool readOnly : {false, true}) {
                try {
                    open(path, readOnly);
                    // Does not stop the test, so the other mode is still tried.
                    ADD_FAILURE() << "opened, read-only " << readOnly;
                } catch (const SQLiteStoreError& error) {
                    EXPECT_EQ(error.kind, SQLiteStoreError::Kind::open);
                    EXPECT_TRUE(error.message.contains(QString::fromLatin1(damage.refused)))
                        << error.message.toStdString();
                }
            }
            EXPECT_EQ(bytesOf(path), before);
        }
    }
}

} // namespace
