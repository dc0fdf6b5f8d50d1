/*
 * Wraps a shared library store so that a test can make single operations fail and count what the
 * code under test asked for. The data methods run through the private check before they forward,
 * while waitForLocks goes straight to the wrapped store. Switches and counters belong to the
 * wrapper, so the same store can also be used directly, unaffected by them.
 */
#pragma once

#include "data/library/LibraryStore.h"

#include <map>
#include <memory>
#include <set>

namespace tarvilo::test {

/// Passes every call on to a library store, except the chosen operations, which throw SQLiteStoreError
/// without reaching it; counts every call, failing ones included.
class FaultyLibraryStore final : public LibraryStore {
public:
    // There is one value for each overridden method except waitForLocks, which can be neither
    // counted nor made to fail. A new data method needs its own value here and a check call in its
    // body.
    enum class Operation {
        folders,
        addFolder,
        deleteFolder,
        bookmarks,
        bookmark,
        addBookmark,
        removeBookmark,
        moveBookmark,
        notes,
        note,
        saveNote,
        deleteNote,
        searchNotes,
        readAyahs,
        markRead,
        legacyReadPages,
        migrateLegacyReadPages,
        khatamCount,
        completeKhatam,
        setKhatamCount
    };

    // The store must not be null, as the forwarding methods dereference it untested.
    explicit FaultyLibraryStore(std::shared_ptr<LibraryStore> store) : store_(std::move(store)) {}

    std::set<Operation> failing;
    // An operation that was never called has no entry, so look it up with find or contains where
    // [] would insert a 0.
    std::map<Operation, int> calls;

    /// The number of calls of every operation but `folders`, `bookmarks`, `readAyahs`, `khatamCount` and
    /// `notes` (the reads a reload makes).
    int writeCalls() const;

    void waitForLocks(std::chrono::milliseconds wait) override { store_->waitForLocks(wait); }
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
    void completeKhatam() override;
    void setKhatamCount(qint64 count) override;

private:
    void check(Operation operation);

    // Shared, so a test may keep its own pointer and inspect the real data after a simulated
    // failure.
    std::shared_ptr<LibraryStore> store_;
};

} // namespace tarvilo::test
