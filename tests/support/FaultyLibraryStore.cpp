/*
 * Each data method first hands its operation to check, which counts the call and may throw, and
 * only then asks the wrapped store and returns its answer unchanged. A throw from check therefore
 * leaves the wrapped store's data as it was. An error raised by the wrapped store itself passes
 * through too, with the call already counted. Tests choose the failures through `failing` and read
 * the outcome from `calls` or writeCalls.
 */
#include "support/FaultyLibraryStore.h"

#include "data/storage/SQLiteStoreError.h"

namespace tarvilo::test {

void FaultyLibraryStore::check(Operation operation) {
    // Counting comes before the failure test so that a refused call is seen too: a first call to a
    // failing addFolder leaves calls[addFolder] at 1. The [] lookup inserts a missing operation
    // with 0 before the increment.
    ++calls[operation];
    // The set is looked up at each call, so a test can add or erase an operation between two calls
    // to break and then restore it.
    if (failing.contains(operation)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal untuk uji"));
    }
}

int FaultyLibraryStore::writeCalls() const {
    // bookmark, note, searchNotes and legacyReadPages are not in this set, so calling them raises
    // the result. An operation added to the enum also counts as a write until it is listed here.
    static const std::set<Operation> reads{Operation::folders, Operation::bookmarks, Operation::readAyahs,
                                           Operation::khatamCount, Operation::notes};
    int count = 0;
    // With calls at folders 2, note 1 and addBookmark 3, folders is skipped and the result is 4.
    for (const auto& [operation, number] : calls) {
        if (!reads.contains(operation)) {
            count += number;
        }
    }
    return count;
}

std::vector<BookmarkFolder> FaultyLibraryStore::folders() {
    check(Operation::folders);
    return store_->folders();
}

BookmarkFolder FaultyLibraryStore::addFolder(const QString& name, BookmarkFolderColor color) {
    check(Operation::addFolder);
    return store_->addFolder(name, color);
}

bool FaultyLibraryStore::deleteFolder(qint64 id) {
    check(Operation::deleteFolder);
    return store_->deleteFolder(id);
}

std::vector<Bookmark> FaultyLibraryStore::bookmarks() {
    check(Operation::bookmarks);
    return store_->bookmarks();
}

std::optional<Bookmark> FaultyLibraryStore::bookmark(qint64 surah, qint64 ayah) {
    check(Operation::bookmark);
    return store_->bookmark(surah, ayah);
}

Bookmark FaultyLibraryStore::addBookmark(qint64 surah, qint64 ayah, std::optional<qint64> folderID,
                                         double at) {
    check(Operation::addBookmark);
    return store_->addBookmark(surah, ayah, folderID, at);
}

void FaultyLibraryStore::removeBookmark(qint64 id) {
    check(Operation::removeBookmark);
    store_->removeBookmark(id);
}

void FaultyLibraryStore::moveBookmark(qint64 id, std::optional<qint64> toFolder) {
    check(Operation::moveBookmark);
    store_->moveBookmark(id, toFolder);
}

std::vector<AyahNote> FaultyLibraryStore::notes() {
    check(Operation::notes);
    return store_->notes();
}

std::optional<AyahNote> FaultyLibraryStore::note(qint64 surah, qint64 ayah) {
    check(Operation::note);
    return store_->note(surah, ayah);
}

std::optional<AyahNote> FaultyLibraryStore::saveNote(qint64 surah, qint64 ayah, const QString& text,
                                                     const std::vector<QString>& tags,
                                                     const std::vector<AyahNoteLink>& links, double at) {
    check(Operation::saveNote);
    return store_->saveNote(surah, ayah, text, tags, links, at);
}

void FaultyLibraryStore::deleteNote(qint64 surah, qint64 ayah) {
    check(Operation::deleteNote);
    store_->deleteNote(surah, ayah);
}

std::vector<AyahNote> FaultyLibraryStore::searchNotes(const QString& query,
                                                      const std::optional<QString>& tag) {
    check(Operation::searchNotes);
    return store_->searchNotes(query, tag);
}

std::set<LibraryAyah> FaultyLibraryStore::readAyahs() {
    check(Operation::readAyahs);
    return store_->readAyahs();
}

void FaultyLibraryStore::markRead(const std::vector<LibraryAyah>& ayahs, double at) {
    check(Operation::markRead);
    store_->markRead(ayahs, at);
}

std::vector<qint64> FaultyLibraryStore::legacyReadPages() {
    check(Operation::legacyReadPages);
    return store_->legacyReadPages();
}

void FaultyLibraryStore::migrateLegacyReadPages(const std::map<qint64, std::vector<LibraryAyah>>& pages) {
    check(Operation::migrateLegacyReadPages);
    store_->migrateLegacyReadPages(pages);
}

qint64 FaultyLibraryStore::khatamCount() {
    check(Operation::khatamCount);
    return store_->khatamCount();
}

void FaultyLibraryStore::completeKhatam() {
    check(Operation::completeKhatam);
    store_->completeKhatam();
}

void FaultyLibraryStore::setKhatamCount(qint64 count) {
    check(Operation::setKhatamCount);
    store_->setKhatamCount(count);
}

} // namespace tarvilo::test
