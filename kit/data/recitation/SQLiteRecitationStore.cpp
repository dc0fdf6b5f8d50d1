/*
 * Keeps reciters' timing data in four SQLite tables that share the reciter identifier as the first
 * key column. An import arrives through replace, which swaps all of a reciter's rows inside one
 * transaction, and the other methods read them back through the same connection_ under its locked
 * call. Surah addresses and word timings are separate tables, so timeline joins ayah windows with
 * their words in memory before handing them to RecitationTimeline. The source record is what marks
 * a reciter as imported.
 */
#include "data/recitation/SQLiteRecitationStore.h"

#include "data/storage/SecondsSince1970.h"

#include <QTimeZone>
#include <cmath>
#include <map>

namespace tarvilo {

namespace {

/// NULL and the empty text both read as none.
std::optional<QString> optionalText(const SQLiteRow& row, int column) {
    const QString text = row.string(column);
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// None is bound as a default SQLiteValue, the counterpart of optionalText, which turns an absent
// column back into none.
SQLiteValue optionalValue(const std::optional<QString>& text) {
    return text ? SQLiteValue(*text) : SQLiteValue();
}

/// A stored address, or none when it is not a URL.
std::optional<QUrl> parsedUrl(const QString& text) {
    // Strict mode rejects malformed text instead of repairing it, so a damaged address is noticed
    // rather than silently altered.
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid()) {
        return std::nullopt;
    }
    return url;
}

} // namespace

const QString& SQLiteRecitationStore::schemaScript() {
    // The tables are created only where absent, so editing a column here does not alter a table
    // that already exists. WITHOUT ROWID stores rows in primary key order, which puts one
    // reciter's surah together and suits the lookups below. No foreign keys are declared, so
    // nothing cascades from one table to another. The keys also reject duplicates: a second timing
    // for the same ayah, or a repeated seq within an ayah, fails its insert.
    static const QString script = QStringLiteral("CREATE TABLE IF NOT EXISTS recitation_source ("
                                                 " reciter TEXT PRIMARY KEY,"
                                                 " surah_file_md5 TEXT NOT NULL,"
                                                 " segments_file_md5 TEXT NOT NULL,"
                                                 " archive_md5 TEXT,"
                                                 " url_correction TEXT,"
                                                 " imported_at REAL NOT NULL);"
                                                 "CREATE TABLE IF NOT EXISTS reciter_surah ("
                                                 " reciter TEXT NOT NULL,"
                                                 " surah INTEGER NOT NULL,"
                                                 " audio_url TEXT NOT NULL,"
                                                 " source_audio_url TEXT NOT NULL,"
                                                 " duration_sec INTEGER NOT NULL,"
                                                 " PRIMARY KEY (reciter, surah)) WITHOUT ROWID;"
                                                 "CREATE TABLE IF NOT EXISTS ayah_timing ("
                                                 " reciter TEXT NOT NULL,"
                                                 " surah INTEGER NOT NULL,"
                                                 " ayah INTEGER NOT NULL,"
                                                 " from_ms INTEGER NOT NULL,"
                                                 " to_ms INTEGER NOT NULL,"
                                                 " duration_ms INTEGER NOT NULL,"
                                                 " PRIMARY KEY (reciter, surah, ayah)) WITHOUT ROWID;"
                                                 "CREATE TABLE IF NOT EXISTS word_timing ("
                                                 " reciter TEXT NOT NULL,"
                                                 " surah INTEGER NOT NULL,"
                                                 " ayah INTEGER NOT NULL,"
                                                 " seq INTEGER NOT NULL,"
                                                 " position INTEGER NOT NULL,"
                                                 " word_id INTEGER NOT NULL,"
                                                 " start_ms INTEGER NOT NULL,"
                                                 " end_ms INTEGER NOT NULL,"
                                                 " PRIMARY KEY (reciter, surah, ayah, seq)) WITHOUT ROWID;");
    return script;
}

SQLiteRecitationStore::SQLiteRecitationStore(const QString& path, bool readOnly)
    : connection_(path, readOnly, schemaScript()) {}

void SQLiteRecitationStore::replace(const QString& reciterID, const RecitationDataset& dataset,
                                    const RecitationSourceRecord& source) {
    // Deletes and inserts belong to one transaction because the old rows are removed first;
    // committed separately, a failure halfway would leave the reciter with missing or partial
    // data.
    connection_.transaction([&](SQLiteConnection& db) {
        // Each table is cleared explicitly, since removing the source record would leave the other
        // rows behind. Clearing first also keeps the new rows from colliding with old primary
        // keys.
        for (const QString& sql : {QStringLiteral("DELETE FROM word_timing WHERE reciter = ?"),
                                   QStringLiteral("DELETE FROM ayah_timing WHERE reciter = ?"),
                                   QStringLiteral("DELETE FROM reciter_surah WHERE reciter = ?"),
                                   QStringLiteral("DELETE FROM recitation_source WHERE reciter = ?")}) {
            db.run(sql, {reciterID});
        }
        for (const RecitationSurahAudio& surah : dataset.surahs) {
            // Both addresses are written percent-encoded, a form that the strict parse in
            // surahAudio can read back.
            db.run(QStringLiteral("INSERT INTO reciter_surah (reciter, surah, audio_url, source_audio_url, "
                                  "duration_sec) VALUES (?, ?, ?, ?, ?)"),
                   {reciterID, surah.surah, surah.audioURL.toString(QUrl::FullyEncoded),
                    surah.sourceAudioURL.toString(QUrl::FullyEncoded), surah.durationSeconds});
        }
        for (const AyahTiming& ayah : dataset.ayahs) {
            db.run(
                QStringLiteral("INSERT INTO ayah_timing (reciter, surah, ayah, from_ms, to_ms, duration_ms) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {reciterID, ayah.location.surah, ayah.location.ayah, ayah.fromMs, ayah.toMs,
                 ayah.durationMs});
            for (const WordSegment& word : ayah.segments) {
                // The key uses sequence rather than position because a reciter may repeat a word:
                // position 3 recited at sequences 2 and 5 gives two rows.
                db.run(
                    QStringLiteral("INSERT INTO word_timing (reciter, surah, ayah, seq, position, word_id, "
                                   "start_ms, end_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {reciterID, ayah.location.surah, ayah.location.ayah, word.sequence, word.position,
                     word.wordId, word.startMs, word.endMs});
            }
        }
        // Written even when the dataset is empty, so such a reciter still counts as imported
        // although its surah list and timelines are empty.
        db.run(QStringLiteral("INSERT INTO recitation_source (reciter, surah_file_md5, segments_file_md5, "
                              "archive_md5, url_correction, imported_at) VALUES (?, ?, ?, ?, ?, ?)"),
               {reciterID, source.surahFileMD5, source.segmentsFileMD5, optionalValue(source.archiveMD5),
                optionalValue(source.urlCorrection), secondsSince1970(source.importedAt)});
    });
}

std::optional<RecitationSourceRecord> SQLiteRecitationStore::source(const QString& reciterID) {
    auto records = connection_.locked([&](SQLiteConnection& db) {
        return db.query(
            QStringLiteral("SELECT reciter, surah_file_md5, segments_file_md5, archive_md5, "
                           "url_correction, imported_at FROM recitation_source WHERE reciter = ?"),
            {reciterID}, [](const SQLiteRow& row) {
                // A stored time that cannot be converted becomes a null QDateTime, so the digests
                // in the record remain usable.
                return RecitationSourceRecord{
                    row.string(0),        row.string(1),
                    row.string(2),        optionalText(row, 3),
                    optionalText(row, 4), dateFromSecondsSince1970(row.real(5)).value_or(QDateTime())};
            });
    });
    // The reciter is the primary key, so there is at most one record and the first is the whole
    // answer.
    if (records.empty()) {
        return std::nullopt;
    }
    return std::move(records.front());
}

std::vector<QString> SQLiteRecitationStore::importedReciterIDs() {
    return connection_.locked([](SQLiteConnection& db) {
        // The column has SQLite's default BINARY collation, which gives the byte order the
        // interface promises; a different collation would break it.
        return db.query(QStringLiteral("SELECT reciter FROM recitation_source ORDER BY reciter"), {},
                        [](const SQLiteRow& row) { return row.string(0); });
    });
}

std::vector<RecitationSurahAudio> SQLiteRecitationStore::surahAudio(const QString& reciterID) {
    const auto rows = connection_.locked([&](SQLiteConnection& db) {
        return db.query(
            QStringLiteral("SELECT surah, audio_url, source_audio_url, duration_sec FROM reciter_surah "
                           "WHERE reciter = ? ORDER BY surah"),
            {reciterID}, [](const SQLiteRow& row) -> std::optional<RecitationSurahAudio> {
                const auto audio = parsedUrl(row.string(1));
                const auto source = parsedUrl(row.string(2));
                // One unusable address is enough to discard the row, so a caller never receives an
                // entry with just one of the two. Such rows are left out below, and the list may
                // therefore have gaps in its surah numbers.
                if (!audio || !source) {
                    return std::nullopt;
                }
                return RecitationSurahAudio{row.int64(0), *audio, *source, row.int64(3)};
            });
    });
    std::vector<RecitationSurahAudio> surahs;
    for (const auto& row : rows) {
        if (row) {
            surahs.push_back(*row);
        }
    }
    return surahs;
}

RecitationTimeline SQLiteRecitationStore::timeline(const QString& reciterID, qint64 surah) {
    // Windows and words are read within a single locked call so that they describe the same
    // import; with two calls, a replace on this connection could come between them.
    std::vector<AyahTiming> ayahs = connection_.locked([&](SQLiteConnection& db) {
        auto windows =
            db.query(QStringLiteral("SELECT ayah, from_ms, to_ms, duration_ms FROM ayah_timing "
                                    "WHERE reciter = ? AND surah = ? ORDER BY ayah"),
                     {reciterID, surah}, [surah](const SQLiteRow& row) {
                         return AyahTiming{
                             AyahLocation{surah, row.int64(0)}, row.int64(1), row.int64(2), row.int64(3), {}};
                     });
        // Words are grouped by ayah number to attach them with one query for the surah instead of
        // one per ayah. Ordering by seq makes each group follow source order, as AyahTiming
        // expects.
        std::map<qint64, std::vector<WordSegment>> words;
        SQLiteStatement statement = db.prepare(
            QStringLiteral("SELECT ayah, seq, position, word_id, start_ms, end_ms FROM word_timing "
                           "WHERE reciter = ? AND surah = ? ORDER BY ayah, seq"),
            {reciterID, surah});
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            words[row.int64(0)].push_back(
                WordSegment{row.int64(1), row.int64(2), row.int64(3), row.int64(4), row.int64(5)});
        }
        for (AyahTiming& ayah : windows) {
            // An ayah without word rows keeps its empty list, and the timeline then reports the
            // ayah alone. Word rows whose ayah has no window are ignored.
            if (auto found = words.find(ayah.location.ayah); found != words.end()) {
                ayah.segments = std::move(found->second);
            }
        }
        return windows;
    });
    // The constructor sorts again by start time, so the ayah order of the query does not decide
    // playback order. With no rows the timeline is empty but still carries the requested surah
    // number.
    return RecitationTimeline(surah, std::move(ayahs));
}

} // namespace tarvilo
