#pragma once

#include "data/library/AyahNote.h"
#include "data/library/AyahNoteLink.h"
#include "data/library/Bookmark.h"
#include "data/library/BookmarkFolder.h"
#include "data/library/LibraryAyah.h"

#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

/// The reader's own library: bookmark folders, bookmarks, notes, read ayahs and the khatam count. Every
/// operation may throw SQLiteStoreError (the migration also LibraryMigrationError) and is atomic with
/// respect to the others; a failed write leaves the library as it was. Instants are seconds since 1970.
class LibraryStore {
public:
    virtual ~LibraryStore() = default;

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

    /// The number of completed khatams; 0 when none is stored or the stored text does not read.
    virtual qint64 khatamCount() = 0;
    /// Raises the count by one and empties the reading progress, all or nothing.
    virtual void completeKhatam() = 0;
    /// Stores `count` (0 or more) as the khatam count in place of the stored one, which may no longer read;
    /// the reading progress stays.
    virtual void setKhatamCount(qint64 count) = 0;
};

} // namespace tarvilo
