/*
 * Keeps installed translations, their verses and the time of the last check in one SQLite
 * database. Every access goes through database_: reads and the single-statement write run under
 * its lock, while replace() runs its several statements as one transaction. Rows are turned into
 * values inside the callback, so the methods work on plain copies once the lock is released. Times
 * are stored as seconds since 1970, as a number for an installation and as text for the last
 * check.
 */
#include "data/translation/SQLiteTranslationStore.h"

#include "data/storage/SecondsSince1970.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace tarvilo {

namespace {

// This runs at every open, hence IF NOT EXISTS. For the same reason a column changed here does not
// reach a table that already exists. The verse table has no rowid and is ordered by its primary
// key, so looking up one verse is a single search by translation, sura and aya.
const QString kTranslationSchema =
    QStringLiteral("CREATE TABLE IF NOT EXISTS translation_source ("
                   " key TEXT PRIMARY KEY,"
                   " language TEXT NOT NULL,"
                   " title TEXT NOT NULL,"
                   " version TEXT NOT NULL,"
                   " source_updated_at INTEGER NOT NULL,"
                   " installed_at REAL NOT NULL"
                   ");"
                   "CREATE TABLE IF NOT EXISTS translation_verse ("
                   " translation_key TEXT NOT NULL REFERENCES translation_source(key),"
                   " sura INTEGER NOT NULL,"
                   " aya INTEGER NOT NULL,"
                   " text TEXT NOT NULL,"
                   " footnotes TEXT NOT NULL,"
                   " PRIMARY KEY (translation_key, sura, aya)"
                   ") WITHOUT ROWID;"
                   "CREATE TABLE IF NOT EXISTS translation_meta ("
                   " name TEXT PRIMARY KEY,"
                   " value TEXT NOT NULL"
                   ");");

/// None for a value that is no instant QDateTime can hold (not finite, or far outside its range).
std::optional<QDateTime> dateFromSeconds(double seconds) {
    constexpr double limit = 1e14; // about three million years either way
    // The limit keeps the conversion below in range: 1e14 seconds are 1e17 milliseconds, and a
    // qint64 holds about 9.2e18. NaN needs the isfinite test, since comparing it with the limit is
    // false. The result is rounded to whole milliseconds, so 1.2346 seconds become 1235.
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0), Qt::UTC);
}

} // namespace

SQLiteTranslationStore::SQLiteTranslationStore(const QString& path)
    : database_(path, false, kTranslationSchema) {}

QString SQLiteTranslationStore::userDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty base stays empty; joining the name to it would give a path relative to the working
    // directory.
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("Tarvilo"));
}

std::shared_ptr<SQLiteTranslationStore> SQLiteTranslationStore::defaultStore(const QString& folder) {
    const QString location = folder.isEmpty() ? userDataFolder() : folder;
    // mkpath also succeeds when the folder already exists, so later starts take the same way as
    // the first. An empty location is caught before it, which happens when no folder was given and
    // the system names none.
    if (location.isEmpty() || !QDir().mkpath(location)) {
        throw SQLiteStoreError::open(QStringLiteral("tidak bisa membuat folder data: ") + location);
    }
    return std::make_shared<SQLiteTranslationStore>(QDir(location).filePath(QLatin1String(fileName)));
}

std::optional<InstalledTranslation> SQLiteTranslationStore::installed(const QString& key) {
    // allInstalled takes the lock itself; the lock is not recursive.
    for (InstalledTranslation& translation : allInstalled()) {
        if (translation.key == key) {
            return std::move(translation);
        }
    }
    return std::nullopt;
}

std::vector<InstalledTranslation> SQLiteTranslationStore::allInstalled() {
    return database_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT key, language, title, version, source_updated_at, installed_at "
                           "FROM translation_source ORDER BY key"),
            {}, [](const SQLiteRow& row) {
                const std::optional<QDateTime> installedAt = dateFromSeconds(row.real(5));
                // A time that cannot be represented becomes an invalid QDateTime, so the
                // translation is still listed.
                return InstalledTranslation{row.string(0), row.string(1), row.string(2),
                                            row.string(3), row.int64(4),  installedAt.value_or(QDateTime())};
            });
    });
}

