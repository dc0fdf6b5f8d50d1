/*
 * Keeps the tajweed words, their spans and the record of the imported file in SQLite. An import
 * replaces all three tables and the revision in one transaction. Word lookups go through one
 * shared query that reads the matching words first, then their spans, and joins the two in memory
 * by word id. The counts go through a helper that reads a single number, and all access passes
 * through the one connection.
 */
#include "data/tajweed/SQLiteTajweedStore.h"

#include "data/storage/SecondsSince1970.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace tarvilo {

namespace {

// SQLite keeps user_version as a signed 32-bit number, so 3000000000 becomes 2147483647 instead of
// wrapping.
qint64 clampedToInt32(qint64 value) {
    return std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

} // namespace

// The connection receives this script when the store is constructed, and IF NOT EXISTS lets it run
// against a database that already has the tables. The CHECK on tajweed_source limits that table to
// one row. No foreign key links spans to words, so whoever deletes words must delete their spans
// too.
const QString& SQLiteTajweedStore::schemaScript() {
    static const QString script = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tajweed_source ("
        " id INTEGER PRIMARY KEY CHECK (id = 1),"
        " file_name TEXT NOT NULL,"
        " md5 TEXT NOT NULL,"
        " imported_at REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS tajweed_word ("
        " word_id INTEGER PRIMARY KEY,"
        " location TEXT NOT NULL UNIQUE,"
        " surah INTEGER NOT NULL,"
        " ayah INTEGER NOT NULL,"
        " position INTEGER NOT NULL,"
        " text TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS tajweed_word_by_ayah ON tajweed_word (surah, ayah, position);"
        "CREATE TABLE IF NOT EXISTS tajweed_span ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " word_id INTEGER NOT NULL,"
        " location TEXT NOT NULL,"
        " char_start INTEGER NOT NULL,"
        " char_end INTEGER NOT NULL,"
        " source_class TEXT NOT NULL,"
        " rule_code TEXT,"
        " group_id TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS tajweed_span_by_word ON tajweed_span (word_id, id);");
    return script;
}

SQLiteTajweedStore::SQLiteTajweedStore(const QString& path, bool readOnly)
    : connection_(path, readOnly, schemaScript()) {}

void SQLiteTajweedStore::replaceAll(const TajweedDataset& dataset, const TajweedSourceRecord& source,
                                    qint64 revision) {
    connection_.transaction([&](SQLiteConnection& connection) {
        // Table names cannot be bound as parameters, so they are joined into the SQL from this
        // fixed list.
        for (const char* table : {"tajweed_span", "tajweed_word", "tajweed_source"}) {
            connection.run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        // AUTOINCREMENT remembers the highest id even after the rows are gone. Clearing its entry
        // makes span ids start at 1 again with each import.
        connection.run(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'tajweed_span'"));
        // Both inserts are prepared once and run again with new values for each row, which spares
        // parsing the SQL for every word and span.
        SQLiteStatement insertWord =
            connection.prepare(QStringLiteral("INSERT INTO tajweed_word (word_id, location, surah, ayah, "
                                              "position, text) VALUES (?, ?, ?, ?, ?, ?)"));
        SQLiteStatement insertSpan = connection.prepare(
            QStringLiteral("INSERT INTO tajweed_span (word_id, location, char_start, char_end, source_class, "
                           "rule_code, group_id)\nVALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const TajweedWord& word : dataset.words) {
            insertWord.runAgain(
                {word.wordId, word.location, word.surah, word.ayah, word.position, word.text});
            for (const TajweedSpan& span : word.spans) {
                // The rule code is the one span column that may be NULL; the other text columns
                // must have a value.
                const std::optional<QString> code = span.ruleCode();
                insertSpan.runAgain({word.wordId, span.location, span.charStart, span.charEnd,
                                     toRawValue(span.sourceClass), code ? SQLiteValue(*code) : SQLiteValue(),
                                     toRawValue(span.group())});
            }
        }
        // The fixed id 1 meets the table's CHECK, and it is free because the old row was deleted
        // above.
        connection.run(
            QStringLiteral(
                "INSERT INTO tajweed_source (id, file_name, md5, imported_at) VALUES (1, ?, ?, ?)"),
            {source.fileName, source.md5, secondsSince1970(source.importedAt)});
        // The pragma takes no parameters; the number is the store's own clamped integer.
        connection.execute(QStringLiteral("PRAGMA user_version = ") +
                           QString::number(clampedToInt32(revision)));
    });
}

// Returns none until an import has written its row.
std::optional<TajweedSourceRecord> SQLiteTajweedStore::source() {
    return connection_.locked([](SQLiteConnection& connection) -> std::optional<TajweedSourceRecord> {
        SQLiteStatement statement = connection.prepare(
            QStringLiteral("SELECT file_name, md5, imported_at FROM tajweed_source WHERE id = 1"));
        if (!statement.step()) {
            return std::nullopt;
        }
        const SQLiteRow row = statement.row();
        // A stored time that cannot be converted becomes an invalid QDateTime, and the file name
        // and digest are still returned.
        TajweedSourceRecord record{row.string(0), row.string(1),
                                   dateFromSecondsSince1970(row.real(2)).value_or(QDateTime())};
        // Stepping to the end finishes the statement, so it does not hold its read open.
        while (statement.step()) {
        }
        return record;
    });
}

// SQLite reports 0 here for a database whose revision was never set.
qint64 SQLiteTajweedStore::importRevision() {
    return countOf(QStringLiteral("PRAGMA user_version"));
}

// The location column is UNIQUE, so at most one word is found.
std::optional<TajweedWord> SQLiteTajweedStore::word(const QString& location) {
    std::vector<TajweedWord> found = wordsWhere(QStringLiteral("location = ?"), {location});
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

std::optional<TajweedWord> SQLiteTajweedStore::word(qint64 id) {
    std::vector<TajweedWord> found = wordsWhere(QStringLiteral("word_id = ?"), {id});
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

std::vector<TajweedWord> SQLiteTajweedStore::words(qint64 surah, qint64 ayah) {
    std::vector<TajweedWord> found = wordsWhere(QStringLiteral("surah = ? AND ayah = ?"), {surah, ayah});
    // The shared query orders by word id, while callers of this overload get the words by position
    // in the ayah. The stable sort keeps id order between equal positions.
    std::stable_sort(found.begin(), found.end(),
                     [](const TajweedWord& a, const TajweedWord& b) { return a.position < b.position; });
    return found;
}

// Both ends are included: the pair 5 and 7 selects ids 5, 6 and 7. A pair whose first id is above
// the second selects nothing.
std::vector<TajweedWord> SQLiteTajweedStore::words(std::pair<qint64, qint64> wordIds) {
    return wordsWhere(QStringLiteral("word_id BETWEEN ? AND ?"), {wordIds.first, wordIds.second});
}

qint64 SQLiteTajweedStore::wordCount() {
    return countOf(QStringLiteral("SELECT COUNT(*) FROM tajweed_word"));
}

// Counts each word once however many spans it has, including spans whose class the word lookups
// skip.
qint64 SQLiteTajweedStore::taggedWordCount() {
    return countOf(QStringLiteral("SELECT COUNT(DISTINCT word_id) FROM tajweed_span"));
}

qint64 SQLiteTajweedStore::spanCount() {
    return countOf(QStringLiteral("SELECT COUNT(*) FROM tajweed_span"));
}

// A class without spans has no entry in the map, rather than a count of 0. The keys are the stored
// class texts, whether or not they are recognised.
std::map<QString, qint64> SQLiteTajweedStore::spanCountsByClass() {
    return connection_.locked([](SQLiteConnection& connection) {
        std::map<QString, qint64> counts;
        SQLiteStatement statement = connection.prepare(
            QStringLiteral("SELECT source_class, COUNT(*) FROM tajweed_span GROUP BY source_class"));
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            counts[row.string(0)] = row.int64(1);
        }
        return counts;
    });
}

// The condition is pasted into both queries and the same values are bound to each, so its
// placeholders must match the values in number and order. It may name only columns of
// tajweed_word.
std::vector<TajweedWord> SQLiteTajweedStore::wordsWhere(const QString& condition,
                                                        const std::vector<SQLiteValue>& values) {
    return connection_.locked([&](SQLiteConnection& connection) {
        const std::vector<WordRow> rows = connection.query(
            QStringLiteral(
                "SELECT word_id, surah, ayah, position, location, text FROM tajweed_word\nWHERE ") +
                condition + QStringLiteral(" ORDER BY word_id"),
            values, [](const SQLiteRow& row) {
                return WordRow{row.int64(0), row.int64(1),  row.int64(2),
                               row.int64(3), row.string(4), row.string(5)};
            });
        if (rows.empty()) {
            return std::vector<TajweedWord>{};
        }
        std::unordered_map<qint64, std::vector<TajweedSpan>> spans;
        // Spans arrive by start, and at an equal start the longer comes first: 0 to 5 precedes 0
        // to 2. The id settles exact ties in insertion order.
        SQLiteStatement statement = connection.prepare(
            QStringLiteral("SELECT word_id, location, char_start, char_end, source_class FROM tajweed_span\n"
                           "WHERE word_id IN (SELECT word_id FROM tajweed_word WHERE ") +
                condition + QStringLiteral(")\nORDER BY word_id, char_start, char_end DESC, id"),
            values);
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            const std::optional<TajweedSourceClass> sourceClass =
                tajweedSourceClassFromRawValue(row.string(4));
            // A span of an unknown class is left out, but its word is still returned.
            if (!sourceClass) {
                continue;
            }
            spans[row.int64(0)].push_back(
                TajweedSpan{row.string(1), row.int64(2), row.int64(3), *sourceClass});
        }
        std::vector<TajweedWord> words;
        words.reserve(rows.size());
        for (const WordRow& row : rows) {
            // Word ids are unique among the rows, so each span list is used once and can be moved
            // out.
            auto found = spans.find(row.wordId);
            words.push_back(
                TajweedWord{row.wordId, row.surah, row.ayah, row.position, row.location, row.text,
                            found == spans.end() ? std::vector<TajweedSpan>{} : std::move(found->second)});
        }
        return words;
    });
}

// Reads the first column of the first row, so the SQL should yield a single number; no row counts
// as 0.
qint64 SQLiteTajweedStore::countOf(const QString& sql) {
    return connection_.locked([&](SQLiteConnection& connection) -> qint64 {
        SQLiteStatement statement = connection.prepare(sql);
        if (!statement.step()) {
            return 0;
        }
        const qint64 count = statement.row().int64(0);
        while (statement.step()) {
        }
        return count;
    });
}

} // namespace tarvilo
