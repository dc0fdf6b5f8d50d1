/*
 * Keeps folders, bookmarks, notes, reading progress and the khatam count in one SQLite file,
 * behind a single locked connection. The constructor sets the lock wait, creates the tables and
 * seeds the built-in folders before an operation can run. Operations enter the connection through
 * `database_`, and those that change several rows together add a transaction. Rows become values
 * through the small helpers at the top, which expect the lock to be held already. Several
 * guarantees rest on the schema: unique keys decide between inserting and keeping, and foreign
 * keys reject unknown folders.
 */
#include "data/library/SQLiteLibraryStore.h"

#include "data/library/AyahNoteNormalizer.h"
#include "data/library/AyahNoteSearch.h"
#include "data/library/KhatamCountError.h"
#include "data/library/LibraryMigrationError.h"
#include "data/storage/SQLiteLocks.h"
#include "data/text/DecimalInteger.h"
#include "data/translation/SQLiteTranslationStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <algorithm>

namespace tarvilo {

namespace {

const QString kLibrarySchema =
    QStringLiteral("CREATE TABLE IF NOT EXISTS bookmark_folder ("
                   " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " preset TEXT UNIQUE,"
                   " name TEXT,"
                   " color TEXT NOT NULL"
                   ");"
                   "CREATE TABLE IF NOT EXISTS bookmark ("
                   " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " surah INTEGER NOT NULL,"
                   " ayah INTEGER NOT NULL,"
                   " folder_id INTEGER REFERENCES bookmark_folder(id) ON DELETE SET NULL,"
                   " created_at REAL NOT NULL,"
                   " UNIQUE (surah, ayah)"
                   ");"
                   "CREATE TABLE IF NOT EXISTS read_page ("
                   " page INTEGER PRIMARY KEY,"
                   " read_at REAL NOT NULL"
                   ");"
                   "CREATE TABLE IF NOT EXISTS read_ayah ("
                   " surah INTEGER NOT NULL,"
                   " ayah INTEGER NOT NULL,"
                   " read_at REAL NOT NULL,"
                   " PRIMARY KEY (surah, ayah)"
                   ") WITHOUT ROWID;"
                   "CREATE TABLE IF NOT EXISTS ayah_note ("
                   " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " surah INTEGER NOT NULL,"
                   " ayah INTEGER NOT NULL,"
                   " text TEXT NOT NULL,"
                   " created_at REAL NOT NULL,"
                   " updated_at REAL NOT NULL,"
                   " UNIQUE (surah, ayah)"
                   ");"
                   "CREATE TABLE IF NOT EXISTS ayah_note_tag ("
                   " note_id INTEGER NOT NULL REFERENCES ayah_note(id) ON DELETE CASCADE,"
                   " position INTEGER NOT NULL,"
                   " tag TEXT NOT NULL,"
                   " PRIMARY KEY (note_id, position)"
                   ");"
                   "CREATE TABLE IF NOT EXISTS ayah_note_link ("
                   " note_id INTEGER NOT NULL REFERENCES ayah_note(id) ON DELETE CASCADE,"
                   " position INTEGER NOT NULL,"
                   " to_surah INTEGER NOT NULL,"
                   " to_ayah INTEGER NOT NULL,"
                   " PRIMARY KEY (note_id, position)"
                   ");"
                   "CREATE TABLE IF NOT EXISTS library_meta ("
                   " name TEXT PRIMARY KEY,"
                   " value TEXT NOT NULL"
                   ");"
                   "PRAGMA foreign_keys = ON;");

// folderFromRow reads these columns by position, so the two must change together.
const QString kFolderColumns = QStringLiteral("SELECT id, preset, name, color FROM bookmark_folder");
// Same order as the positional reads in bookmarkFromRow; callers append their own WHERE or ORDER
// BY with a leading space.
const QString kBookmarkColumns =
    QStringLiteral("SELECT id, surah, ayah, folder_id, created_at FROM bookmark");
// Has no space at either end: loadNotes supplies both around the clause.
const QString kNoteOfAyah = QStringLiteral("WHERE surah = ? AND ayah = ?");
const QString kKhatamCount = QStringLiteral("SELECT value FROM library_meta WHERE name = 'khatam_count'");
// Works for the first count and for later ones, since `name` is the primary key. The value column
// is text, so callers bind the number as a string.
const QString kStoreKhatamCount =
    QStringLiteral("INSERT INTO library_meta (name, value) VALUES ('khatam_count', ?) "
                   "ON CONFLICT(name) DO UPDATE SET value = excluded.value");

// A null or empty name becomes no name, which is how a folder added with "" reads back as unnamed.
BookmarkFolder folderFromRow(const SQLiteRow& row) {
    BookmarkFolder folder;
    folder.id = row.int64(0);
    if (!row.isNull(1)) {
        folder.preset = BookmarkFolderPreset::fromRawValue(row.string(1));
    }
    if (const QString name = row.string(2); !row.isNull(2) && !name.isEmpty()) {
        folder.name = name;
    }
    // A colour text that is not known falls back to sage, so such a row still loads instead of
    // failing the whole list.
    folder.color = BookmarkFolderColor::fromRawValue(row.string(3)).value_or(BookmarkFolderColor::sage);
    return folder;
}

Bookmark bookmarkFromRow(const SQLiteRow& row) {
    return Bookmark{row.int64(0), row.int64(1), row.int64(2), row.optionalInt(3), row.real(4)};
}

// At most one row can match because (surah, ayah) is unique, so the first row is the answer. The
// caller holds the lock.
std::optional<Bookmark> existing(SQLiteConnection& connection, qint64 surah, qint64 ayah) {
    auto rows = connection.query(kBookmarkColumns + QStringLiteral(" WHERE surah = ? AND ayah = ?"),
                                 {surah, ayah}, bookmarkFromRow);
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

/// The count a stored text holds: none unless it reads as a decimal integer in 0 ... maxKhatamCount.
std::optional<qint64> khatamCountOf(const QString& stored) {
    const std::optional<qint64> count = decimalInteger(stored);
    // Both ends are included: 0 and 1000000 pass, while -1 and 1000001 count as unreadable.
    if (!count || *count < 0 || *count > LibraryStore::maxKhatamCount) {
        return std::nullopt;
    }
    return count;
}

/// The stored khatam count: none when there is no row, and the row's text otherwise.
std::optional<QString> storedKhatamCount(SQLiteConnection& connection) {
    // Returns the raw text, not a number, so that completeKhatam can tell a missing count from one
    // that does not read.
    auto rows = connection.query(kKhatamCount, {}, [](const SQLiteRow& row) { return row.string(0); });
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

/// `clause` is one of two fixed texts: empty, or kNoteOfAyah. Values are always bound.
std::vector<AyahNote> loadNotes(SQLiteConnection& connection, const QString& clause,
                                const std::vector<SQLiteValue>& values) {
    // The caller holds the lock across the three reads. The newest update comes first, and the
    // larger id wins between equal times.
    std::vector<AyahNote> notes = connection.query(
        QStringLiteral("SELECT id, surah, ayah, text, created_at, updated_at FROM ayah_note ") + clause +
            QStringLiteral(" ORDER BY updated_at DESC, id DESC"),
        values, [](const SQLiteRow& row) {
            AyahNote note;
            note.id = row.int64(0);
            note.surah = row.int64(1);
            note.ayah = row.int64(2);
            note.text = row.string(3);
            note.createdAt = row.real(4);
            note.updatedAt = row.real(5);
            return note;
        });
    // Without notes there is nothing to attach, so both table scans below are skipped.
    if (notes.empty()) {
        return notes;
    }
    std::map<qint64, std::vector<QString>> tags;
    {
        // Reads the tags of all notes in one pass, even when a single note is wanted, instead of
        // one query per note. Ordering by position makes push_back rebuild the order in which
        // saveNote stored them.
        SQLiteStatement statement = connection.prepare(
            QStringLiteral("SELECT note_id, tag FROM ayah_note_tag ORDER BY note_id, position"));
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            tags[row.int64(0)].push_back(row.string(1));
        }
    }
    std::map<qint64, std::vector<AyahNoteLink>> links;
    {
        SQLiteStatement statement = connection.prepare(QStringLiteral(
            "SELECT note_id, to_surah, to_ayah FROM ayah_note_link ORDER BY note_id, position"));
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            links[row.int64(0)].push_back(AyahNoteLink{row.int64(1), row.int64(2)});
        }
    }
    // Note ids are unique, so each group is claimed by at most one note and can be moved out. A
    // note without tags or links keeps its empty lists.
    for (AyahNote& note : notes) {
        if (auto found = tags.find(note.id); found != tags.end()) {
            note.tags = std::move(found->second);
        }
        if (auto found = links.find(note.id); found != links.end()) {
            note.links = std::move(found->second);
        }
    }
    return notes;
}

// Must be called with the lock held, as deleteNote and saveNote do. The loop runs once at most,
// since (surah, ayah) is unique, and not at all for a missing note, which is why that is no error.
void deleteNoteLocked(SQLiteConnection& connection, qint64 surah, qint64 ayah) {
    connection.transaction([&] {
        const std::vector<qint64> ids =
            connection.query(QStringLiteral("SELECT id FROM ayah_note WHERE surah = ? AND ayah = ?"),
                             {surah, ayah}, [](const SQLiteRow& row) { return row.int64(0); });
        for (const qint64 id : ids) {
            // Tags and links go before the note they refer to, so no child row is left pointing at
            // a missing parent, with or without the cascade in the schema.
            connection.run(QStringLiteral("DELETE FROM ayah_note_tag WHERE note_id = ?"), {id});
            connection.run(QStringLiteral("DELETE FROM ayah_note_link WHERE note_id = ?"), {id});
            connection.run(QStringLiteral("DELETE FROM ayah_note WHERE id = ?"), {id});
        }
    });
}

} // namespace

// Safe to repeat on an existing file: tables are created only when missing, and seeding skips
// presets already there.
SQLiteLibraryStore::SQLiteLibraryStore(const QString& path) : database_(path, false) {
    database_.locked([](SQLiteConnection& connection) {
        // Comes first because creating the schema can already meet another connection's lock.
        SQLiteLocks::wait(connection, lockWait);
        connection.execute(kLibrarySchema);
        // The unique preset column makes OR IGNORE skip a built-in folder that exists, so its id
        // and stored colour stay. Custom folders have a null preset, and SQLite lets a unique
        // column hold many nulls.
        for (const BookmarkFolderPreset preset : BookmarkFolderPreset::allCases()) {
            connection.run(
                QStringLiteral(
                    "INSERT OR IGNORE INTO bookmark_folder (preset, name, color) VALUES (?, NULL, ?)"),
                {preset.rawValue(), preset.seedColor().rawValue()});
        }
    });
}

// An empty `folder` selects the per-user data folder. mkpath also succeeds when the folder is
// already there, so only a real failure to create it throws here.
std::shared_ptr<SQLiteLibraryStore> SQLiteLibraryStore::defaultStore(const QString& folder) {
    const QString location = folder.isEmpty() ? SQLiteTranslationStore::userDataFolder() : folder;
    if (location.isEmpty() || !QDir().mkpath(location)) {
        throw SQLiteStoreError::open(QStringLiteral("tidak bisa membuat folder data: ") + location);
    }
    const QString path = QDir(location).filePath(QLatin1String(fileName));
    // Limits the retries, not a single attempt. With the 25 ms pause between attempts, 5000 ms
    // leaves room for about 200 of them.
    const QDeadlineTimer deadline(openingLockWait);
    for (;;) {
        try {
            return std::make_shared<SQLiteLibraryStore>(path);
        } catch (const SQLiteStoreError& error) {
            // Errors other than a lock are rethrown at once, since waiting would not cure them.
            // The deadline is looked at only after a failure, so the file is tried at least once,
            // and the last lock error is what the caller sees.
            if (!SQLiteLocks::lockedOut(error) || deadline.hasExpired()) {
                throw;
            }
        }
        // Start-up, before any window: the lock of a backup or sync tool is usually gone in a moment.
        QThread::msleep(25);
    }
}

// Replaces the wait set by the constructor for the operations that follow; taking the lock keeps
// the change from falling into the middle of one.
void SQLiteLibraryStore::waitForLocks(std::chrono::milliseconds wait) {
    database_.locked([wait](SQLiteConnection& connection) { SQLiteLocks::wait(connection, wait); });
}

std::vector<BookmarkFolder> SQLiteLibraryStore::folders() {
    std::vector<BookmarkFolder> folders = database_.locked([](SQLiteConnection& connection) {
        return connection.query(kFolderColumns + QStringLiteral(" ORDER BY id"), {}, folderFromRow);
    });
    // Built-in folders in preset order whatever their ids, then the custom ones as read (by id).
    const auto rank = [](const BookmarkFolder& folder) {
        // Relies on the preset values lying below the number of presets, so that custom folders,
        // which all get that number, sort last.
        return folder.preset ? static_cast<int>(static_cast<BookmarkFolderPreset::Value>(*folder.preset))
                             : static_cast<int>(BookmarkFolderPreset::allCases().size());
    };
    // Stability matters: custom folders share one rank, so those with ids 7 and 9 stay in the id
    // order of the query.
    std::stable_sort(folders.begin(), folders.end(),
                     [&](const BookmarkFolder& a, const BookmarkFolder& b) { return rank(a) < rank(b); });
    return folders;
}

BookmarkFolder SQLiteLibraryStore::addFolder(const QString& name, BookmarkFolderColor color) {
    return database_.locked([&](SQLiteConnection& connection) {
        connection.run(
            QStringLiteral("INSERT INTO bookmark_folder (preset, name, color) VALUES (NULL, ?, ?)"),
            {name, color.rawValue()});
        // last_insert_rowid() belongs to the connection, so the insert and this read must stay
        // under the same lock; another insert between them would return the wrong folder.
        auto rows = connection.query(kFolderColumns + QStringLiteral(" WHERE id = last_insert_rowid()"), {},
                                     folderFromRow);
        if (rows.empty()) {
            throw SQLiteStoreError::statement(QStringLiteral("folder baru tidak ditemukan"));
        }
        return rows.front();
    });
}

bool SQLiteLibraryStore::deleteFolder(qint64 id) {
    return database_.locked([&](SQLiteConnection& connection) {
        // An unknown id and a built-in folder both give no row here, and so the same false.
        const auto custom =
            connection.query(QStringLiteral("SELECT 1 FROM bookmark_folder WHERE id = ? AND preset IS NULL"),
                             {id}, [](const SQLiteRow&) { return true; });
        if (custom.empty()) {
            return false;
        }
        connection.transaction([&] {
            // Unfiles the bookmarks before the folder goes, so they survive without it. Both steps
            // share a transaction, so a failed delete does not leave the bookmarks unfiled.
            connection.run(QStringLiteral("UPDATE bookmark SET folder_id = NULL WHERE folder_id = ?"), {id});
            connection.run(QStringLiteral("DELETE FROM bookmark_folder WHERE id = ?"), {id});
        });
        return true;
    });
}

std::vector<Bookmark> SQLiteLibraryStore::bookmarks() {
    return database_.locked([](SQLiteConnection& connection) {
        return connection.query(kBookmarkColumns + QStringLiteral(" ORDER BY created_at DESC, id DESC"), {},
                                bookmarkFromRow);
    });
}

std::optional<Bookmark> SQLiteLibraryStore::bookmark(qint64 surah, qint64 ayah) {
    return database_.locked([&](SQLiteConnection& connection) { return existing(connection, surah, ayah); });
}

Bookmark SQLiteLibraryStore::addBookmark(qint64 surah, qint64 ayah, std::optional<qint64> folderID,
                                         double at) {
    return database_.locked([&](SQLiteConnection& connection) {
        // The existing bookmark wins, and `folderID` and `at` are then ignored: adding an ayah
        // already filed in folder 3 with folder 5 returns it still in folder 3. Moving it is the
        // task of moveBookmark.
        if (std::optional<Bookmark> found = existing(connection, surah, ayah)) {
            return *found;
        }
        // An unknown folder id breaks the foreign key and fails the insert; no folder is stored as
        // null, which the key allows.
        connection.run(
            QStringLiteral("INSERT INTO bookmark (surah, ayah, folder_id, created_at) VALUES (?, ?, ?, ?)"),
            {surah, ayah, folderID, at});
        // Read back to obtain the id that SQLite assigned.
        std::optional<Bookmark> added = existing(connection, surah, ayah);
        if (!added) {
            throw SQLiteStoreError::statement(QStringLiteral("penanda baru tidak ditemukan"));
        }
        return *added;
    });
}

void SQLiteLibraryStore::removeBookmark(qint64 id) {
    database_.locked([&](SQLiteConnection& connection) {
        connection.run(QStringLiteral("DELETE FROM bookmark WHERE id = ?"), {id});
    });
}

void SQLiteLibraryStore::moveBookmark(qint64 id, std::optional<qint64> toFolder) {
    database_.locked([&](SQLiteConnection& connection) {
        // An empty `toFolder` takes the bookmark out of its folder. An unknown bookmark id matches
        // no row, so nothing changes and no foreign key is checked.
        connection.run(QStringLiteral("UPDATE bookmark SET folder_id = ? WHERE id = ?"), {toFolder, id});
    });
}

std::vector<AyahNote> SQLiteLibraryStore::notes() {
    return database_.locked([](SQLiteConnection& connection) { return loadNotes(connection, {}, {}); });
}

std::optional<AyahNote> SQLiteLibraryStore::note(qint64 surah, qint64 ayah) {
    std::vector<AyahNote> notes = database_.locked([&](SQLiteConnection& connection) {
        return loadNotes(connection, kNoteOfAyah, {surah, ayah});
    });
    if (notes.empty()) {
        return std::nullopt;
    }
    // The list is local and holds one note at most, so its text, tags and links can be moved out
    // rather than copied.
    return std::move(notes.front());
}

std::optional<AyahNote> SQLiteLibraryStore::saveNote(qint64 surah, qint64 ayah, const QString& text,
                                                     const std::vector<QString>& tags,
                                                     const std::vector<AyahNoteLink>& links, double at) {
    // Normalising needs no database, so it is done before the lock is taken. The emptiness test
    // below looks at the cleaned values, not at what was passed in.
    const QString cleanText = AyahNoteNormalizer::text(text);
    const std::vector<QString> cleanTags = AyahNoteNormalizer::tags(tags);
    const std::vector<AyahNoteLink> cleanLinks = AyahNoteNormalizer::links(links, surah, ayah);
    return database_.locked([&](SQLiteConnection& connection) -> std::optional<AyahNote> {
        // All three must be empty: a note with only a tag or only a link is still stored.
        if (cleanText.isEmpty() && cleanTags.empty() && cleanLinks.empty()) {
            deleteNoteLocked(connection, surah, ayah);
            return std::nullopt;
        }
        connection.transaction([&] {
            // On a conflict only the text and update time are set, so the id and creation time
            // stay: a note created at 100 and saved again at 250 keeps 100 and gets 250. Replacing
            // the whole row would give it a new id.
            connection.run(QStringLiteral("INSERT INTO ayah_note (surah, ayah, text, created_at, updated_at) "
                                          "VALUES (?, ?, ?, ?, ?)\n"
                                          "ON CONFLICT(surah, ayah) DO UPDATE SET text = excluded.text, "
                                          "updated_at = excluded.updated_at"),
                           {surah, ayah, cleanText, at, at});
            // Looked up by ayah because last_insert_rowid() is not changed when the upsert takes
            // its update branch.
            const std::vector<qint64> ids =
                connection.query(QStringLiteral("SELECT id FROM ayah_note WHERE surah = ? AND ayah = ?"),
                                 {surah, ayah}, [](const SQLiteRow& row) { return row.int64(0); });
            if (ids.empty()) {
                throw SQLiteStoreError::statement(QStringLiteral("catatan tidak ditemukan setelah disimpan"));
            }
            const qint64 id = ids.front();
            // The old lists are cleared first. Otherwise the new rows would collide on (note_id,
            // position), and going from three tags to one would leave positions 1 and 2 behind.
            connection.run(QStringLiteral("DELETE FROM ayah_note_tag WHERE note_id = ?"), {id});
            connection.run(QStringLiteral("DELETE FROM ayah_note_link WHERE note_id = ?"), {id});
            // The index becomes the position, which loadNotes sorts by to return the tags in this
            // order.
            for (size_t i = 0; i < cleanTags.size(); ++i) {
                connection.run(
                    QStringLiteral("INSERT INTO ayah_note_tag (note_id, position, tag) VALUES (?, ?, ?)"),
                    {id, static_cast<qint64>(i), cleanTags[i]});
            }
            for (size_t i = 0; i < cleanLinks.size(); ++i) {
                connection.run(
                    QStringLiteral("INSERT INTO ayah_note_link (note_id, position, to_surah, to_ayah) "
                                   "VALUES (?, ?, ?, ?)"),
                    {id, static_cast<qint64>(i), cleanLinks[i].surah, cleanLinks[i].ayah});
            }
        });
        // Reads the stored note back under the same lock, so the result carries the id and the
        // original creation time.
        std::vector<AyahNote> saved = loadNotes(connection, kNoteOfAyah, {surah, ayah});
        if (saved.empty()) {
            return std::nullopt;
        }
        return std::move(saved.front());
    });
}

void SQLiteLibraryStore::deleteNote(qint64 surah, qint64 ayah) {
    database_.locked([&](SQLiteConnection& connection) { deleteNoteLocked(connection, surah, ayah); });
}

std::vector<AyahNote> SQLiteLibraryStore::searchNotes(const QString& query,
                                                      const std::optional<QString>& tag) {
    // The filter runs outside the lock.
    return AyahNoteSearch::filter(notes(), query, tag);
}

std::set<LibraryAyah> SQLiteLibraryStore::readAyahs() {
    return database_.locked([](SQLiteConnection& connection) {
        std::set<LibraryAyah> ayahs;
        // Needs no ORDER BY: the set sorts by surah, then ayah.
        SQLiteStatement statement = connection.prepare(QStringLiteral("SELECT surah, ayah FROM read_ayah"));
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            ayahs.insert(LibraryAyah{row.int64(0), row.int64(1)});
        }
        return ayahs;
    });
}

