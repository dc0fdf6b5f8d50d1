/*
 * Keeps tafsir passages, similar ayahs, topics and themes in one SQLite database. Every replace
 * method works in a single transaction: old rows out, new rows in, then the source record, so data
 * and record change together. Reads run under the connection's lock; those for topics and themes
 * first test that their tables exist and otherwise return an empty result. A passage text is
 * stored once, and tafsir_ayah leads to it from each ayah it covers.
 */
#include "data/tafsir/SQLiteTafsirStore.h"

#include "data/storage/JsonInteger.h"
#include "data/storage/SecondsSince1970.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

// Absent text is passed as a default SQLiteValue, not as an empty string, for the columns that
// allow NULL.
SQLiteValue optionalSQLiteText(const std::optional<QString>& text) {
    return text ? SQLiteValue(*text) : SQLiteValue();
}

// The name is bound as a value, and one returned row is proof enough. Views do not count, because
// of the type condition.
bool hasTable(SQLiteConnection& connection, const QString& table) {
    SQLiteStatement statement = connection.prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
    return statement.step();
}

// Reads the first column of the first row; a query without rows counts as 0.
qint64 countOf(SQLiteConnection& connection, const QString& sql,
               const std::vector<SQLiteValue>& values = {}) {
    SQLiteStatement statement = connection.prepare(sql, values);
    return statement.step() ? statement.row().int64(0) : 0;
}

// The resource is the primary key, so the old record must go before the new one can be inserted.
// Call it inside the transaction that replaces the data, or the digest could describe rows that
// were never written.
void writeSource(SQLiteConnection& connection, const TafsirSourceRecord& source) {
    connection.run(QStringLiteral("DELETE FROM tafsir_source WHERE resource = ?"), {source.resource});
    connection.run(
        QStringLiteral(
            "INSERT INTO tafsir_source (resource, file_name, md5, imported_at) VALUES (?, ?, ?, ?)"),
        {source.resource, source.fileName, source.md5, secondsSince1970(source.importedAt)});
}

// infoFromRow reads these columns by position: format is 5 and is_default is 6. Change the order
// in both places together.
const QString kCatalogColumns =
    QStringLiteral("id, name, language, qul_title, qul_download, format, is_default");
// topicFromRow depends on this order, and topicsContaining repeats it with a table prefix, so all
// three must agree.
const QString kTopicColumns = QStringLiteral("id, name, arabic_name, is_thematic, is_ontology, ayah_count");

// An unknown format gives no value instead of an error, so one such row does not make the whole
// catalogue unreadable.
std::optional<TafsirInfo> infoFromRow(const SQLiteRow& row) {
    const std::optional<TafsirTextFormat> format = TafsirTextFormat::fromRawValue(row.string(5));
    if (!format) {
        return std::nullopt;
    }
    return TafsirInfo{row.string(0), row.string(1), row.string(2), row.string(3),
                      row.int64(4),  *format,       row.boolean(6)};
}

AyahTopic topicFromRow(const SQLiteRow& row) {
    // An empty Arabic name is reported as none, so callers need not handle a present but empty
    // one.
    const QString arabic = row.string(2);
    return AyahTopic{row.int64(0),   row.string(1),  arabic.isEmpty() ? std::nullopt : std::optional(arabic),
                     row.boolean(3), row.boolean(4), row.int64(5)};
}

// Drops the rows that could not be decoded and keeps the order of the rest.
template <class T> std::vector<T> present(const std::vector<std::optional<T>>& rows) {
    std::vector<T> values;
    for (const auto& row : rows) {
        if (row) {
            values.push_back(*row);
        }
    }
    return values;
}

} // namespace

