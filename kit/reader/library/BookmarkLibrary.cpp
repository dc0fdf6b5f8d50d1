/*
 * Keeps bookmarks, folders, read ayahs and the khatam count in memory and writes changes through
 * to the store. `stored_` is the last known store content; publish() copies it, lays the waiting
 * writes over the copy and signals the parts that differ. A change is submitted as a pair of
 * functions, one for the store and one that adjusts Contents, and the outcome decides whether the
 * store is read again or the waiting change is merely shown. Read pages are derived from the read
 * ayahs and the page index, so they are recomputed when either changes.
 */
#include "reader/library/BookmarkLibrary.h"

#include "data/storage/SQLiteStoreError.h"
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
    // The field is stored before the signal, so a slot that reads the library back sees the new
    // value.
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

std::optional<Bookmark> findBookmark(const std::vector<Bookmark>& bookmarks, const MushafAyahKey& ayah) {
    const auto found = std::find_if(bookmarks.begin(), bookmarks.end(), [&](const Bookmark& bookmark) {
        return bookmark.surah == ayah.surah && bookmark.ayah == ayah.ayah;
    });
    return found == bookmarks.end() ? std::nullopt : std::optional<Bookmark>(*found);
}

/// Inserts `bookmark` where the store would list it: newest first, the larger id first among equal times.
void insertByAge(std::vector<Bookmark>& bookmarks, Bookmark bookmark) {
    // Finds the first listed bookmark that belongs after the new one. With times 30 and 20 listed,
    // a new 25 goes between them; a waiting bookmark with id 0 lands behind stored ones of the
    // same time.
    const auto place = std::find_if(bookmarks.begin(), bookmarks.end(), [&](const Bookmark& listed) {
        return listed.createdAt < bookmark.createdAt ||
               (listed.createdAt == bookmark.createdAt && listed.id < bookmark.id);
    });
    bookmarks.insert(place, std::move(bookmark));
}

bool hasFolder(const std::vector<BookmarkFolder>& folders, qint64 id) {
    return std::any_of(folders.begin(), folders.end(),
                       [id](const BookmarkFolder& folder) { return folder.id == id; });
}

/// The id of the stored bookmark a shown one stands for: its own, or, for one shown while its writing
/// waited (id 0), the id the store gave its ayah since; none when the ayah has no bookmark.
std::optional<qint64> storedBookmarkID(LibraryStore& store, const Bookmark& bookmark) {
    if (bookmark.id > 0) {
        return bookmark.id;
    }
    // The lookup goes by surah and ayah, because id 0 identifies no stored row.
    const std::optional<Bookmark> stored = store.bookmark(bookmark.surah, bookmark.ayah);
    return stored ? std::optional<qint64>(stored->id) : std::nullopt;
}

} // namespace

BookmarkLibrary::BookmarkLibrary(std::shared_ptr<LibraryStore> store, LibraryClock now, QObject* parent)
    : QObject(parent), store_(std::move(store)), now_(std::move(now)) {
    // The hook is set before the first load. When waiting writes go in on a retry, the reload
    // replaces provisional entries, such as bookmarks with id 0, by the stored ones.
    writes_.onRetried = [this] { reload(); };
    reload();
}

void BookmarkLibrary::reload() {
    // Each part is read on its own: a failed read leaves that part of `stored_` as it was, and the
    // others are still refreshed.
    if (auto folders = attempt([&] { return store_->folders(); })) {
        stored_.folders = std::move(*folders);
    }
    if (auto bookmarks = attempt([&] { return store_->bookmarks(); })) {
        stored_.bookmarks = std::move(*bookmarks);
    }
    if (auto read = attempt([&] { return store_->readAyahs(); })) {
        std::set<MushafAyahKey> keys;
        for (const LibraryAyah& ayah : *read) {
            // The hint at the end makes insertion cheap when the store lists ayahs in key order;
            // with another order the set is still correct, only slower to build.
            keys.emplace_hint(keys.end(), ayah.surah, ayah.ayah);
        }
        stored_.readAyahs = std::move(keys);
    }
    if (auto count = attempt([&] { return store_->khatamCount(); })) {
        stored_.khatamCount = *count;
    }
    publish();
}

void BookmarkLibrary::publish() {
    // The waiting writes are applied to a copy, so `stored_` stays free of unsaved changes and
    // each publish starts again from it without applying a change twice.
    Contents shown = stored_;
    writes_.apply(shown);
    assign(this, folders_, std::move(shown.folders), &BookmarkLibrary::foldersChanged);
    assign(this, bookmarks_, std::move(shown.bookmarks), &BookmarkLibrary::bookmarksChanged);
    setReadAyahs(std::move(shown.readAyahs));
    assign(this, khatamCount_, shown.khatamCount, &BookmarkLibrary::khatamCountChanged);
}