void SQLiteLibraryStore::markRead(const std::vector<LibraryAyah>& ayahs, double at) {
    // Returns before the database is touched, so an empty list neither waits for a lock nor opens
    // a transaction.
    if (ayahs.empty()) {
        return;
    }
    // One transaction covers the whole list, so a failure partway does not leave some of the ayahs
    // marked.
    database_.transaction([&](SQLiteConnection& connection) {
        for (const LibraryAyah& ayah : ayahs) {
            // The first stored time stays, even against an earlier one: an ayah read at 200 and
            // marked again at 150 keeps 200. An ayah listed twice is harmless for the same reason.
            connection.run(
                QStringLiteral("INSERT OR IGNORE INTO read_ayah (surah, ayah, read_at) VALUES (?, ?, ?)"),
                {ayah.surah, ayah.ayah, at});
        }
    });
}

std::vector<qint64> SQLiteLibraryStore::legacyReadPages() {
    return database_.locked([](SQLiteConnection& connection) {
        return connection.query(QStringLiteral("SELECT page FROM read_page ORDER BY page"), {},
                                [](const SQLiteRow& row) { return row.int64(0); });
    });
}

void SQLiteLibraryStore::migrateLegacyReadPages(const std::map<qint64, std::vector<LibraryAyah>>& pages) {
    database_.locked([&](SQLiteConnection& connection) {
        struct LegacyPage {
            qint64 page;
            double readAt;
        };
        const std::vector<LegacyPage> legacy =
            connection.query(QStringLiteral("SELECT page, read_at FROM read_page ORDER BY page"), {},
                             [](const SQLiteRow& row) {
                                 return LegacyPage{row.int64(0), row.real(1)};
                             });
        // With no legacy pages left the map is not examined, so calling this again after a
        // migration does nothing.
        if (legacy.empty()) {
            return;
        }
        // Checks every page before the first write, so one unmapped page stops the migration with
        // all pages still in place. It also guarantees that pages.at() below finds its key.
        for (const LegacyPage& row : legacy) {
            const auto found = pages.find(row.page);
            if (found == pages.end() || found->second.empty()) {
                throw LibraryMigrationError::unmappedPage(row.page);
            }
        }
        connection.transaction([&] {
            for (const LegacyPage& row : legacy) {
                for (const LibraryAyah& ayah : pages.at(row.page)) {
                    // Unlike markRead, this keeps the earliest time. In the MIN, plain read_at is
                    // the stored value and excluded.read_at the incoming one: an ayah on pages
                    // read at 300 and 120 ends with 120, in whichever order they come.
                    connection.run(
                        QStringLiteral("INSERT INTO read_ayah (surah, ayah, read_at) VALUES (?, ?, ?) "
                                       "ON CONFLICT(surah, ayah) DO UPDATE SET "
                                       "read_at = MIN(read_at, excluded.read_at)"),
                        {ayah.surah, ayah.ayah, row.readAt});
                }
            }
            // Belongs to the same transaction as the inserts, so progress is not lost between the
            // two tables if a step fails.
            connection.execute(QStringLiteral("DELETE FROM read_page"));
        });
    });
}