// IF NOT EXISTS leaves existing tables and their rows alone, which also means that editing a
// column list here does not alter a table already created. The primary keys carry rules: an ayah
// belongs to at most one passage per tafsir, and a topic lists an ayah once. The key of topic_ayah
// starts with the topic, so the extra index serves lookups that start from an ayah.
const QString& SQLiteTafsirStore::schemaScript() {
    static const QString script = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tafsir_source ("
        " resource TEXT PRIMARY KEY, file_name TEXT NOT NULL, md5 TEXT NOT NULL, imported_at REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS tafsir_catalog ("
        " id TEXT PRIMARY KEY, name TEXT NOT NULL, language TEXT NOT NULL, qul_title TEXT NOT NULL,"
        " qul_download INTEGER NOT NULL, format TEXT NOT NULL, is_default INTEGER NOT NULL,"
        " sort_order INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS tafsir_passage ("
        " tafsir_id TEXT NOT NULL, first_surah INTEGER NOT NULL, first_ayah INTEGER NOT NULL,"
        " last_surah INTEGER NOT NULL, last_ayah INTEGER NOT NULL, text TEXT NOT NULL,"
        " PRIMARY KEY (tafsir_id, first_surah, first_ayah)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS tafsir_ayah ("
        " tafsir_id TEXT NOT NULL, surah INTEGER NOT NULL, ayah INTEGER NOT NULL,"
        " first_surah INTEGER NOT NULL, first_ayah INTEGER NOT NULL,"
        " PRIMARY KEY (tafsir_id, surah, ayah)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS similar_ayah ("
        " surah INTEGER NOT NULL, ayah INTEGER NOT NULL, rank INTEGER NOT NULL,"
        " match_surah INTEGER NOT NULL, match_ayah INTEGER NOT NULL, matched_words_count INTEGER NOT NULL,"
        " coverage INTEGER NOT NULL, score INTEGER NOT NULL, match_words TEXT NOT NULL,"
        " PRIMARY KEY (surah, ayah, rank)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS topic ("
        " id INTEGER PRIMARY KEY, name TEXT NOT NULL, arabic_name TEXT, parent_id INTEGER,"
        " thematic_parent_id INTEGER, ontology_parent_id INTEGER, description TEXT, wiki_link TEXT,"
        " is_thematic INTEGER NOT NULL, is_ontology INTEGER NOT NULL, ayahs_source TEXT NOT NULL,"
        " related_source TEXT NOT NULL, ayah_count INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS topic_ayah ("
        " topic_id INTEGER NOT NULL, surah INTEGER NOT NULL, ayah INTEGER NOT NULL,"
        " PRIMARY KEY (topic_id, surah, ayah)) WITHOUT ROWID;"
        "CREATE INDEX IF NOT EXISTS topic_ayah_by_ayah ON topic_ayah (surah, ayah);"
        "CREATE TABLE IF NOT EXISTS ayah_theme ("
        " surah INTEGER NOT NULL, ayah_from INTEGER NOT NULL, ayah_to INTEGER NOT NULL,"
        " title TEXT NOT NULL, keywords TEXT NOT NULL,"
        " PRIMARY KEY (surah, ayah_from, ayah_to)) WITHOUT ROWID;");
    return script;
}

