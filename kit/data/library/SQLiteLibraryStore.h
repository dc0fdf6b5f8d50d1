#pragma once

#include "data/library/LibraryStore.h"
#include "data/storage/LockedSQLiteConnection.h"

#include <chrono>
#include <memory>

namespace tarvilo {

/// "library.sqlite": the one implementation of LibraryStore. Every open creates missing tables and seeds
/// missing built-in folders, and changes nothing else, so tables and columns a newer version added survive.
/// Holds no cache: every call reads the database.
///
/// Other programs may open the file too (a backup or a sync tool, the sqlite3 shell). Each operation waits
/// for their locks up to `lockWait` (a part of a frame, since the library's models call it on the GUI
/// thread) unless `waitForLocks` sets another wait, then throws SQLiteStoreError.
class SQLiteLibraryStore final : public LibraryStore {
public:
    static constexpr const char* fileName = "library.sqlite";
    /// The name of the khatam count in "library_meta".
    static constexpr const char* khatamCountName = "khatam_count";
    /// How long an operation waits for another connection's lock unless told otherwise.
    static constexpr std::chrono::milliseconds lockWait{10};
    /// How long `defaultStore` keeps trying while another connection's lock keeps the file from opening.
    static constexpr std::chrono::milliseconds openingLockWait{5000};

    /// Opens or creates the database at `path`. Throws SQLiteStoreError::open, or ::statement when the
    /// schema or the seeding fails (a file that is not a database, or one another connection keeps locked
    /// for longer than `lockWait`); the file is then left as it was.
    explicit SQLiteLibraryStore(const QString& path);

    /// Opens "library.sqlite" in `folder` (the per-user data folder beside "translations.sqlite" when
    /// empty), creating the folder with any missing parents. While another connection's lock keeps the
    /// file from opening it tries again, for up to `openingLockWait`. Throws what opening throws.
    static std::shared_ptr<SQLiteLibraryStore> defaultStore(const QString& folder = {});

    void waitForLocks(std::chrono::milliseconds wait) override;

    std::vector<BookmarkFolder> folders() override;
    BookmarkFolder addFolder(const QString& name, BookmarkFolderColor color) override;
    bool deleteFolder(qint64 id) override;

    std::vector<Bookmark> bookmarks() override;
    std::optional<Bookmark> bookmark(qint64 surah, qint64 ayah) override;
    Bookmark addBookmark(qint64 surah, qint64 ayah, std::optional<qint64> folderID, double at) override;
    void removeBookmark(qint64 id) override;
    void moveBookmark(qint64 id, std::optional<qint64> toFolder) override;

    std::vector<AyahNote> notes() override;
    std::optional<AyahNote> note(qint64 surah, qint64 ayah) override;
    std::optional<AyahNote> saveNote(qint64 surah, qint64 ayah, const QString& text,
                                     const std::vector<QString>& tags, const std::vector<AyahNoteLink>& links,
                                     double at) override;
    void deleteNote(qint64 surah, qint64 ayah) override;
    std::vector<AyahNote> searchNotes(const QString& query, const std::optional<QString>& tag) override;

    std::set<LibraryAyah> readAyahs() override;
    void markRead(const std::vector<LibraryAyah>& ayahs, double at) override;
    std::vector<qint64> legacyReadPages() override;
    void migrateLegacyReadPages(const std::map<qint64, std::vector<LibraryAyah>>& pages) override;

    qint64 khatamCount() override;
    /// Fails with KhatamCountError, changing nothing, when a stored count does not read as a decimal count
    /// below maxKhatamCount, so that a count this version cannot read is never replaced by 1.
    void completeKhatam() override;
    void setKhatamCount(qint64 count) override;

private:
    LockedSQLiteConnection database_;
};

} // namespace tarvilo
