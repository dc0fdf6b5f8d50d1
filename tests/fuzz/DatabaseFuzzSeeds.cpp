// Writes seeds of the two database fuzzers: sound databases of each kind, and the same databases with a view
// named like one of their tables (recursive, so that reading it never ends) or with a trigger.
//   DatabaseFuzzSeeds <export database corpus> <library corpus>

#include "data/library/SQLiteLibraryStore.h"
#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>

using namespace tarvilo;

namespace {

// The table is renamed first to free its name for the view. The view selects the stored table's
// own columns, so queries written for the table still fit, but joins them with an endless counter,
// so one stored row repeats forever.
const QString kRecursiveView = QStringLiteral(
    "ALTER TABLE %1 RENAME TO stored_%1; CREATE VIEW %1 AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT "
    "n + 1 FROM r) SELECT stored_%1.* FROM stored_%1, r");
// Creating the trigger does not run it. A later insert would copy the whole table into itself: one
// row plus a new one makes two, then four.
const QString kTrigger =
    QStringLiteral("CREATE TRIGGER grow_%1 AFTER INSERT ON %1 BEGIN INSERT INTO %1 SELECT * FROM %1; END");

/// Writes `name` made by `make`, then a copy with a recursive view in place of `table` and one with a
/// trigger on it.
void writeWithDamages(const QDir& folder, const QString& name, const QString& table,
                      const std::function<void(const QString& path)>& make) {
    const QString sound = folder.filePath(name + QStringLiteral(".db"));
    // An earlier run's file has to go first, or creating the tables again would fail.
    QFile::remove(sound);
    make(sound);
    // Both copies start from the sound file, so each has one kind of damage: "layout" yields
    // layout.db, layout-view.db and layout-trigger.db.
    for (const auto& [suffix, sql] : {std::pair(QStringLiteral("-view"), kRecursiveView),
                                      std::pair(QStringLiteral("-trigger"), kTrigger)}) {
        const QString damaged = folder.filePath(name + suffix + QStringLiteral(".db"));
        // QFile::copy does not overwrite, so a leftover copy would otherwise stay and be altered a
        // second time.
        QFile::remove(damaged);
        QFile::copy(sound, damaged);
        // The table name replaces every %1 in the statement.
        SQLiteConnection(damaged, false, SQLiteConnection::SchemaObjects::any).execute(sql.arg(table));
    }
}

// The connection is a temporary that is destroyed before this returns, so the file is no longer
// held when it is copied.
void execute(const QString& path, const QString& sql) {
    SQLiteConnection(path, false, SQLiteConnection::SchemaObjects::any).execute(sql);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <export database corpus> <library corpus>\n", argv[0]);
        return 2;
    }
    const QDir exports(QString::fromLocal8Bit(argv[1]));
    const QDir library(QString::fromLocal8Bit(argv[2]));
    // mkpath also succeeds when the folder already exists, so the seeds can be written again into
    // the same corpus.
    if (!exports.mkpath(QStringLiteral(".")) || !library.mkpath(QStringLiteral("."))) {
        return 1;
    }
    // One page with a heading line and an ayah line over words 1 to 2, the two word ids in the
    // shared text that the export database fuzzer supplies, so the sound seed refers to words that
    // exist.
    writeWithDamages(exports, QStringLiteral("layout"), QStringLiteral("pages"), [](const QString& path) {
        execute(path, QStringLiteral(
                          "CREATE TABLE pages (page_number INTEGER, line_number INTEGER, line_type TEXT, "
                          "is_centered INTEGER, first_word_id INTEGER, last_word_id INTEGER, surah_number "
                          "INTEGER); CREATE TABLE info (name TEXT, number_of_pages INTEGER, lines_per_page "
                          "INTEGER, font_name TEXT); INSERT INTO pages VALUES (1, 1, 'surah_name', 1, NULL, "
                          "NULL, 1), (1, 2, 'ayah', 0, 1, 2, NULL); INSERT INTO info VALUES ('seed', 1, 15, "
                          "'v1')"));
    });
    // The ayahs 1:1 and 1:2 are the ones that fuzzer passes to the topic reader.
    writeWithDamages(exports, QStringLiteral("topics"), QStringLiteral("topics"), [](const QString& path) {
        execute(path,
                QStringLiteral(
                    "CREATE TABLE topics (topic_id INTEGER, name TEXT, arabic_name TEXT, parent_id "
                    "INTEGER, thematic_parent_id INTEGER, ontology_parent_id INTEGER, description TEXT, "
                    "wiki_link TEXT, thematic INTEGER, ontology INTEGER, ayahs TEXT, related_topics "
                    "TEXT); INSERT INTO topics VALUES (1, 'seed', NULL, NULL, NULL, NULL, NULL, NULL, 1, "
                    "0, '1:1,1:2', '')"));
    });
    // The store sets up its own tables here, so this seed follows the library's real schema. The
    // bookmark gives the table a row, without which the recursive view would have nothing to
    // repeat. The store is destroyed when the function returns, before the copies are made.
    writeWithDamages(library, QStringLiteral("library"), QStringLiteral("bookmark"), [](const QString& path) {
        SQLiteLibraryStore store(path);
        store.addBookmark(1, 1, std::nullopt, 0);
    });
    return 0;
}