// Integers need no escaping, so the JSON is joined by hand: {{1,3},{5,7}} becomes "[[1,3],[5,7]]"
// and an empty list becomes "[]". matchWordsFromJson reads this form back.
QString SQLiteTafsirStore::matchWordsJson(const std::vector<std::vector<qint64>>& matchWords) {
    QStringList runs;
    for (const std::vector<qint64>& run : matchWords) {
        QStringList numbers;
        for (const qint64 number : run) {
            numbers.append(QString::number(number));
        }
        runs.append(QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return QLatin1Char('[') + runs.join(QLatin1Char(',')) + QLatin1Char(']');
}

// All or nothing: one element of the wrong kind empties the whole result. "[[1,3],5]" gives no
// runs at all, not just the first. Callers cannot tell this from a stored "[]".
std::vector<std::vector<qint64>> SQLiteTafsirStore::matchWordsFromJson(const QString& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray()) {
        return {};
    }
    std::vector<std::vector<qint64>> result;
    for (const QJsonValue& run : document.array()) {
        if (!run.isArray()) {
            return {};
        }
        std::vector<qint64> numbers;
        for (const QJsonValue& value : run.toArray()) {
            const std::optional<qint64> number = jsonInteger(value);
            if (!number) {
                return {};
            }
            numbers.push_back(*number);
        }
        result.push_back(std::move(numbers));
    }
    return result;
}

SQLiteTafsirStore::SQLiteTafsirStore(const QString& path, bool readOnly)
    : connection_(path, readOnly, schemaScript()) {}

void SQLiteTafsirStore::replaceTopics(const std::vector<AyahTopicRecord>& records,
                                      const TafsirSourceRecord& source) {
    connection_.transaction([&](SQLiteConnection& connection) {
        // The schema declares no foreign keys, so deleting topics would not remove their ayah
        // pairs; both tables are cleared explicitly.
        connection.run(QStringLiteral("DELETE FROM topic_ayah"));
        connection.run(QStringLiteral("DELETE FROM topic"));
        // Both inserts are prepared once and run again with new values for each row.
        SQLiteStatement insertTopic = connection.prepare(QStringLiteral(
            "INSERT INTO topic (id, name, arabic_name, parent_id, thematic_parent_id, ontology_parent_id, "
            "description, wiki_link, is_thematic, is_ontology, ayahs_source, related_source, ayah_count) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        SQLiteStatement insertAyah = connection.prepare(
            QStringLiteral("INSERT INTO topic_ayah (topic_id, surah, ayah) VALUES (?, ?, ?)"));
        for (const AyahTopicRecord& record : records) {
            // ayah_count is stored with the topic so that reads can show and sort by it without
            // counting pairs. It must match the rows inserted below: a record with three ayahs
            // stores 3 and adds three pairs. An ayah repeated within one record would violate the
            // primary key of topic_ayah.
            insertTopic.runAgain({record.id, record.name, optionalSQLiteText(record.arabicName),
                                  record.parentId, record.thematicParentId, record.ontologyParentId,
                                  optionalSQLiteText(record.description), optionalSQLiteText(record.wikiLink),
                                  record.isThematic, record.isOntology, record.ayahsSource,
                                  record.relatedSource, qint64(record.ayahs.size())});
            for (const AyahLocation& ayah : record.ayahs) {
                insertAyah.runAgain({record.id, ayah.surah, ayah.ayah});
            }
        }
        writeSource(connection, source);
    });
}

void SQLiteTafsirStore::replaceThemes(const std::vector<AyahThemeRange>& ranges,
                                      const TafsirSourceRecord& source) {
    connection_.transaction([&](SQLiteConnection& connection) {
        // The entire table is replaced, so `ranges` must hold all themes. Two ranges with the same
        // surah, start and end would violate the primary key.
        connection.run(QStringLiteral("DELETE FROM ayah_theme"));
        SQLiteStatement insert = connection.prepare(QStringLiteral(
            "INSERT INTO ayah_theme (surah, ayah_from, ayah_to, title, keywords) VALUES (?, ?, ?, ?, ?)"));
        for (const AyahThemeRange& range : ranges) {
            insert.runAgain({range.surah, range.ayahFrom, range.ayahTo, range.title, range.keywords});
        }
        writeSource(connection, source);
    });
}

std::vector<AyahThemeRange> SQLiteTafsirStore::themesContaining(const AyahLocation& location) {
    return connection_.locked([&](SQLiteConnection& connection) -> std::vector<AyahThemeRange> {
        if (!hasTable(connection, QStringLiteral("ayah_theme"))) {
            return {};
        }
        // The ayah is bound twice, once against each end, and both ends are inclusive. The
        // narrowest range comes first: for 2:255, a theme on 255 to 255 (difference 0) precedes
        // one on 250 to 260 (difference 10). Equal widths are ordered by their start.
        return connection.query(
            QStringLiteral("SELECT title, surah, ayah_from, ayah_to, keywords FROM ayah_theme "
                           "WHERE surah = ? AND ayah_from <= ? AND ayah_to >= ? "
                           "ORDER BY ayah_to - ayah_from, ayah_from"),
            {location.surah, location.ayah, location.ayah}, [](const SQLiteRow& row) {
                return AyahThemeRange{row.string(0), row.int64(1), row.int64(2), row.int64(3), row.string(4)};
            });
    });
}

std::vector<AyahTopic> SQLiteTafsirStore::topicsContaining(const AyahLocation& location) {
    return connection_.locked([&](SQLiteConnection& connection) -> std::vector<AyahTopic> {
        // The query joins both tables, so either one missing must end the lookup before the
        // statement is prepared.
        if (!hasTable(connection, QStringLiteral("topic")) ||
            !hasTable(connection, QStringLiteral("topic_ayah"))) {
            return {};
        }
        // Thematic topics lead, and within each group those with fewer ayahs come first; the id
        // settles ties so the order is repeatable. A pair whose topic has no row is left out by
        // the inner join.
        return connection.query(
            QStringLiteral("SELECT t.id, t.name, t.arabic_name, t.is_thematic, t.is_ontology, t.ayah_count "
                           "FROM topic_ayah a JOIN topic t ON t.id = a.topic_id "
                           "WHERE a.surah = ? AND a.ayah = ? "
                           "ORDER BY t.is_thematic DESC, t.ayah_count, t.id"),
            {location.surah, location.ayah}, topicFromRow);
    });
}

std::vector<AyahLocation> SQLiteTafsirStore::topicAyahs(qint64 topicId) {
    return connection_.locked([&](SQLiteConnection& connection) -> std::vector<AyahLocation> {
        if (!hasTable(connection, QStringLiteral("topic_ayah"))) {
            return {};
        }
        // An unknown topic gives an empty list, the same answer as a missing table.
        return connection.query(
            QStringLiteral("SELECT surah, ayah FROM topic_ayah WHERE topic_id = ? ORDER BY surah, ayah"),
            {topicId}, [](const SQLiteRow& row) {
                return AyahLocation{row.int64(0), row.int64(1)};
            });
    });
}

std::optional<AyahTopic> SQLiteTafsirStore::topic(qint64 id) {
    return connection_.locked([&](SQLiteConnection& connection) -> std::optional<AyahTopic> {
        if (!hasTable(connection, QStringLiteral("topic"))) {
            return std::nullopt;
        }
        SQLiteStatement statement =
            connection.prepare(QStringLiteral("SELECT %1 FROM topic WHERE id = ?").arg(kTopicColumns), {id});
        if (!statement.step()) {
            return std::nullopt;
        }
        return topicFromRow(statement.row());
    });
}

// SQLite cannot bind a table name as a parameter, so it is joined into the SQL text; pass only
// fixed names, never outside input. The table test comes first because preparing a count on a
// missing table is an error.
qint64 SQLiteTafsirStore::countIfPresent(const QString& table) {
    return connection_.locked([&](SQLiteConnection& connection) -> qint64 {
        if (!hasTable(connection, table)) {
            return 0;
        }
        // `table` is one of the store's own names.
        return countOf(connection, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    });
}

qint64 SQLiteTafsirStore::themeCount() {
    return countIfPresent(QStringLiteral("ayah_theme"));
}

qint64 SQLiteTafsirStore::topicCount() {
    return countIfPresent(QStringLiteral("topic"));
}

// Counts pairs, not ayahs: an ayah listed under three topics adds three.
qint64 SQLiteTafsirStore::topicAyahPairCount() {
    return countIfPresent(QStringLiteral("topic_ayah"));
}

void SQLiteTafsirStore::replaceTafsir(const TafsirInfo& info, const std::vector<TafsirPassage>& passages,
                                      const TafsirSourceRecord& source) {
    connection_.transaction([&](SQLiteConnection& connection) {
        // Only this tafsir's rows go; the others share the tables. Passages and their ayah rows
        // must be removed together, since the lookup joins them.
        connection.run(QStringLiteral("DELETE FROM tafsir_passage WHERE tafsir_id = ?"), {info.id});
        connection.run(QStringLiteral("DELETE FROM tafsir_ayah WHERE tafsir_id = ?"), {info.id});
        // Keeps at most one default: a new default takes the flag from all others. A tafsir that
        // is not the default leaves their flags alone, so the catalogue may have no default.
        if (info.isDefault) {
            connection.run(QStringLiteral("UPDATE tafsir_catalog SET is_default = 0 WHERE id <> ?"),
                           {info.id});
        }
        // The old position has to be read before the row is deleted below, so that importing a
        // tafsir again keeps its place in the list.
        SQLiteStatement existing = connection.prepare(
            QStringLiteral("SELECT sort_order FROM tafsir_catalog WHERE id = ?"), {info.id});
        const std::optional<qint64> previous =
            existing.step() ? std::optional(existing.row().int64(0)) : std::nullopt;
        // Ends the open SELECT on tafsir_catalog before that table is written to.
        existing.finalize();
        // The position after the last one, used only for a tafsir not yet in the catalogue. With
        // orders 0, 1 and 3 it is 4; in an empty table MAX is NULL and COALESCE makes it 0.
        const qint64 next = countOf(
            connection, QStringLiteral("SELECT COALESCE(MAX(sort_order) + 1, 0) FROM tafsir_catalog"));
        connection.run(QStringLiteral("DELETE FROM tafsir_catalog WHERE id = ?"), {info.id});
        connection.run(
            QStringLiteral("INSERT INTO tafsir_catalog (id, name, language, qul_title, qul_download, "
                           "format, is_default, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {info.id, info.name, info.language, info.qulTitle, info.qulDownload, info.format.rawValue(),
             info.isDefault, previous.value_or(next)});
        SQLiteStatement insertPassage = connection.prepare(QStringLiteral(
            "INSERT INTO tafsir_passage (tafsir_id, first_surah, first_ayah, last_surah, last_ayah, "
            "text) VALUES (?, ?, ?, ?, ?, ?)"));
        SQLiteStatement insertAyah =
            connection.prepare(QStringLiteral("INSERT INTO tafsir_ayah (tafsir_id, surah, ayah, first_surah, "
                                              "first_ayah) VALUES (?, ?, ?, ?, ?)"));
        // Each passage adds one text row, plus one row per covered ayah that points back to the
        // passage's first ayah. A passage whose ayahs() lists 2:1 to 2:5 adds five such rows, all
        // naming 2:1. Passages of one tafsir must not overlap, or the second row for an ayah
        // violates the primary key.
        for (const TafsirPassage& passage : passages) {
            insertPassage.runAgain({info.id, passage.first.surah, passage.first.ayah, passage.last.surah,
                                    passage.last.ayah, passage.text});
            for (const AyahLocation& ayah : passage.ayahs()) {
                insertAyah.runAgain(
                    {info.id, ayah.surah, ayah.ayah, passage.first.surah, passage.first.ayah});
            }
        }
        writeSource(connection, source);
    });
}

void SQLiteTafsirStore::replaceSimilarAyahs(const std::vector<SimilarAyah>& rows,
                                            const TafsirSourceRecord& source) {
    connection_.transaction([&](SQLiteConnection& connection) {
        connection.run(QStringLiteral("DELETE FROM similar_ayah"));
        SQLiteStatement insert = connection.prepare(QStringLiteral(
            "INSERT INTO similar_ayah (surah, ayah, rank, match_surah, match_ayah, "
            "matched_words_count, coverage, score, match_words) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Numbers the matches of each source from 0 in input order, which completes the primary
        // key. The rows need not be grouped: sources 2:1, 3:5, 2:1 get ranks 0, 0, 1.
        QHash<AyahLocation, qint64> ranks;
        for (const SimilarAyah& row : rows) {
            const qint64 rank = ranks.value(row.source, 0);
            ranks.insert(row.source, rank + 1);
            insert.runAgain({row.source.surah, row.source.ayah, rank, row.match.surah, row.match.ayah,
                             row.matchedWordsCount, row.coverage, row.score, matchWordsJson(row.matchWords)});
        }
        writeSource(connection, source);
    });
}

std::vector<TafsirSourceRecord> SQLiteTafsirStore::sources() {
    return connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral(
                "SELECT resource, file_name, md5, imported_at FROM tafsir_source ORDER BY resource"),
            {}, [](const SQLiteRow& row) {
                // A time that cannot be converted becomes a null QDateTime; the record is still
                // returned, so its digest remains available.
                return TafsirSourceRecord{row.string(0), row.string(1), row.string(2),
                                          dateFromSecondsSince1970(row.real(3)).value_or(QDateTime())};
            });
    });
}

// The default comes first, then the rest by stored position. Rows with an unknown format are
// missing here, so the list can be shorter than the table.
std::vector<TafsirInfo> SQLiteTafsirStore::catalog() {
    return present(connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT %1 FROM tafsir_catalog ORDER BY is_default DESC, sort_order")
                .arg(kCatalogColumns),
            {}, infoFromRow);
    }));
}

