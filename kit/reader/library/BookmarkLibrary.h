#pragma once

#include "data/library/Bookmark.h"
#include "data/library/BookmarkFolder.h"
#include "data/library/LibraryClock.h"
#include "data/library/LibraryStore.h"
#include "reader/library/KhatamProgress.h"
#include "reader/library/LibraryWriteQueue.h"
#include "reader/library/MushafPageAyahIndex.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/PageRange.h"

#include <QObject>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

class TableOfContents;

/// The reader's library but notes: folders, bookmarks, read ayahs, the pages they complete in the active
/// edition, and the khatam count. Every change goes to the store first and the model then mirrors the
/// store; nothing throws and nothing is shown, and a failed read keeps the previous value.
///
/// A write the engine refuses (another program holds the library locked, the disk is full) is not lost:
/// it is kept, in order with the writes after it, and tried again with the next write, on a timer and when
/// `writePending` is called (at quit). Meanwhile the model shows the store's contents with the kept writes
/// made on top: a bookmark made meanwhile shows (with id 0 until it is stored), a read ayah counts, a
/// completed khatam has begun the next one. A folder added meanwhile shows once it is stored. A write the
/// store refuses for good (a khatam count that no longer reads) is dropped and the model re-reads the store;
/// only the khatam operations tell their caller of that, for it to show. Lives on the GUI thread; each
/// changed signal is emitted only when its property really changes.
class BookmarkLibrary : public QObject {
    Q_OBJECT

public:
    /// Loads everything from `store`.
    explicit BookmarkLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now = librarySystemNow,
                             QObject* parent = nullptr);

    /// In the store's order: built-in folders first.
    const std::vector<BookmarkFolder>& folders() const { return folders_; }
    /// Newest first.
    const std::vector<Bookmark>& bookmarks() const { return bookmarks_; }
    const std::set<MushafAyahKey>& readAyahs() const { return readAyahs_; }
    /// The pages of the active edition all of whose ayahs are read; empty without a page index.
    const std::set<qint64>& readPages() const { return readPages_; }
    qint64 khatamCount() const { return khatamCount_; }
    const std::optional<MushafPageAyahIndex>& pageIndex() const { return pageIndex_; }

    /// Re-reads folders, bookmarks, read ayahs and the khatam count, each on its own: a failing read
    /// leaves its property as it was. Kept writes are shown on top.
    void reload();

    /// Whether writes the store refused wait to be tried again.
    bool hasPendingWrites() const { return writes_.size() > 0; }
    /// Tries the kept writes now (the caller may first let the store wait longer for locks, as at quit);
    /// true when none is left.
    bool writePending();
    /// The wait before kept writes are tried again (a Qt timer by default).
    void setRetryTimer(std::unique_ptr<NoteSaveTimer> timer) { writes_.setTimer(std::move(timer)); }

    std::optional<Bookmark> bookmark(const MushafAyahKey& ayah) const;
    bool isBookmarked(const MushafAyahKey& ayah) const { return bookmark(ayah).has_value(); }
    /// Adds a bookmark in no folder, or removes the existing one; returns whether the ayah is bookmarked
    /// afterwards, as the store says.
    bool toggleBookmark(const MushafAyahKey& ayah);
    void removeBookmark(const Bookmark& bookmark);
    /// Moves the bookmark into `folder`, or into no folder.
    void move(const Bookmark& bookmark, const std::optional<BookmarkFolder>& folder);
    /// Every bookmark without a folder; those in `folder` with one.
    std::vector<Bookmark> bookmarks(const std::optional<BookmarkFolder>& folder) const;

    /// Adds a custom folder under the trimmed name; none for a blank name (the store is not asked) and
    /// when the store fails. A folder the engine refused is kept and added when it is tried again.
    std::optional<BookmarkFolder> addFolder(const QString& name, BookmarkFolderColor color);
    /// Built-in folders stay; a custom folder's bookmarks stay, in no folder.
    void deleteFolder(const BookmarkFolder& folder);

    /// Installs the active edition's index (none when there is none) and recomputes the read pages.
    void setPageIndex(std::optional<MushafPageAyahIndex> index);
    /// Records the ayahs not read yet.
    void markRead(const std::vector<MushafAyahKey>& ayahs);
    /// Records the ayahs of the pages through the page index; nothing without one.
    void markRead(PageRange pages);

    /// Whether per-page progress of an earlier version remains; a store failure counts as none.
    bool hasLegacyProgress();
    /// Turns legacy page progress into read ayahs through `index`, the index of the edition whose pages the
    /// legacy rows count. True when the store accepted it; a failure is logged and the pages stay.
    bool migrateLegacyProgress(const MushafPageAyahIndex& index);

    KhatamProgress progress(const TableOfContents& contents) const;

    /// How a request to complete the khatam ended.
    enum class KhatamCompletion {
        /// The count grew by one and the reading progress emptied.
        completed,
        /// The engine refused it for now (the library is locked): the next khatam shows as begun, and the
        /// completion is written when it is tried again.
        pending,
        /// Some juz of the table of contents is not read yet (or it has none): nothing was asked of the
        /// store.
        notComplete,
        /// The store refused (a stored count that no longer reads, for one): nothing changed. The caller
        /// says so; `repairKhatamCount` can set the count again.
        failed,
    };
    /// Completes the khatam when every juz of `contents` is read: the count grows by one and the reading
    /// progress empties. The model re-reads the store whatever the outcome.
    KhatamCompletion completeKhatam(const TableOfContents& contents);
    /// Stores `count` (0 ... LibraryStore::maxKhatamCount) as the khatam count in place of the stored one,
    /// such as one that no longer reads; the reading progress stays. False for a count out of range and when
    /// the store refuses it for good; a count the engine refused for now is kept, shown and written later.
    bool repairKhatamCount(qint64 count);

Q_SIGNALS:
    void foldersChanged();
    void bookmarksChanged();
    void readAyahsChanged();
    void readPagesChanged();
    void khatamCountChanged();

private:
    /// What the model shows, as read from the store or with kept writes made on top.
    struct Contents {
        std::vector<BookmarkFolder> folders;
        std::vector<Bookmark> bookmarks;
        std::set<MushafAyahKey> readAyahs;
        qint64 khatamCount = 0;
    };
    using Writes = LibraryWriteQueue<Contents>;

    /// Shows the store's contents with the kept writes on top.
    void publish();
    void setReadAyahs(std::set<MushafAyahKey> ayahs);
    void recomputeReadPages();
    /// Writes a bookmark change (kept when the engine refuses it) and shows the outcome.
    void changeBookmarks(Writes::Write write, Writes::Apply apply);

    /// The store as last read.
    Contents stored_;
    Writes writes_;
    std::vector<BookmarkFolder> folders_;
    std::vector<Bookmark> bookmarks_;
    std::set<MushafAyahKey> readAyahs_;
    std::set<qint64> readPages_;
    qint64 khatamCount_ = 0;
    std::optional<MushafPageAyahIndex> pageIndex_;
    std::shared_ptr<LibraryStore> store_;
    LibraryClock now_;
};

} // namespace tarvilo
