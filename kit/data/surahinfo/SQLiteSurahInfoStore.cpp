/*
 * Keeps the introductions of each language in one table and the record of the file they came from
 * in a second, both keyed by the language's raw value. `replace` rewrites both tables for one
 * language within a single `transaction` call, while the readers go through `locked` and turn rows
 * into values inside the query callback. An unknown language or an unusable time in a stored
 * source row does not make the whole list fail.
 */
#include "data/surahinfo/SQLiteSurahInfoStore.h"

#include "data/storage/SecondsSince1970.h"

#include <QTimeZone>
#include <cmath>

namespace tarvilo {

namespace {

} // namespace

const QString& SQLiteSurahInfoStore::schemaScript() {
    // Language and surah together form the key, so a language holds at most one row per surah, and
    // lookups by both columns or by language alone can use that key.
    static const QString script = QStringLiteral("CREATE TABLE IF NOT EXISTS surah_info_source ("
                                                 " language TEXT PRIMARY KEY,"
                                                 " file_name TEXT NOT NULL,"
                                                 " md5 TEXT NOT NULL,"
                                                 " imported_at REAL NOT NULL);"
                                                 "CREATE TABLE IF NOT EXISTS surah_info ("
                                                 " language TEXT NOT NULL,"
                                                 " surah INTEGER NOT NULL,"
                                                 " name TEXT NOT NULL,"
                                                 " text TEXT NOT NULL,"
                                                 " short_text TEXT NOT NULL,"
                                                 " PRIMARY KEY (language, surah)) WITHOUT ROWID;");
    return script;
}

SQLiteSurahInfoStore::SQLiteSurahInfoStore(const QString& path, bool readOnly)
    : connection_(path, readOnly, schemaScript()) {}

void SQLiteSurahInfoStore::replace(SurahInfoLanguage language, const std::vector<SurahInfoEntry>& entries,
                                   const SurahInfoSourceRecord& source) {
    // The rows are filed under this code alone; a language named in `source` or in an entry is not
    // looked at.
    const QString code = language.rawValue();
    connection_.transaction([&](SQLiteConnection& connection) {
        // The old rows go first, since new ones would clash with their primary keys. With no
        // entries, the language ends up with a source record and no introductions.
        connection.run(QStringLiteral("DELETE FROM surah_info WHERE language = ?"), {code});
        connection.run(QStringLiteral("DELETE FROM surah_info_source WHERE language = ?"), {code});
        SQLiteStatement insert = connection.prepare(QStringLiteral(
            "INSERT INTO surah_info (language, surah, name, text, short_text) VALUES (?, ?, ?, ?, ?)"));
        for (const SurahInfoEntry& entry : entries) {
            insert.runAgain({code, entry.surah, entry.name, entry.text, entry.shortText});
        }
        connection.run(QStringLiteral("INSERT INTO surah_info_source (language, file_name, md5, imported_at) "
                                      "VALUES (?, ?, ?, ?)"),
                       {code, source.fileName, source.md5, secondsSince1970(source.importedAt)});
    });
}

std::vector<SurahInfoSourceRecord> SQLiteSurahInfoStore::sources() {
    const auto rows = connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral(
                "SELECT language, file_name, md5, imported_at FROM surah_info_source ORDER BY language"),
            {}, [](const SQLiteRow& row) -> std::optional<SurahInfoSourceRecord> {
                const std::optional<SurahInfoLanguage> language =
                    SurahInfoLanguage::fromRawValue(row.string(0));
                // A code that maps to no language gives an empty result, which is dropped below,
                // so the other sources still come through.
                if (!language) {
                    return std::nullopt;
                }
                // A stored time that names no instant becomes a null QDateTime, so the record is
                // still listed.
                return SurahInfoSourceRecord{*language, row.string(1), row.string(2),
                                             dateFromSecondsSince1970(row.real(3)).value_or(QDateTime())};
            });
    });
    std::vector<SurahInfoSourceRecord> records;
    for (const auto& row : rows) {
        if (row) {
            records.push_back(*row);
        }
    }
    return records;
}

std::optional<SurahInfoEntry> SQLiteSurahInfoStore::entry(SurahInfoLanguage language, qint64 surah) {
    auto rows = connection_.locked([&](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT name, text, short_text FROM surah_info WHERE language = ? AND surah = ?"),
            {language.rawValue(), surah}, [&](const SQLiteRow& row) {
                return SurahInfoEntry{language, surah, row.string(0), row.string(1), row.string(2)};
            });
    });
    // The primary key allows one row at most, so the first row is the whole answer.
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

qint64 SQLiteSurahInfoStore::count(SurahInfoLanguage language) {
    const auto counts = connection_.locked([&](SQLiteConnection& connection) {
        return connection.query(QStringLiteral("SELECT COUNT(*) FROM surah_info WHERE language = ?"),
                                {language.rawValue()}, [](const SQLiteRow& row) { return row.int64(0); });
    });
    // COUNT(*) yields one row even when nothing matches; the test only keeps `front` off an empty
    // vector.
    return counts.empty() ? 0 : counts.front();
}

} // namespace tarvilo