// The order and the limit settle on the first position should several rows carry the flag.
std::optional<TafsirInfo> SQLiteTafsirStore::defaultTafsir() {
    const std::vector<std::optional<TafsirInfo>> rows = connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT %1 FROM tafsir_catalog WHERE is_default = 1 ORDER BY sort_order LIMIT 1")
                .arg(kCatalogColumns),
            {}, infoFromRow);
    });
    // Each row is itself optional, so none means either that no row is flagged or that the flagged
    // one has an unknown format. There is no fallback to another tafsir.
    return rows.empty() ? std::nullopt : rows.front();
}

std::optional<TafsirPassage> SQLiteTafsirStore::passage(const QString& tafsirId, qint64 surah, qint64 ayah) {
    return connection_.locked([&](SQLiteConnection& connection) -> std::optional<TafsirPassage> {
        // Works in two steps within one query: tafsir_ayah gives the first ayah of the covering
        // passage, and the join fetches its text. Asking for 2:3 inside a passage from 2:1 to 2:5
        // finds 2:1 and returns the full range, not only the ayah asked for.
        SQLiteStatement statement = connection.prepare(
            QStringLiteral("SELECT p.first_surah, p.first_ayah, p.last_surah, p.last_ayah, p.text "
                           "FROM tafsir_ayah a JOIN tafsir_passage p ON p.tafsir_id = a.tafsir_id "
                           "AND p.first_surah = a.first_surah AND p.first_ayah = a.first_ayah "
                           "WHERE a.tafsir_id = ? AND a.surah = ? AND a.ayah = ?"),
            {tafsirId, surah, ayah});
        if (!statement.step()) {
            return std::nullopt;
        }
        const SQLiteRow row = statement.row();
        return TafsirPassage{tafsirId, AyahLocation{row.int64(0), row.int64(1)},
                             AyahLocation{row.int64(2), row.int64(3)}, row.string(4)};
    });
}

