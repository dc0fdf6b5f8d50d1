#pragma once

#include "data/library/AyahNote.h"
#include "data/library/AyahNoteLink.h"
#include "data/library/Bookmark.h"
#include "data/library/BookmarkFolder.h"
#include "data/library/LibraryAyah.h"

#include <QString>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

/// The reader's own library: bookmark folders, bookmarks, notes, read ayahs and the khatam count. Every
/// operation may throw SQLiteStoreError (the migration also LibraryMigrationError, the khatam count
/// KhatamCountError) and is atomic with respect to the others; a failed write leaves the library as it was.
/// Instants are seconds since 1970.
///
/// A lock that another connection holds on the library is waited for, up to the time `waitForLocks` sets;
/// an operation still locked out then throws SQLiteStoreError. Such a failure, like any other of the engine
/// (a full disk, a read-only file), may pass: the library models keep such writes and try them again.
class LibraryStore {
public:
    /// The most completed khatams a count may hold: a count read from the library lies in 0 ... this, so
    /// that nothing counting on from it can overflow.
    static constexpr qint64 maxKhatamCount = 1'000'000;

    virtual ~LibraryStore() = default;

    /// How long each later operation waits for a lock another connection holds before it fails. A store that
    /// shares no file with others may ignore it.
    virtual void waitForLocks(std::chrono::milliseconds wait) { (void)wait; }

    /// The built-in folders in preset order, then the custom folders by ascending id.
    virtual std::vector<BookmarkFolder> folders() = 0;
    /// Adds a custom folder under `name` as given (an empty name reads back as none).
    virtual BookmarkFolder addFolder(const QString& name, BookmarkFolderColor color) = 0;
    /// Deletes a custom folder, leaving its bookmarks in no folder; false (nothing changed) for a
    /// built-in folder or an unknown id.
    virtual bool deleteFolder(qint64 id) = 0;

    /// Newest first; the larger id first among equal times.
    virtual std::vector<Bookmark> bookmarks() = 0;
    virtual std::optional<Bookmark> bookmark(qint64 surah, qint64 ayah) = 0;
    /// The ayah's bookmark: the existing one unchanged, or a new one. An unknown folder id fails.
    virtual Bookmark addBookmark(qint64 surah, qint64 ayah, std::optional<qint64> folderID, double at) = 0;
    /// An unknown id is no error.
    virtual void removeBookmark(qint64 id) = 0;
    /// An unknown bookmark id is no error; an unknown folder id fails.
    virtual void moveBookmark(qint64 id, std::optional<qint64> toFolder) = 0;

    /// Most recently updated first; the larger id first among equal times.
    virtual std::vector<AyahNote> notes() = 0;
    virtual std::optional<AyahNote> note(qint64 surah, qint64 ayah) = 0;
    /// Normalises text, tags and links; stores the note, or deletes it (and returns none) when all three
    /// end up empty. An existing note keeps its id and creation time.
    virtual std::optional<AyahNote> saveNote(qint64 surah, qint64 ayah, const QString& text,
                                             const std::vector<QString>& tags,
                                             const std::vector<AyahNoteLink>& links, double at) = 0;
    /// Deleting a note that does not exist is no error.
    virtual void deleteNote(qint64 surah, qint64 ayah) = 0;
    /// `notes()` filtered in memory by AyahNoteSearch::filter.
    virtual std::vector<AyahNote> searchNotes(const QString& query, const std::optional<QString>& tag) = 0;

    virtual std::set<LibraryAyah> readAyahs() = 0;
    /// Records the ayahs as read at `at`; an ayah read before keeps its first time.
    virtual void markRead(const std::vector<LibraryAyah>& ayahs, double at) = 0;
    /// The pages of progress kept per page by earlier versions, ascending.
    virtual std::vector<qint64> legacyReadPages() = 0;
    /// Turns every legacy page into its ayahs (each keeping its earliest time) and drops the pages.
    /// Throws LibraryMigrationError::unmappedPage, before any write, for a page the map lacks or maps to
    /// no ayahs.
    virtual void migrateLegacyReadPages(const std::map<qint64, std::vector<LibraryAyah>>& pages) = 0;

    /// The number of completed khatams, in 0 ... maxKhatamCount; 0 when none is stored or the stored text
    /// does not read as a count in that range.
    virtual qint64 khatamCount() = 0;
    /// Raises the count by one and empties the reading progress, all or nothing. Throws
    /// KhatamCountError::unreadable, changing nothing, when a stored count does not read as a count below
    /// maxKhatamCount.
    virtual void completeKhatam() = 0;
    /// Stores `count` as the khatam count in place of the stored one, which may no longer read; the reading
    /// progress stays. A count outside 0 ... maxKhatamCount throws KhatamCountError::outOfRange.
    virtual void setKhatamCount(qint64 count) = 0;
};

} // namespace tarvilo
