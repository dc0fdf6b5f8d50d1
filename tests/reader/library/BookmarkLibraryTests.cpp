/*
 * Tests the model of bookmarks, folders, read ayahs and completed khatams on a real SQLite file in
 * a temporary folder. The model writes through a wrapper that counts calls and refuses chosen
 * operations, while the tests look at the store underneath, or at the file itself, to see what was
 * really written. A refused write shows in the model at once in most cases, waits in a queue and
 * is tried again in order. The clock and the retry timer are fakes, so times are exact and retries
 * come when a test advances them.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/support/PageFixtures.h"
#include "support/FakeNoteSaveTimer.h"
#include "support/FaultyLibraryStore.h"
#include "support/LibraryDatabaseFile.h"
#include "support/LibraryLock.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace std::chrono_literals;

namespace {

/// Three pages: 1:1-7 on page 1, 2:1-5 on page 2, 2:5-10 on page 3 (2:5 runs over the page break).
MushafPageAyahIndex smallIndex(qint64 pageCount = 3) {
    // A row gives the page, then surah and ayah of its start and of its end: {2, 2, 1, 2, 5} is
    // page 2 with 2:1 to 2:5. A different pageCount makes an unequal index with the same spans.
    return MushafPageAyahIndex({{1, 1, 1, 1, 7}, {2, 2, 1, 2, 5}, {3, 2, 5, 2, 10}},
                               {test::surahWithVerses(1, 7), test::surahWithVerses(2, 10)}, pageCount);
}

// Both ends are included, so ayahsOf(2, 1, 4) has four keys; a first above last gives none.
std::vector<MushafAyahKey> ayahsOf(qint64 surah, qint64 first, qint64 last) {
    std::vector<MushafAyahKey> keys;
    for (qint64 ayah = first; ayah <= last; ++ayah) {
        keys.emplace_back(surah, ayah);
    }
    return keys;
}

/// Counts the emissions of each changed signal.
struct Spies {
    // Signals sent before this is built are not counted, so a test creates it after the setup it
    // wants to leave out.
    explicit Spies(BookmarkLibrary& library)
        : folders(&library, &BookmarkLibrary::foldersChanged),
          bookmarks(&library, &BookmarkLibrary::bookmarksChanged),
          readAyahs(&library, &BookmarkLibrary::readAyahsChanged),
          readPages(&library, &BookmarkLibrary::readPagesChanged),
          khatamCount(&library, &BookmarkLibrary::khatamCountChanged) {}

    // Tests compare this list by position: folders, bookmarks, read ayahs, read pages, khatam
    // count. {0, 0, 3, 2, 0} thus means three changes of the read ayahs and two of the read pages.
    std::vector<qsizetype> counts() const {
        return {folders.count(), bookmarks.count(), readAyahs.count(), readPages.count(),
                khatamCount.count()};
    }

    QSignalSpy folders, bookmarks, readAyahs, readPages, khatamCount;
};

using Counts = std::vector<qsizetype>;

// Advancing the fake clock by this much makes the first retry due. The type argument just gives
// access to the constant.
constexpr std::chrono::milliseconds kFirstRetry = LibraryWriteQueue<int>::firstRetry;

/// Collects the messages of the library's log category.
class LibraryLog {
public:
    // The handler is one for the whole process, so it is replaced for the life of this object and
    // the old one is kept to be put back.
    LibraryLog() { previous_ = qInstallMessageHandler(&LibraryLog::handle); }
    ~LibraryLog() {
        // The old handler returns before the list is emptied, so no later message lands in it. The
        // list outlives the object and would otherwise carry messages into the next test.
        qInstallMessageHandler(previous_);
        messages().clear();
    }
    static std::vector<std::pair<QtMsgType, QString>>& messages() {
        // Qt takes a plain function as handler, with no object to pass along, so the list has to
        // be static.
        static std::vector<std::pair<QtMsgType, QString>> collected;
        return collected;
    }

private:
    // Messages of other categories are dropped while this handler is installed; they are not
    // passed on to the previous one.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (QLatin1String(context.category) == QLatin1String("com.brenmoor.tarvilo.library")) {
            messages().emplace_back(type, message);
        }
    }
    QtMessageHandler previous_;
};

class BookmarkLibraryTest : public ::testing::Test {
protected:
    QString path() const { return folder_.filePath(QStringLiteral("library.sqlite")); }
    test::LibraryDatabaseFile file() const { return test::LibraryDatabaseFile(path()); }
    std::unique_ptr<BookmarkLibrary> makeLibrary() {
        // Each reading of the clock moves it on by 1.5, so the first stamp is 1001.5 and the
        // second 1003.0. The function captures the fixture, which therefore has to outlive the
        // library.
        auto library = std::make_unique<BookmarkLibrary>(store_, [this] { return clock_ += 1.5; });
        library->setRetryTimer(std::make_unique<test::FakeNoteSaveTimer>(retry_));
        return library;
    }

    // Has to stay above real_: members are initialised in order of declaration, and real_ opens a
    // file whose path comes from this folder.
    QTemporaryDir folder_;
    std::shared_ptr<SQLiteLibraryStore> real_ = std::make_shared<SQLiteLibraryStore>(path());
    // Refuses the operations listed in failing and counts calls before they reach real_. What a
    // test does on real_ directly is neither counted nor refused, and the model does not know of
    // it until it reads again.
    std::shared_ptr<test::FaultyLibraryStore> store_ = std::make_shared<test::FaultyLibraryStore>(real_);
    double clock_ = 1000.0;
    /// The clock of the retries of kept writes.
    std::shared_ptr<test::FakeNoteSaveTimer::Clock> retry_ =
        std::make_shared<test::FakeNoteSaveTimer::Clock>();
};

TEST_F(BookmarkLibraryTest, LoadsTheStoreAndEachFailingReadKeepsOnlyItsProperty) {
    // Written before the model exists, so that its constructor has something to load.
    real_->addBookmark(2, 255, 2, 5.0);
    real_->markRead({{1, 1}}, 6.0);
    file().execute(QStringLiteral("INSERT INTO library_meta (name, value) VALUES ('khatam_count', '3')"));

    const auto library = makeLibrary();
    EXPECT_EQ(library->folders(), real_->folders());
    EXPECT_EQ(library->bookmarks(), real_->bookmarks());
    EXPECT_EQ(library->readAyahs(), (std::set<MushafAyahKey>{{1, 1}}));
    EXPECT_TRUE(library->readPages().empty());
    EXPECT_EQ(library->khatamCount(), 3);

    real_->addBookmark(1, 1, std::nullopt, 7.0);
    real_->markRead({{1, 2}}, 8.0);
    // The store now holds two bookmarks and two read ayahs. Bookmarks still read and go to 2,
    // while the failing ayahs and folders keep their old values of 1 and 3 instead of becoming
    // empty.
    store_->failing = {test::FaultyLibraryStore::Operation::folders,
                       test::FaultyLibraryStore::Operation::readAyahs};
    library->reload();
    EXPECT_EQ(library->bookmarks().size(), 2u);
    EXPECT_EQ(library->readAyahs().size(), 1u);
    EXPECT_EQ(library->folders().size(), 3u);
}

TEST_F(BookmarkLibraryTest, ReloadingAnUnchangedStoreAnnouncesNothing) {
    real_->addBookmark(2, 255, 2, 5.0);
    real_->markRead({{1, 1}}, 6.0);
    const auto library = makeLibrary();
    library->setPageIndex(smallIndex());
    Spies spies(*library);
    library->reload();
    library->setPageIndex(smallIndex());
    // This ayah is read already, so nothing is left to write and the store is not called.
    library->markRead(std::vector<MushafAyahKey>{{1, 1}});
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 0, 0, 0}));
    // The setup went through real_, past the counter, so zero really covers the model's own
    // writes.
    EXPECT_EQ(store_->writeCalls(), 0);
}

TEST_F(BookmarkLibraryTest, ToggleAddsABookmarkInNoFolderThenRemovesIt) {
    const auto library = makeLibrary();
    Spies spies(*library);
    // The return value is the new state: true for a bookmark made, false for one removed.
    EXPECT_TRUE(library->toggleBookmark({2, 255}));
    EXPECT_EQ(library->bookmarks(), (std::vector<Bookmark>{{1, 2, 255, std::nullopt, 1001.5}}));
    EXPECT_TRUE(library->isBookmarked({2, 255}));
    EXPECT_FALSE(library->toggleBookmark({2, 255}));
    EXPECT_TRUE(library->bookmarks().empty());
    // Each of the two toggles announces the bookmarks once, and no other property.
    EXPECT_EQ(spies.counts(), (Counts{0, 2, 0, 0, 0}));
}

TEST_F(BookmarkLibraryTest, ARefusedToggleShowsAtOnceAndIsWrittenWhenTriedAgain) {
    const auto library = makeLibrary();
    // Written normally as the first stamp, 1001.5, so that the refused removal below has a stored
    // bookmark to act on.
    library->toggleBookmark({1, 1});
    Spies spies(*library);
    store_->failing = {test::FaultyLibraryStore::Operation::addBookmark,
                       test::FaultyLibraryStore::Operation::removeBookmark};
    EXPECT_TRUE(library->toggleBookmark({2, 255}));
    EXPECT_FALSE(library->toggleBookmark({1, 1}));
    // The new bookmark shows without an id until the store gives it one; the store has not changed.
    EXPECT_EQ(library->bookmarks(), (std::vector<Bookmark>{{0, 2, 255, std::nullopt, 1003.0}}));
    // The two sides differ on purpose: the model shows the state after both toggles, the store
    // still the one before them.
    EXPECT_EQ(real_->bookmarks(), (std::vector<Bookmark>{{1, 1, 1, std::nullopt, 1001.5}}));
    EXPECT_TRUE(library->hasPendingWrites());
    EXPECT_EQ(spies.counts(), (Counts{0, 2, 0, 0, 0}));

    store_->failing.clear();
    // One round writes both kept toggles, as no write is refused any more.
    retry_->advance(kFirstRetry);
    EXPECT_FALSE(library->hasPendingWrites());
    // The bookmark gets its id now but keeps 1003.0, the time of the toggle and not that of the
    // retry.
    EXPECT_EQ(real_->bookmarks(), (std::vector<Bookmark>{{2, 2, 255, std::nullopt, 1003.0}}));
    EXPECT_EQ(library->bookmarks(), real_->bookmarks());
}

TEST_F(BookmarkLibraryTest, FoldersAreAddedTrimmedAndBlankNamesNeverReachTheStore) {
    const auto library = makeLibrary();
    // Newlines and tabs count as blank too, and such a name is turned away before the store is
    // asked.
    EXPECT_EQ(library->addFolder(QStringLiteral(" \n\t "), BookmarkFolderColor::gold), std::nullopt);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::addFolder], 0);

    Spies spies(*library);
    const auto added = library->addFolder(QStringLiteral("  Kajian subuh \n"), BookmarkFolderColor::gold);
    ASSERT_TRUE(added);
    // Trimming takes the outer blanks; the space between the two words stays.
    EXPECT_EQ(added->name, QStringLiteral("Kajian subuh"));
    EXPECT_EQ(library->folders().back(), *added);
    EXPECT_EQ(spies.counts(), (Counts{1, 0, 0, 0, 0}));

    // A refused folder: none yet, and the model does not even re-read the store; it shows once it is
    // written.
    store_->failing = {test::FaultyLibraryStore::Operation::addFolder};
    const int reads = store_->calls[test::FaultyLibraryStore::Operation::folders];
    EXPECT_EQ(library->addFolder(QStringLiteral("Lain"), BookmarkFolderColor::sage), std::nullopt);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::folders], reads);
    // Three folders from the start plus the one added above; unlike a refused bookmark, the
    // refused folder is not shown yet.
    EXPECT_EQ(library->folders().size(), 4u);
    store_->failing.clear();
    retry_->advance(kFirstRetry);
    EXPECT_EQ(library->folders().back().name, QStringLiteral("Lain"));
}

TEST_F(BookmarkLibraryTest, FoldersHoldBookmarksUntilTheyAreDeleted) {
    const auto library = makeLibrary();
    const BookmarkFolder custom = *library->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::ribbon);
    // This is one of the three folders the library starts with, and these cannot be deleted, as
    // the test shows further down.
    const BookmarkFolder memorization = library->folders().front();
    library->toggleBookmark({1, 1});
    library->toggleBookmark({1, 2});
    library->toggleBookmark({1, 3});
    library->move(*library->bookmark({1, 1}), custom);
    library->move(*library->bookmark({1, 2}), memorization);

    // No folder here means no filter, so bookmarks inside folders are counted as well.
    EXPECT_EQ(library->bookmarks(std::nullopt).size(), 3u);
    ASSERT_EQ(library->bookmarks(custom).size(), 1u);
    EXPECT_EQ(library->bookmarks(custom)[0].ayah, 1);
    EXPECT_EQ(library->bookmarks(memorization)[0].ayah, 2);

    // Has no effect: of four folders three are left, because only the custom one goes, and the
    // bookmark for 1:2 keeps its folder.
    library->deleteFolder(memorization);
    library->deleteFolder(custom);
    EXPECT_EQ(library->folders().size(), 3u);
    // Deleting a folder does not delete what is in it; the bookmark stays, with no folder.
    EXPECT_EQ(library->bookmark({1, 1})->folderID, std::nullopt);
    EXPECT_EQ(library->bookmark({1, 2})->folderID, memorization.id);

    // For a move, no folder means taking the bookmark out of the one it is in.
    library->move(*library->bookmark({1, 2}), std::nullopt);
    library->removeBookmark(*library->bookmark({1, 3}));
    EXPECT_EQ(library->bookmarks().size(), 2u);
    for (const BookmarkFolder& folder : library->folders()) {
        EXPECT_TRUE(library->bookmarks(folder).empty());
    }
}

TEST_F(BookmarkLibraryTest, MarkReadWritesOnlyUnreadAyahsAndUpdatesMemoryWithoutReading) {
    real_->markRead({{1, 1}}, 1.0);
    const auto library = makeLibrary();
    Spies spies(*library);
    const int reads = store_->calls[test::FaultyLibraryStore::Operation::readAyahs];
    // Two of the four are left out, 1:1 as already read and the second 1:2 as a repeat, which
    // leaves 1:2 and 1:3 to write.
    library->markRead(std::vector<MushafAyahKey>{{1, 1}, {1, 2}, {1, 3}, {1, 2}});
    EXPECT_EQ(real_->readAyahs(), (std::set<LibraryAyah>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(library->readAyahs(), (std::set<MushafAyahKey>{{1, 1}, {1, 2}, {1, 3}}));
    // The model adds the new ayahs to its own set, so the number of reads does not move.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::readAyahs], reads);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 1);
    // The whole batch goes in one write and makes one signal, however many ayahs it has.
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 1, 0, 0}));
}

TEST_F(BookmarkLibraryTest, ARefusedMarkReadCountsAtOnceAndIsWrittenWhenTriedAgain) {
    const auto library = makeLibrary();
    library->setPageIndex(smallIndex());
    real_->markRead({{9, 9}}, 1.0); // written behind the model's back
    store_->failing = {test::FaultyLibraryStore::Operation::markRead};
    library->markRead(ayahsOf(1, 1, 7));
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1}));
    // The store still has nothing but 9:9, which the model has not seen, while the model already
    // counts page 1 as read.
    EXPECT_EQ(real_->readAyahs(), (std::set<LibraryAyah>{{9, 9}}));
    // Marked again meanwhile, the ayahs are not asked for twice; new ones wait behind the kept write, which
    // is tried first.
    library->markRead(ayahsOf(1, 1, 7));
    // The seven ayahs count as read in the model, so the repeated call has nothing new and reaches
    // no store.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 1);
    library->markRead(ayahsOf(2, 1, 2));
    // This one attempt is for the first kept write. It is refused again, so 2:1 and 2:2 are queued
    // without an attempt of their own.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 2);
    EXPECT_EQ(library->readAyahs().size(), 9u);

    store_->failing.clear();
    retry_->advance(kFirstRetry);
    // Two attempts were refused before and two writes now succeed, one for each kept batch, which
    // makes four.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 4);
    // Nine ayahs from the model and 9:9 make ten.
    EXPECT_EQ(real_->readAyahs().size(), 10u);
    EXPECT_EQ(library->readAyahs().size(), 10u) << "the store is read again after the retry";
    EXPECT_FALSE(library->hasPendingWrites());
}

TEST_F(BookmarkLibraryTest, ReadPagesFollowTheReadAyahsAndThePageIndex) {
    const auto library = makeLibrary();
    Spies spies(*library);
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 4));
    // Without an index the model cannot tell which ayahs fill a page, so none is read however many
    // ayahs are.
    EXPECT_TRUE(library->readPages().empty());

    library->setPageIndex(smallIndex());
    // Page 2 needs 2:5, which has not been read yet, so four of its five ayahs are not enough.
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1}));
    library->markRead(PageRange(3, 3)); // 2:5 to 2:10, which completes page 2 as well
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));
    // The three calls of markRead each changed the ayahs. The pages changed twice, when the index
    // arrived and when page 3 was read.
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 3, 2, 0}));

    // An equal index changes nothing; a different one recomputes; none empties the pages only.
    library->setPageIndex(smallIndex());
    EXPECT_EQ(spies.readPages.count(), 2);
    // The index differs but leads to the same set of pages, and the signal follows the result, not
    // the index.
    library->setPageIndex(smallIndex(604));
    EXPECT_EQ(spies.readPages.count(), 2);
    library->setPageIndex(std::nullopt);
    EXPECT_TRUE(library->readPages().empty());
    // Read ayahs do not depend on the index, so all 7 + 10 stay.
    EXPECT_EQ(library->readAyahs().size(), 17u);
    library->markRead(PageRange(1, 3));
    // Still the three writes made above: the index is gone, and the ayahs of these pages are read
    // already.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 3);
}

TEST_F(BookmarkLibraryTest, AKhatamCompletesOnlyWhenEveryJuzIsDone) {
    const auto library = makeLibrary();
    library->setPageIndex(smallIndex());
    // An entry gives a number, then its first and last page: the first juz covers pages 1 and 2,
    // the second page 3.
    const TableOfContents contents({}, {{1, 1, 2}, {2, 3, 3}});
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 5));
    using Completion = BookmarkLibrary::KhatamCompletion;
    EXPECT_EQ(library->completeKhatam(contents), Completion::notComplete);
    // A table without any juz does not count as complete, although no juz in it is unfinished.
    EXPECT_EQ(library->completeKhatam(TableOfContents()), Completion::notComplete);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::completeKhatam], 0);
    // Pages 1 and 2 are read and finish the first juz. Page 3 has just 2:5, so the second stays
    // open.
    EXPECT_EQ(library->progress(contents).completedJuzCount(), 1);

    library->markRead(ayahsOf(2, 6, 10));
    EXPECT_TRUE(library->progress(contents).isComplete());
    // Built after the reading, so the counts below belong to the completion alone: ayahs, pages
    // and count each change once.
    Spies spies(*library);
    EXPECT_EQ(library->completeKhatam(contents), Completion::completed);
    EXPECT_EQ(library->khatamCount(), 1);
    EXPECT_TRUE(library->readAyahs().empty());
    EXPECT_TRUE(library->readPages().empty());
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 1, 1, 1}));

    // A completion the engine refuses shows the next khatam begun and is written when tried again.
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 10));
    store_->failing = {test::FaultyLibraryStore::Operation::completeKhatam};
    // Pending tells the caller that the completion counts but is not in the store yet: the model
    // shows 2 while the store still has 1.
    EXPECT_EQ(library->completeKhatam(contents), Completion::pending);
    EXPECT_EQ(library->khatamCount(), 2);
    EXPECT_TRUE(library->readPages().empty());
    // The model has already cleared the reading, so a second call finds nothing complete and the
    // same khatam is not counted again.
    EXPECT_EQ(library->completeKhatam(contents), Completion::notComplete) << "not twice";
    EXPECT_EQ(real_->khatamCount(), 1);
    store_->failing.clear();
    retry_->advance(kFirstRetry);
    EXPECT_EQ(real_->khatamCount(), 2);
    EXPECT_TRUE(real_->readAyahs().empty());
    // The kept completion was counted when it was made; writing it does not add another.
    EXPECT_EQ(library->khatamCount(), 2);
}

TEST_F(BookmarkLibraryTest, ADamagedKhatamCountIsReportedAndCanBeSetAgain) {
    const auto library = makeLibrary();
    library->setPageIndex(smallIndex());
    const TableOfContents contents({}, {{1, 1, 3}});
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 10));
    // A word where digits belong, put in past the model. The reload below makes the model meet it.
    file().execute(QStringLiteral("INSERT INTO library_meta (name, value) VALUES ('khatam_count', 'tiga')"));
    library->reload();

    // Completing over a count that does not read fails every time, and says so; the reading stays, and
    // nothing is kept to be tried again.
    using Completion = BookmarkLibrary::KhatamCompletion;
    // Failed differs from pending: trying again cannot make this stored value readable, so the
    // reading must not be cleared on a promise.
    EXPECT_EQ(library->completeKhatam(contents), Completion::failed);
    EXPECT_EQ(library->completeKhatam(contents), Completion::failed);
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));
    EXPECT_FALSE(library->hasPendingWrites());

    // Set again, the count reads and the khatam completes on it.
    EXPECT_FALSE(library->repairKhatamCount(-1));
    // Setting the count replaces the unreadable value and leaves the read pages alone, so the
    // completion below starts from 3 and gives 4.
    EXPECT_TRUE(library->repairKhatamCount(3));
    EXPECT_EQ(library->khatamCount(), 3);
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));
    EXPECT_EQ(library->completeKhatam(contents), Completion::completed);
    EXPECT_EQ(library->khatamCount(), 4);
    EXPECT_TRUE(library->readPages().empty());

    // A count beyond any reader's is refused without asking the store; one the engine refuses is kept.
    EXPECT_FALSE(library->repairKhatamCount(LibraryStore::maxKhatamCount + 1));
    // Just the call with 3 got this far; -1 and the count above the maximum were both turned away
    // before the store.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::setKhatamCount], 1);
    store_->failing = {test::FaultyLibraryStore::Operation::setKhatamCount};
    // True means the value was accepted, not that it is stored: the model shows 9 while the store
    // keeps 4 until the retry.
    EXPECT_TRUE(library->repairKhatamCount(9));
    EXPECT_EQ(library->khatamCount(), 9);
    EXPECT_EQ(real_->khatamCount(), 4);
    store_->failing.clear();
    retry_->advance(kFirstRetry);
    EXPECT_EQ(real_->khatamCount(), 9);
}

TEST_F(BookmarkLibraryTest, LegacyProgressMigratesThroughTheGivenIndex) {
    const auto library = makeLibrary();
    EXPECT_FALSE(library->hasLegacyProgress());
    // With no old pages there is nothing to do, and the store's migration is not even called.
    EXPECT_FALSE(library->migrateLegacyProgress(smallIndex()));
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::migrateLegacyReadPages], 0);

    // Old progress was kept per page, so the rows go straight into that table, where the model
    // looks for them.
    file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (1, 10.0), (3, 20.0)"));
    EXPECT_TRUE(library->hasLegacyProgress());
    store_->failing = {test::FaultyLibraryStore::Operation::legacyReadPages};
    // When the old pages cannot be read, the answer is the same as for none.
    EXPECT_FALSE(library->hasLegacyProgress());
    store_->failing.clear();

    library->setPageIndex(smallIndex());
    EXPECT_TRUE(library->migrateLegacyProgress(smallIndex()));
    EXPECT_FALSE(library->hasLegacyProgress());
    // Page 1 gives 7 ayahs and page 3 gives 6, from 2:5 to 2:10.
    EXPECT_EQ(library->readAyahs().size(), 13u);
    // Page 2 is not read although its last ayah, 2:5, came with page 3: 2:1 to 2:4 are still
    // missing.
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 3}));
}

TEST_F(BookmarkLibraryTest, AFailedMigrationIsLoggedOnceAndThePagesStay) {
    // Installed first, so that it catches what is logged from here on.
    const LibraryLog log;
    const auto library = makeLibrary();
    // Page 5 has no span in the index: the store refuses the whole migration.
    file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (1, 10.0), (5, 20.0)"));
    EXPECT_FALSE(library->migrateLegacyProgress(smallIndex()));
    // Must stop here on failure, since the next lines read the first message.
    ASSERT_EQ(LibraryLog::messages().size(), 1u);
    EXPECT_EQ(LibraryLog::messages()[0].first, QtCriticalMsg);
    // The 2 is the number of old pages waiting, including the one that could have been migrated;
    // the number at the end is the page without ayahs.
    EXPECT_EQ(LibraryLog::messages()[0].second,
              QStringLiteral("Migrasi progres khatam lama gagal (2 halaman): halaman lama tanpa ayat: 5"));
    // All or nothing: page 1 has its ayahs in the index but is not migrated either, so the old
    // rows remain for another try.
    EXPECT_TRUE(library->hasLegacyProgress());
    EXPECT_TRUE(library->readAyahs().empty());
    EXPECT_TRUE(real_->readAyahs().empty());
}

TEST_F(BookmarkLibraryTest, EveryWriteMadeWhileAnotherProgramLocksTheLibraryShowsAndIsWrittenOnceItLetsGo) {
    using Kind = test::LibraryLock::Kind;
    const TableOfContents contents({}, {{1, 1, 3}});
    struct Case {
        const char* name;
        /// Before the lock, on the model.
        std::function<void(BookmarkLibrary&)> prepare;
        /// While the lock is held.
        std::function<void(BookmarkLibrary&)> write;
        /// What the model shows while the lock is held, and once the writes are in the store.
        std::function<void(const BookmarkLibrary&)> shows;
    };
    // Returns the folder last in the list, which is the one a case has added. It is looked up at
    // each use and returned as a copy, so deleteFolder() does not get a reference into the list it
    // changes.
    const auto customFolder = [](const BookmarkLibrary& library) { return library.folders().back(); };
    const Case cases[] = {
        {"a bookmark made", [](BookmarkLibrary&) {},
         [](BookmarkLibrary& library) {
             EXPECT_TRUE(library.toggleBookmark({2, 255}));
         },
         [](const BookmarkLibrary& library) {
             EXPECT_TRUE(library.isBookmarked({2, 255}));
         }},
        {"a bookmark removed",
         [](BookmarkLibrary& library) {
             library.toggleBookmark({2, 255});
         },
         [](BookmarkLibrary& library) {
             EXPECT_FALSE(library.toggleBookmark({2, 255}));
         },
         [](const BookmarkLibrary& library) { EXPECT_TRUE(library.bookmarks().empty()); }},
        {"a bookmark made, moved into a folder and another removed",
         [](BookmarkLibrary& library) {
             library.addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::gold);
             library.toggleBookmark({1, 1});
         },
         [&](BookmarkLibrary& library) {
             library.toggleBookmark({2, 255});
             // The bookmark is not in the store yet, so the kept writes have to go in as they were
             // made: first the bookmark, then its move.
             library.move(*library.bookmark({2, 255}), customFolder(library));
             library.removeBookmark(*library.bookmark({1, 1}));
         },
         [&](const BookmarkLibrary& library) {
             ASSERT_EQ(library.bookmarks().size(), 1u);
             EXPECT_EQ(library.bookmarks().front().ayah, 255);
             EXPECT_EQ(library.bookmarks().front().folderID, customFolder(library).id);
         }},
        {"a folder deleted with its bookmark",
         [&](BookmarkLibrary& library) {
             library.addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::gold);
             library.toggleBookmark({1, 1});
             library.move(*library.bookmark({1, 1}), customFolder(library));
         },
         [&](BookmarkLibrary& library) { library.deleteFolder(customFolder(library)); },
         [](const BookmarkLibrary& library) {
             EXPECT_EQ(library.folders().size(), 3u);
             EXPECT_EQ(library.bookmark({1, 1})->folderID, std::nullopt);
         }},
        {"ayahs read", [](BookmarkLibrary&) {},
         [](BookmarkLibrary& library) { library.markRead(PageRange(1, 2)); },
         [](const BookmarkLibrary& library) {
             EXPECT_EQ(library.readPages(), (std::set<qint64>{1, 2}));
         }},
        {"a khatam completed", [](BookmarkLibrary& library) { library.markRead(PageRange(1, 2)); },
         [&](BookmarkLibrary& library) {
             // Page 3 is read under the lock as well, so the completion rests on a write that is
             // itself still waiting. It must come out as pending and later follow that write into
             // the store.
             library.markRead(PageRange(3, 3));
             EXPECT_EQ(library.completeKhatam(contents), BookmarkLibrary::KhatamCompletion::pending);
         },
         [](const BookmarkLibrary& library) {
             EXPECT_EQ(library.khatamCount(), 1);
             EXPECT_TRUE(library.readAyahs().empty());
         }},
        {"the khatam count set", [](BookmarkLibrary&) {},
         [](BookmarkLibrary& library) { EXPECT_TRUE(library.repairKhatamCount(7)); },
         [](const BookmarkLibrary& library) { EXPECT_EQ(library.khatamCount(), 7); }},
    };
    // Both kinds have to keep writes out: one lock is exclusive, the other comes from a reader
    // that does not finish.
    for (const Kind kind : {Kind::exclusive, Kind::reading}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (kind == Kind::exclusive ? ", BEGIN EXCLUSIVE" : ", a long read"));
            // Each case starts on a new file with new stores; otherwise bookmarks and counts of
            // the case before would spoil the checks.
            QFile::remove(path());
            real_ = std::make_shared<SQLiteLibraryStore>(path());
            store_ = std::make_shared<test::FaultyLibraryStore>(real_);
            const auto library = makeLibrary();
            library->setPageIndex(smallIndex());
            c.prepare(*library);
            // Taken after the preparation, so a later difference can only come from the writes
            // under test.
            const auto before = file().snapshot();

            auto lock = std::make_unique<test::LibraryLock>(path(), kind);
            c.write(*library);
            // The same check runs now and after the retry: the user must see no difference between
            // a write that waits and one that is stored.
            c.shows(*library);
            EXPECT_TRUE(library->hasPendingWrites());
            // Still locked when the first retry comes: nothing is lost, the retry comes again.
            retry_->advance(kFirstRetry);
            EXPECT_TRUE(library->hasPendingWrites());
            // The lock has to go before the file is read for the comparison and before the next
            // retry. No timer runs in between, so the file must still be as it was.
            lock.reset();
            EXPECT_EQ(file().snapshot(), before) << "written while locked";

            // The second wait is twice the first, so the clock has to move by that much.
            retry_->advance(2 * kFirstRetry);
            EXPECT_FALSE(library->hasPendingWrites());
            c.shows(*library);
            // What the model shows is now what the store holds.
            const BookmarkLibrary stored(real_);
            // A second model, loaded afresh from the store, is the measure here. Read pages are
            // left out because it has no page index.
            EXPECT_EQ(library->folders(), stored.folders());
            EXPECT_EQ(library->bookmarks(), stored.bookmarks());
            EXPECT_EQ(library->readAyahs(), stored.readAyahs());
            EXPECT_EQ(library->khatamCount(), stored.khatamCount());
        }
    }
}

TEST_F(BookmarkLibraryTest, KeptWritesAreTriedFirstOneAtATimeAndAgainAtLongerIntervals) {
    const auto library = makeLibrary();
    // Both kinds of write are refused, so that a count of zero for the bookmark shows it was not
    // tried, rather than tried in vain.
    store_->failing = {test::FaultyLibraryStore::Operation::markRead,
                       test::FaultyLibraryStore::Operation::addBookmark};
    library->markRead(ayahsOf(1, 1, 2));
    library->toggleBookmark({2, 255});
    library->markRead(ayahsOf(1, 3, 3));
    // While the engine refuses, a round tries only the first kept write: a lock makes each attempt wait.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 3);
    // The three changes each started a round and each round stopped at the first batch of ayahs:
    // three attempts there, none for the bookmark behind it.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::addBookmark], 0);
    // Each step is as long as the wait then running, so each fires exactly one retry.
    for (const auto wait : {250ms, 500ms, 1000ms, 2000ms}) {
        retry_->advance(wait);
    }
    // Five starts for four retries: the first refusal starts the timer, and each failed retry
    // starts the next wait. The wait doubles up to 2000 ms and stays there. The two later changes
    // did not start it anew.
    EXPECT_EQ(retry_->starts, (std::vector<std::chrono::milliseconds>{250ms, 500ms, 1000ms, 2000ms, 2000ms}));
    // Three attempts from the changes and four from the timer.
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 7);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::addBookmark], 0);

    // The next change tries them first, in order, and the timer stops once they are written.
    store_->failing.clear();
    // No time passes here: the change itself sets off the round, which writes the two batches and
    // 2:255 before 3:3.
    library->toggleBookmark({3, 3});
    EXPECT_FALSE(library->hasPendingWrites());
    EXPECT_FALSE(retry_->due.has_value());
    EXPECT_EQ(real_->readAyahs(), (std::set<LibraryAyah>{{1, 1}, {1, 2}, {1, 3}}));
    std::vector<qint64> order;
    for (const Bookmark& bookmark : real_->bookmarks()) {
        order.push_back(bookmark.ayah);
    }
    // The store lists 3:3, made last, ahead of 2:255.
    EXPECT_EQ(order, (std::vector<qint64>{3, 255}));

    // A later refusal starts again from the shortest wait.
    store_->failing = {test::FaultyLibraryStore::Operation::markRead};
    library->markRead(ayahsOf(2, 1, 1));
    // An emptied queue resets the wait; without that, this refusal would wait 2000 ms.
    EXPECT_EQ(retry_->starts.back(), 250ms);
    store_->failing.clear();
    // Writes what is kept without waiting for the timer; true means that nothing is left.
    EXPECT_TRUE(library->writePending());
    EXPECT_TRUE(library->readAyahs().contains(MushafAyahKey(2, 1)));
}

TEST_F(BookmarkLibraryTest, AMoveIntoAFolderAnotherProgramDeletedMeanwhileIsDroppedNotKeptForever) {
    const auto library = makeLibrary();
    const BookmarkFolder folder = *library->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::gold);
    library->toggleBookmark({2, 255});
    {
        // The block ends the lock. Both changes are refused while it lasts and end up in the
        // queue, the move ahead of the bookmark for 1:1.
        test::LibraryLock lock(path(), test::LibraryLock::Kind::exclusive);
        library->move(*library->bookmark({2, 255}), folder);
        library->toggleBookmark({1, 1});
    }
    // Removes the folder past the model, after the move into it was queued and before it is tried
    // again.
    file().execute(QStringLiteral("DELETE FROM bookmark_folder WHERE id = %1").arg(folder.id));
    // The move can no longer succeed, and since a round stops at a refused write, keeping it would
    // hold up whatever is behind it.
    retry_->advance(kFirstRetry);
    EXPECT_FALSE(library->hasPendingWrites());
    // Dropping the move also takes back what the model showed: the bookmark is in no folder again,
    // as in the store.
    EXPECT_EQ(library->bookmark({2, 255})->folderID, std::nullopt);
    EXPECT_TRUE(real_->bookmark(1, 1).has_value()) << "the write behind the move went in";
}

} // namespace