bool BookmarkLibrary::writePending() {
    if (writes_.flush()) {
        reload();
    }
    return writes_.isEmpty();
}

void BookmarkLibrary::setReadAyahs(std::set<MushafAyahKey> ayahs) {
    // Read pages are recomputed only when the read ayahs really change.
    if (readAyahs_ == ayahs) {
        return;
    }
    readAyahs_ = std::move(ayahs);
    // Ayahs are signalled before pages: a slot on readAyahsChanged still sees the previous read
    // pages, and readPagesChanged follows if they differ.
    Q_EMIT readAyahsChanged();
    recomputeReadPages();
}

void BookmarkLibrary::recomputeReadPages() {
    // Without a page index no page counts as read, whatever ayahs are marked.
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

void BookmarkLibrary::changeBookmarks(Writes::Write write, Writes::Apply apply) {
    // A refused write changed nothing in the store: reading it again (which the lock would make wait too)
    // would show nothing new.
    if (writes_.submit(std::move(write), std::move(apply)) == Writes::Outcome::kept) {
        publish();
    } else {
        reload();
    }
}

bool BookmarkLibrary::toggleBookmark(const MushafAyahKey& ayah) {
    // The test uses the shown bookmarks, waiting changes included, so a second toggle removes a
    // bookmark whose adding still waits.
    if (const std::optional<Bookmark> existing = bookmark(ayah)) {
        removeBookmark(*existing);
    } else {
        // The time is taken once, at the toggle. The store write and the shown entry share it, so
        // a write that goes in later keeps the moment of the user's action and its place in the
        // list.
        const double at = now_();
        changeBookmarks(
            [store = store_, ayah, at] { store->addBookmark(ayah.surah, ayah.ayah, std::nullopt, at); },
            [ayah, at](Contents& contents) {
                // After a reload the ayah may already have its stored bookmark; the check avoids
                // showing a second entry beside it.
                if (!findBookmark(contents.bookmarks, ayah)) {
                    insertByAge(contents.bookmarks, Bookmark{0, ayah.surah, ayah.ayah, std::nullopt, at});
                }
            });
    }
    return isBookmarked(ayah);
}

void BookmarkLibrary::removeBookmark(const Bookmark& bookmark) {
    const MushafAyahKey ayah(bookmark.surah, bookmark.ayah);
    changeBookmarks(
        [store = store_, bookmark] {
            // The id is looked up when the write runs, not when it is submitted, because a waiting
            // bookmark may have received its id in between. No id means there is nothing left to
            // remove, and the write ends normally.
            if (const std::optional<qint64> id = storedBookmarkID(*store, bookmark)) {
                store->removeBookmark(*id);
            }
        },
        [ayah](Contents& contents) {
            // Matching by ayah rather than id also covers bookmarks shown with id 0.
            std::erase_if(contents.bookmarks, [&](const Bookmark& shown) {
                return shown.surah == ayah.surah && shown.ayah == ayah.ayah;
            });
        });
}

void BookmarkLibrary::move(const Bookmark& bookmark, const std::optional<BookmarkFolder>& folder) {
    const MushafAyahKey ayah(bookmark.surah, bookmark.ayah);
    // No folder is a valid target: it takes the bookmark out of its folder.
    const std::optional<qint64> folderID = folder ? std::optional<qint64>(folder->id) : std::nullopt;
    changeBookmarks(
        [store = store_, bookmark, folderID] {
            const std::optional<qint64> id = storedBookmarkID(*store, bookmark);
            if (!id) {
                return;
            }
            try {
                store->moveBookmark(*id, folderID);
            } catch (const SQLiteStoreError&) {
                // A folder that is gone meanwhile (deleted by another program) can take nothing, now or
                // later: the move is over, the bookmark stays where it is.
                if (folderID && !hasFolder(store->folders(), *folderID)) {
                    return;
                }
                // For any other cause the error is passed on, so the write is not taken for done.
                throw;
            }
        },
        [ayah, folderID](Contents& contents) {
            for (Bookmark& shown : contents.bookmarks) {
                if (shown.surah == ayah.surah && shown.ayah == ayah.ayah) {
                    shown.folderID = folderID;
                }
            }
        });
}

std::vector<Bookmark> BookmarkLibrary::bookmarks(const std::optional<BookmarkFolder>& folder) const {
    if (!folder) {
        return bookmarks_;
    }
    // The copy keeps the order of the shown list, and bookmarks without a folder match no folder
    // id.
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
    // Must be read before submit(), which may itself write the waiting changes and so empty the
    // queue.
    const bool othersWaited = !writes_.isEmpty();
    // Carries the new folder out of the write. It is shared because a kept write runs after this
    // method has returned, when a reference to a local would dangle.
    const auto added = std::make_shared<std::optional<BookmarkFolder>>();
    switch (
        writes_.submit([store = store_, trimmed, color, added] { *added = store->addFolder(trimmed, color); },
                       [](Contents&) {})) {
    case Writes::Outcome::written:
        reload();
        // The folder is filled by now, since `written` means the function above has run.
        return *added;
    case Writes::Outcome::kept:
        // Shown once it is stored, with the id the store gives it.
        publish();
        return std::nullopt;
    case Writes::Outcome::refused:
        // Nothing to read again, unless kept writes went in before it.
        if (othersWaited) {
            reload();
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void BookmarkLibrary::deleteFolder(const BookmarkFolder& folder) {
    changeBookmarks([store = store_, id = folder.id] { store->deleteFolder(id); },
                    [folder](Contents& contents) {
                        // As the store does: built-in folders stay, a custom folder's bookmarks stay in none.
                        if (folder.preset) {
                            return;
                        }
                        std::erase_if(contents.folders,
                                      [&](const BookmarkFolder& shown) { return shown.id == folder.id; });
                        // Mirrors the store's effect at once, so no shown bookmark points to a
                        // folder that has left the list.
                        for (Bookmark& shown : contents.bookmarks) {
                            if (shown.folderID == folder.id) {
                                shown.folderID.reset();
                            }
                        }
                    });
}

void BookmarkLibrary::setPageIndex(std::optional<MushafPageAyahIndex> index) {
    // Setting an equal index again costs no recomputation; a different one changes the read pages
    // even though the read ayahs stay the same.
    if (pageIndex_ == index) {
        return;
    }
    pageIndex_ = std::move(index);
    recomputeReadPages();
}

void BookmarkLibrary::markRead(const std::vector<MushafAyahKey>& ayahs) {
    std::vector<MushafAyahKey> unread;
    // Ayahs already shown as read are dropped, including those whose write still waits, so
    // rereading a page submits nothing new.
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
    const bool othersWaited = !writes_.isEmpty();
    const double at = now_();
    // Used in two ways: submit() lays it over the copy while the write waits, and the direct path
    // below runs it on `stored_` itself.
    const auto apply = [unread](Contents& contents) {
        contents.readAyahs.insert(unread.begin(), unread.end());
    };
    switch (writes_.submit([store = store_, records, at] { store->markRead(records, at); }, apply)) {
    case Writes::Outcome::written:
        if (othersWaited) {
            // Kept writes went in before these: the store is read again.
            reload();
            return;
        }
        // Only these were written: memory follows without reading the store.
        apply(stored_);
        publish();
        return;
    case Writes::Outcome::kept:
        publish();
        return;
    case Writes::Outcome::refused:
        reload();
        return;
    }
}

void BookmarkLibrary::markRead(PageRange pages) {
    // Pages can be turned into ayahs only through the index, so without one the call does nothing.
    if (pageIndex_) {
        markRead(pageIndex_->ayahsOnPages(pages));
    }
}

bool BookmarkLibrary::hasLegacyProgress() {
    // A failed read counts as no old progress, the same as an empty list.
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
        // A page for which the index gives no ayahs still gets an entry with an empty list, so the
        // store is handed every old page.
        ayahsByPage[page] = std::move(ayahs);
    }
    try {
        // This goes straight to the store, not through `writes_`: a failure is logged and reported
        // as false rather than kept for later.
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
    // Completeness is judged on the shown pages, so ayahs whose marking still waits count as read.
    if (!progress(contents).isComplete()) {
        return KhatamCompletion::notComplete;
    }
    const Writes::Outcome outcome =
        writes_.submit([store = store_] { store->completeKhatam(); },
                       [](Contents& shown) {
                           // The shown count stops at the maximum: one below it rises to the
                           // maximum, and the maximum itself stays. Clearing the read ayahs starts
                           // the next round, and publish() then recomputes the read pages.
                           shown.khatamCount = std::min(shown.khatamCount + 1, LibraryStore::maxKhatamCount);
                           shown.readAyahs.clear();
                       });
    if (outcome == Writes::Outcome::kept) {
        publish();
        return KhatamCompletion::pending;
    }
    reload();
    return outcome == Writes::Outcome::written ? KhatamCompletion::completed : KhatamCompletion::failed;
}

bool BookmarkLibrary::repairKhatamCount(qint64 count) {
    // Zero and the maximum itself are accepted; anything outside is turned down before a write is
    // submitted.
    if (count < 0 || count > LibraryStore::maxKhatamCount) {
        return false;
    }
    const Writes::Outcome outcome = writes_.submit([store = store_, count] { store->setKhatamCount(count); },
                                                   [count](Contents& shown) { shown.khatamCount = count; });
    if (outcome == Writes::Outcome::kept) {
        publish();
        // A kept write reports true as well, since the new count is already shown and waits to be
        // stored.
        return true;
    }
    reload();
    return outcome == Writes::Outcome::written;
}

} // namespace tarvilo