void SQLiteTranslationStore::replace(const RemoteTranslation& remote,
                                     const std::vector<TranslationVerse>& verses,
                                     const QDateTime& installedAt) {
    database_.transaction([&](SQLiteConnection& connection) {
        // The old verses go first. The inserts below are plain ones, so a verse left over would
        // collide with its successor on the primary key, and one that the new version no longer
        // has would stay behind. All steps share one transaction because a stop between them would
        // leave a source row whose verses are missing or partial.
        connection.run(QStringLiteral("DELETE FROM translation_verse WHERE translation_key = ?"),
                       {remote.key});
        // The source row is written before the verses that refer to it. The upsert changes an
        // existing row in place, where INSERT OR REPLACE would delete it and insert another.
        connection.run(QStringLiteral("INSERT INTO translation_source "
                                      "(key, language, title, version, source_updated_at, installed_at) "
                                      "VALUES (?, ?, ?, ?, ?, ?) "
                                      "ON CONFLICT(key) DO UPDATE SET language = excluded.language, "
                                      "title = excluded.title, version = excluded.version, "
                                      "source_updated_at = excluded.source_updated_at, "
                                      "installed_at = excluded.installed_at"),
                       {remote.key, remote.languageCode, remote.title, remote.version, remote.lastUpdate,
                        secondsSince1970(installedAt)});
        for (const TranslationVerse& verse : verses) {
            // The same sura and aya twice in `verses` breaks the primary key and makes this
            // statement fail.
            connection.run(QStringLiteral("INSERT INTO translation_verse (translation_key, sura, aya, text, "
                                          "footnotes) VALUES (?, ?, ?, ?, ?)"),
                           {remote.key, verse.sura, verse.aya, verse.text, verse.footnotes});
        }
    });
}

std::optional<TranslationVerse> SQLiteTranslationStore::verse(const QString& key, qint64 sura, qint64 aya) {
    auto rows = database_.locked([&](SQLiteConnection& connection) {
        return connection.queryKept(
            QStringLiteral("SELECT sura, aya, text, footnotes FROM translation_verse "
                           "WHERE translation_key = ? AND sura = ? AND aya = ?"),
            {key, sura, aya}, [](const SQLiteRow& row) {
                return TranslationVerse{row.int64(0), row.int64(1), row.string(2), row.string(3)};
            });
    });
    // The condition covers the whole primary key, so there is one row at most.
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

qint64 SQLiteTranslationStore::verseCount(const QString& key) {
    const auto counts = database_.locked([&](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT COUNT(*) FROM translation_verse WHERE translation_key = ?"), {key},
            [](const SQLiteRow& row) { return row.int64(0); });
    });
    // COUNT(*) yields a row even when nothing matches, so an unknown key counts as 0.
    return counts.empty() ? 0 : counts.front();
}

std::optional<QDateTime> SQLiteTranslationStore::lastCheckedAt() {
    const auto values = database_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT value FROM translation_meta WHERE name = 'last_checked_at'"), {},
            [](const SQLiteRow& row) { return row.string(0); });
    });
    if (values.empty()) {
        return std::nullopt;
    }
    const QString& text = values.front();
    bool parsed = false;
    const double seconds = text.toDouble(&parsed);
    if (!parsed || text != text.trimmed()) {
        return std::nullopt;
    }
    return dateFromSeconds(seconds);
}

void SQLiteTranslationStore::setLastCheckedAt(const QDateTime& date) {
    database_.locked([&](SQLiteConnection& connection) {
        // The name is the primary key of the table, so the first call inserts the row and later
        // ones overwrite its value.
        connection.run(
            QStringLiteral("INSERT INTO translation_meta (name, value) VALUES ('last_checked_at', ?) "
                           "ON CONFLICT(name) DO UPDATE SET value = excluded.value"),
            {secondsText(secondsSince1970(date))});
    });
}

QString SQLiteTranslationStore::secondsText(double seconds) {
    // The format 'f' rules out an exponent, and the shortest precision gives just the digits
    // needed to read the same double back. 1700000000 first becomes "1700000000" and gets ".0",
    // while 1700000000.25 already has its point and stays as it is. Infinity and NaN get no
    // suffix.
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(seconds) && !text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

} // namespace tarvilo
