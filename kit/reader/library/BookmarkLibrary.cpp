#include "reader/library/BookmarkLibrary.h"

#include "reader/navigation/TableOfContents.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>
#include <map>

namespace tarvilo {

namespace {

Q_LOGGING_CATEGORY(libraryLog, "com.brenmoor.tarvilo.library")

/// Assigns `value` and emits `changed` only when it differs.
template <class T, class Signal> void assign(BookmarkLibrary* library, T& field, T value, Signal changed) {
    if (field == value) {
        return;
    }
    field = std::move(value);
    Q_EMIT(library->*changed)();
}

/// Runs a store read; none when it fails.
template <class Read> auto attempt(Read&& read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Runs a store write; false when it fails (the caller re-reads the store).
template <class Write> bool tryWrite(Write&& write) {
    try {
        write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

BookmarkLibrary::BookmarkLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now, QObject* parent)
    : QObject(parent), store_(std::move(store)), now_(std::move(now)) {
    reload();
}

void BookmarkLibrary::reload() {
    if (auto folders = attempt([&] { return store_->folders(); })) {
        assign(this, folders_, std::move(*folders), &BookmarkLibrary::foldersChanged);
    }
    if (auto bookmarks = attempt([&] { return store_->bookmarks(); })) {
        assign(this, bookmarks_, std::move(*bookmarks), &BookmarkLibrary::bookmarksChanged);
    }
    if (auto read = attempt([&] { return store_->readAyahs(); })) {
        std::set<MushafAyahKey> keys;
        for (const LibraryAyah& ayah : *read) {
            keys.emplace_hint(keys.end(), ayah.surah, ayah.ayah);
        }
        setReadAyahs(std::move(keys));
    }
    if (auto count = attempt([&] { return store_->khatamCount(); })) {
        assign(this, khatamCount_, *count, &BookmarkLibrary::khatamCountChanged);
    }
}

void BookmarkLibrary::setReadAyahs(std::set<MushafAyahKey> ayahs) {
    // Read pages are recomputed only when the read ayahs really change.
    if (readAyahs_ == ayahs) {
        return;
    }
    readAyahs_ = std::move(ayahs);
    Q_EMIT readAyahsChanged();
    recomputeReadPages();
}

void BookmarkLibrary::recomputeReadPages() {
    std::set<qint64> pages = pageIndex_ ? pageIndex_->readPages(readAyahs_) : std::set<qint64>{};
    assign(this, readPages_, std::move(pages), &BookmarkLibrary::readPagesChanged);
}

std::optional<Bookmark> BookmarkLibrary::bookmark(const MushafAyahKey& ayah) const {
    const auto found = std::find_if(bookmarks_.begin(), bookmarks_.end(), [&](const Bookmark& bookmark) {
        return bookmark.surah == ayah.surah && bookmark.ayah == ayah.ayah;
    });
    if (found == bookmarks_.end()) {
        return std::nullopt;
    }
    return *found;
}

bool BookmarkLibrary::toggleBookmark(const MushafAyahKey& ayah) {
    const std::optional<Bookmark> existing = bookmark(ayah);
    tryWrite([&] {
        if (existing) {
            store_->removeBookmark(existing->id);
        } else {
            store_->addBookmark(ayah.surah, ayah.ayah, std::nullopt, now_());
        }
    });
    reload();
    return isBookmarked(ayah);
}

void BookmarkLibrary::removeBookmark(const Bookmark& bookmark) {
    tryWrite([&] { store_->removeBookmark(bookmark.id); });
    reload();
}

void BookmarkLibrary::move(const Bookmark& bookmark, const std::optional<BookmarkFolder>& folder) {
    tryWrite([&] {
        store_->moveBookmark(bookmark.id, folder ? std::optional<qint64>(folder->id) : std::nullopt);
    });
    reload();
}

std::vector<Bookmark> BookmarkLibrary::bookmarks(const std::optional<BookmarkFolder>& folder) const {
    if (!folder) {
        return bookmarks_;
    }
    std::vector<Bookmark> inFolder;
    std::copy_if(bookmarks_.begin(), bookmarks_.end(), std::back_inserter(inFolder),
                 [&](const Bookmark& bookmark) { return bookmark.folderID == folder->id; });
    return inFolder;
}

std::optional<BookmarkFolder> BookmarkLibrary::addFolder(const QString& name, BookmarkFolderColor color) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    std::optional<BookmarkFolder> added = attempt([&] { return store_->addFolder(trimmed, color); });
    if (added) {
        reload();
    }
    return added;
}

void BookmarkLibrary::deleteFolder(const BookmarkFolder& folder) {
    tryWrite([&] { store_->deleteFolder(folder.id); });
    reload();
}

void BookmarkLibrary::setPageIndex(std::optional<MushafPageAyahIndex> index) {
    if (pageIndex_ == index) {
        return;
    }
    pageIndex_ = std::move(index);
    recomputeReadPages();
}

void BookmarkLibrary::markRead(const std::vector<MushafAyahKey>& ayahs) {
    std::vector<MushafAyahKey> unread;
    std::copy_if(ayahs.begin(), ayahs.end(), std::back_inserter(unread),
                 [&](const MushafAyahKey& ayah) { return !readAyahs_.contains(ayah); });
    if (unread.empty()) {
        return;
    }
    std::vector<LibraryAyah> records;
    records.reserve(unread.size());
    for (const MushafAyahKey& ayah : unread) {
        records.push_back(LibraryAyah{ayah.surah, ayah.ayah});
    }
    try {
        store_->markRead(records, now_());
    } catch (const std::exception&) {
        reload();
        return;
    }
    std::set<MushafAyahKey> extended = readAyahs_;
    extended.insert(unread.begin(), unread.end());
    setReadAyahs(std::move(extended));
}

void BookmarkLibrary::markRead(PageRange pages) {
    if (pageIndex_) {
        markRead(pageIndex_->ayahsOnPages(pages));
    }
}

bool BookmarkLibrary::hasLegacyProgress() {
    const auto pages = attempt([&] { return store_->legacyReadPages(); });
    return pages && !pages->empty();
}

bool BookmarkLibrary::migrateLegacyProgress(const MushafPageAyahIndex& index) {
    const auto pages = attempt([&] { return store_->legacyReadPages(); });
    if (!pages || pages->empty()) {
        return false;
    }
    std::map<qint64, std::vector<LibraryAyah>> ayahsByPage;
    for (const qint64 page : *pages) {
        std::vector<LibraryAyah> ayahs;
        for (const MushafAyahKey& ayah : index.ayahsOnPage(page)) {
            ayahs.push_back(LibraryAyah{ayah.surah, ayah.ayah});
        }
        ayahsByPage[page] = std::move(ayahs);
    }
    try {
        store_->migrateLegacyReadPages(ayahsByPage);
    } catch (const std::exception& error) {
        qCCritical(libraryLog).noquote().nospace()
            << QStringLiteral("Migrasi progres khatam lama gagal (%1 halaman): %2")
                   .arg(static_cast<qint64>(pages->size()))
                   .arg(QString::fromUtf8(error.what()));
        return false;
    }
    reload();
    return true;
}

KhatamProgress BookmarkLibrary::progress(const TableOfContents& contents) const {
    return KhatamProgress(contents, readPages_);
}

BookmarkLibrary::KhatamCompletion BookmarkLibrary::completeKhatam(const TableOfContents& contents) {
    if (!progress(contents).isComplete()) {
        return KhatamCompletion::notComplete;
    }
    const bool written = tryWrite([&] { store_->completeKhatam(); });
    reload();
    return written ? KhatamCompletion::completed : KhatamCompletion::failed;
}

bool BookmarkLibrary::repairKhatamCount(qint64 count) {
    const bool written = tryWrite([&] { store_->setKhatamCount(count); });
    reload();
    return written;
}

} // namespace tarvilo
