#pragma once

#include "data/library/Bookmark.h"
#include "data/library/BookmarkFolder.h"
#include "data/library/LibraryClock.h"
#include "data/library/LibraryStore.h"
#include "reader/library/KhatamProgress.h"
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
/// store; nothing throws and nothing is shown: a failed write is dropped and the model re-reads the store,
/// a failed read keeps the previous value. Only the khatam operations tell their caller of a failure, for
/// it to show. Lives on the GUI thread; each changed signal is emitted only when
/// its property really changes.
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
    /// leaves its property as it was.
    void reload();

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
    /// when the store fails.
    std::optional<BookmarkFolder> addFolder(const QString& name, BookmarkFolderColor color);
    /// Built-in folders stay; a custom folder's bookmarks stay, in no folder.
    void deleteFolder(const BookmarkFolder& folder);

    /// Installs the active edition's index (none when there is none) and recomputes the read pages.
    void setPageIndex(std::optional<MushafPageAyahIndex> index);
    /// Records the ayahs not read yet; a failing store makes the model re-read it.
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
        /// Some juz of the table of contents is not read yet (or it has none): nothing was asked of the store.
        notComplete,
        /// The store refused (a stored count that no longer reads, for one): nothing changed. The caller
        /// says so; `repairKhatamCount` can set the count again.
        failed,
    };
    /// Completes the khatam when every juz of `contents` is read: the count grows by one and the reading
    /// progress empties. The model re-reads the store whatever the outcome.
    KhatamCompletion completeKhatam(const TableOfContents& contents);
    /// Stores `count` (0 or more) as the khatam count in place of the stored one, such as one that no
    /// longer reads; the reading progress stays. False when the store refuses.
    bool repairKhatamCount(qint64 count);

Q_SIGNALS:
    void foldersChanged();
    void bookmarksChanged();
    void readAyahsChanged();
    void readPagesChanged();
    void khatamCountChanged();

private:
    void setReadAyahs(std::set<MushafAyahKey> ayahs);
    void recomputeReadPages();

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