// Counts texts, so a passage over five ayahs adds one here but five to coveredAyahCount.
qint64 SQLiteTafsirStore::passageCount(const QString& tafsirId) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return countOf(connection, QStringLiteral("SELECT COUNT(*) FROM tafsir_passage WHERE tafsir_id = ?"),
                       {tafsirId});
    });
}

// The primary key allows one row per ayah and tafsir, so a plain count has no duplicates.
qint64 SQLiteTafsirStore::coveredAyahCount(const QString& tafsirId) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return countOf(connection, QStringLiteral("SELECT COUNT(*) FROM tafsir_ayah WHERE tafsir_id = ?"),
                       {tafsirId});
    });
}

std::vector<SimilarAyah> SQLiteTafsirStore::similarAyahs(qint64 surah, qint64 ayah) {
    std::vector<SimilarAyah> rows = connection_.locked([&](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral(
                "SELECT match_surah, match_ayah, matched_words_count, coverage, score, match_words "
                "FROM similar_ayah WHERE surah = ? AND ayah = ? ORDER BY rank"),
            {surah, ayah}, [&](const SQLiteRow& row) {
                // The source is not selected, since the condition makes it equal to the arguments.
                return SimilarAyah{AyahLocation{surah, ayah},
                                   AyahLocation{row.int64(0), row.int64(1)},
                                   row.int64(2),
                                   row.int64(3),
                                   row.int64(4),
                                   matchWordsFromJson(row.string(5))};
            });
    });
    // A stable sort keeps the rank order from the query among equal scores: scores 80, 95, 80 at
    // ranks 0, 1, 2 come out as ranks 1, 0, 2.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SimilarAyah& a, const SimilarAyah& b) { return a.score > b.score; });
    return rows;
}

// COUNT(DISTINCT) takes a single expression, so surah and ayah are folded into one number: 2:255
// becomes 2255. This stays unique while ayah numbers are below 1000; the longest surah has 286.
qint64 SQLiteTafsirStore::similarAyahSourceCount() {
    return connection_.locked([](SQLiteConnection& connection) {
        return countOf(connection,
                       QStringLiteral("SELECT COUNT(DISTINCT surah * 1000 + ayah) FROM similar_ayah"));
    });
}

// Counts every stored match, so a source with three matches adds three here and one to
// similarAyahSourceCount.
qint64 SQLiteTafsirStore::similarAyahPairCount() {
    return connection_.locked([](SQLiteConnection& connection) {
        return countOf(connection, QStringLiteral("SELECT COUNT(*) FROM similar_ayah"));
    });
}

} // namespace tarvilo