qint64 SQLiteLibraryStore::khatamCount() {
    const std::optional<QString> stored =
        database_.locked([](SQLiteConnection& connection) { return storedKhatamCount(connection); });
    // A missing count and an unreadable one both show as 0 here; completeKhatam treats them
    // differently.
    return stored ? khatamCountOf(*stored).value_or(0) : 0;
}

void SQLiteLibraryStore::completeKhatam() {
    database_.locked([](SQLiteConnection& connection) {
        // Read and write happen under one lock, so no other call on this store can change the
        // count in between.
        const std::optional<QString> stored = storedKhatamCount(connection);
        // Stays 0 only when no count is stored, so the first completed khatam stores 1.
        qint64 count = 0;
        if (stored) {
            // A count this version cannot read (damaged, or written by another version) is kept rather
            // than overwritten with 1 together with the reading progress.
            const std::optional<qint64> read = khatamCountOf(*stored);
            // A count already at the limit is refused too, as one more would no longer read back:
            // 999999 becomes 1000000, but 1000000 throws.
            if (!read || *read >= maxKhatamCount) {
                throw KhatamCountError::unreadable(*stored);
            }
            count = *read;
        }
        // The new count and the emptied progress are saved together; apart, a failure could count
        // a khatam whose progress remains and can be completed again.
        connection.transaction([&] {
            connection.run(kStoreKhatamCount, {QString::number(count + 1)});
            connection.execute(QStringLiteral("DELETE FROM read_ayah"));
            // Legacy pages must go as well, or a later migration would bring the finished round
            // back as read ayahs.
            connection.execute(QStringLiteral("DELETE FROM read_page"));
        });
    });
}

void SQLiteLibraryStore::setKhatamCount(qint64 count) {
    // Checked before the lock, so a bad count does not touch the database.
    if (count < 0 || count > maxKhatamCount) {
        throw KhatamCountError::outOfRange(count);
    }
    // Does not look at the stored text, which makes this the way out of an unreadable count: after
    // setting 12, completeKhatam works again and stores 13.
    database_.locked([&](SQLiteConnection& connection) { connection.run(kStoreKhatamCount, {QString::number(count)}); });
}

} // namespace tarvilo
