#include "data/library/SQLiteLibraryStore.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/support/PageFixtures.h"
#include "support/FaultyLibraryStore.h"
#include "support/LibraryDatabaseFile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// Three pages: 1:1-7 on page 1, 2:1-5 on page 2, 2:5-10 on page 3 (2:5 runs over the page break).
MushafPageAyahIndex smallIndex(qint64 pageCount = 3) {
    return MushafPageAyahIndex({{1, 1, 1, 1, 7}, {2, 2, 1, 2, 5}, {3, 2, 5, 2, 10}},
                               {test::surahWithVerses(1, 7), test::surahWithVerses(2, 10)}, pageCount);
}

std::vector<MushafAyahKey> ayahsOf(qint64 surah, qint64 first, qint64 last) {
    std::vector<MushafAyahKey> keys;
    for (qint64 ayah = first; ayah <= last; ++ayah) {
        keys.emplace_back(surah, ayah);
    }
    return keys;
}

/// Counts the emissions of each changed signal.
struct Spies {
    explicit Spies(BookmarkLibrary& library)
        : folders(&library, &BookmarkLibrary::foldersChanged),
          bookmarks(&library, &BookmarkLibrary::bookmarksChanged),
          readAyahs(&library, &BookmarkLibrary::readAyahsChanged),
          readPages(&library, &BookmarkLibrary::readPagesChanged),
          khatamCount(&library, &BookmarkLibrary::khatamCountChanged) {}

    std::vector<qsizetype> counts() const {
        return {folders.count(), bookmarks.count(), readAyahs.count(), readPages.count(),
                khatamCount.count()};
    }

    QSignalSpy folders, bookmarks, readAyahs, readPages, khatamCount;
};

using Counts = std::vector<qsizetype>;

/// Collects the messages of the library's log category.
class LibraryLog {
public:
    LibraryLog() { previous_ = qInstallMessageHandler(&LibraryLog::handle); }
    ~LibraryLog() {
        qInstallMessageHandler(previous_);
        messages().clear();
    }
    static std::vector<std::pair<QtMsgType, QString>>& messages() {
        static std::vector<std::pair<QtMsgType, QString>> collected;
        return collected;
    }

private:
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
        return std::make_unique<BookmarkLibrary>(store_, [this] { return clock_ += 1.5; });
    }

    QTemporaryDir folder_;
    std::shared_ptr<SQLiteLibraryStore> real_ = std::make_shared<SQLiteLibraryStore>(path());
    std::shared_ptr<test::FaultyLibraryStore> store_ = std::make_shared<test::FaultyLibraryStore>(real_);
    double clock_ = 1000.0;
};

TEST_F(BookmarkLibraryTest, LoadsTheStoreAndEachFailingReadKeepsOnlyItsProperty) {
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
    library->markRead(std::vector<MushafAyahKey>{{1, 1}});
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 0, 0, 0}));
    EXPECT_EQ(store_->writeCalls(), 0);
}

TEST_F(BookmarkLibraryTest, ToggleAddsABookmarkInNoFolderThenRemovesIt) {
    const auto library = makeLibrary();
    Spies spies(*library);
    EXPECT_TRUE(library->toggleBookmark({2, 255}));
    EXPECT_EQ(library->bookmarks(), (std::vector<Bookmark>{{1, 2, 255, std::nullopt, 1001.5}}));
    EXPECT_TRUE(library->isBookmarked({2, 255}));
    EXPECT_FALSE(library->toggleBookmark({2, 255}));
    EXPECT_TRUE(library->bookmarks().empty());
    EXPECT_EQ(spies.counts(), (Counts{0, 2, 0, 0, 0}));
}

TEST_F(BookmarkLibraryTest, ARefusedToggleReturnsTheUnchangedState) {
    const auto library = makeLibrary();
    library->toggleBookmark({1, 1});
    Spies spies(*library);
    store_->failing = {test::FaultyLibraryStore::Operation::addBookmark,
                       test::FaultyLibraryStore::Operation::removeBookmark};
    EXPECT_FALSE(library->toggleBookmark({2, 255}));
    EXPECT_TRUE(library->toggleBookmark({1, 1}));
    EXPECT_EQ(library->bookmarks().size(), 1u);
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 0, 0, 0}));
}

TEST_F(BookmarkLibraryTest, FoldersAreAddedTrimmedAndBlankNamesNeverReachTheStore) {
    const auto library = makeLibrary();
    EXPECT_EQ(library->addFolder(QStringLiteral(" \n\t "), BookmarkFolderColor::gold), std::nullopt);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::addFolder], 0);

    Spies spies(*library);
    const auto added = library->addFolder(QStringLiteral("  Kajian subuh \n"), BookmarkFolderColor::gold);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, QStringLiteral("Kajian subuh"));
    EXPECT_EQ(library->folders().back(), *added);
    EXPECT_EQ(spies.counts(), (Counts{1, 0, 0, 0, 0}));

    // A refused folder: none, and the model does not even re-read the store.
    store_->failing = {test::FaultyLibraryStore::Operation::addFolder};
    const int reads = store_->calls[test::FaultyLibraryStore::Operation::folders];
    EXPECT_EQ(library->addFolder(QStringLiteral("Lain"), BookmarkFolderColor::sage), std::nullopt);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::folders], reads);
}

TEST_F(BookmarkLibraryTest, FoldersHoldBookmarksUntilTheyAreDeleted) {
    const auto library = makeLibrary();
    const BookmarkFolder custom = *library->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::ribbon);
    const BookmarkFolder memorization = library->folders().front();
    library->toggleBookmark({1, 1});
    library->toggleBookmark({1, 2});
    library->toggleBookmark({1, 3});
    library->move(*library->bookmark({1, 1}), custom);
    library->move(*library->bookmark({1, 2}), memorization);

    EXPECT_EQ(library->bookmarks(std::nullopt).size(), 3u);
    ASSERT_EQ(library->bookmarks(custom).size(), 1u);
    EXPECT_EQ(library->bookmarks(custom)[0].ayah, 1);
    EXPECT_EQ(library->bookmarks(memorization)[0].ayah, 2);

    library->deleteFolder(memorization);
    library->deleteFolder(custom);
    EXPECT_EQ(library->folders().size(), 3u);
    EXPECT_EQ(library->bookmark({1, 1})->folderID, std::nullopt);
    EXPECT_EQ(library->bookmark({1, 2})->folderID, memorization.id);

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
    library->markRead(std::vector<MushafAyahKey>{{1, 1}, {1, 2}, {1, 3}, {1, 2}});
    EXPECT_EQ(real_->readAyahs(), (std::set<LibraryAyah>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(library->readAyahs(), (std::set<MushafAyahKey>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::readAyahs], reads);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 1);
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 1, 0, 0}));
}

TEST_F(BookmarkLibraryTest, AFailedMarkReadReloadsTheStore) {
    const auto library = makeLibrary();
    real_->markRead({{9, 9}}, 1.0); // written behind the model's back
    store_->failing = {test::FaultyLibraryStore::Operation::markRead};
    library->markRead(std::vector<MushafAyahKey>{{1, 1}});
    EXPECT_EQ(library->readAyahs(), (std::set<MushafAyahKey>{{9, 9}}));
}

TEST_F(BookmarkLibraryTest, ReadPagesFollowTheReadAyahsAndThePageIndex) {
    const auto library = makeLibrary();
    Spies spies(*library);
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 4));
    EXPECT_TRUE(library->readPages().empty());

    library->setPageIndex(smallIndex());
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1}));
    library->markRead(PageRange(3, 3)); // 2:5 to 2:10, which completes page 2 as well
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 3, 2, 0}));

    // An equal index changes nothing; a different one recomputes; none empties the pages only.
    library->setPageIndex(smallIndex());
    EXPECT_EQ(spies.readPages.count(), 2);
    library->setPageIndex(smallIndex(604));
    EXPECT_EQ(spies.readPages.count(), 2);
    library->setPageIndex(std::nullopt);
    EXPECT_TRUE(library->readPages().empty());
    EXPECT_EQ(library->readAyahs().size(), 17u);
    library->markRead(PageRange(1, 3));
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::markRead], 3);
}

TEST_F(BookmarkLibraryTest, AKhatamCompletesOnlyWhenEveryJuzIsDone) {
    const auto library = makeLibrary();
    library->setPageIndex(smallIndex());
    const TableOfContents contents({}, {{1, 1, 2}, {2, 3, 3}});
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 5));
    using Completion = BookmarkLibrary::KhatamCompletion;
    EXPECT_EQ(library->completeKhatam(contents), Completion::notComplete);
    EXPECT_EQ(library->completeKhatam(TableOfContents()), Completion::notComplete);
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::completeKhatam], 0);
    EXPECT_EQ(library->progress(contents).completedJuzCount(), 1);

    library->markRead(ayahsOf(2, 6, 10));
    EXPECT_TRUE(library->progress(contents).isComplete());
    Spies spies(*library);
    EXPECT_EQ(library->completeKhatam(contents), Completion::completed);
    EXPECT_EQ(library->khatamCount(), 1);
    EXPECT_TRUE(library->readAyahs().empty());
    EXPECT_TRUE(library->readPages().empty());
    EXPECT_EQ(spies.counts(), (Counts{0, 0, 1, 1, 1}));

    // A refused completion leaves everything, as the store does.
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 10));
    store_->failing = {test::FaultyLibraryStore::Operation::completeKhatam};
    EXPECT_EQ(library->completeKhatam(contents), Completion::failed);
    EXPECT_EQ(library->khatamCount(), 1);
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));
}

TEST_F(BookmarkLibraryTest, ADamagedKhatamCountIsReportedAndCanBeSetAgain) {
    const auto library = makeLibrary();
    library->setPageIndex(smallIndex());
    const TableOfContents contents({}, {{1, 1, 3}});
    library->markRead(ayahsOf(1, 1, 7));
    library->markRead(ayahsOf(2, 1, 10));
    file().execute(QStringLiteral("INSERT INTO library_meta (name, value) VALUES ('khatam_count', 'tiga')"));
    library->reload();

    // Completing over a count that does not read fails every time, and says so; the reading stays.
    using Completion = BookmarkLibrary::KhatamCompletion;
    EXPECT_EQ(library->completeKhatam(contents), Completion::failed);
    EXPECT_EQ(library->completeKhatam(contents), Completion::failed);
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));

    // Set again, the count reads and the khatam completes on it.
    EXPECT_FALSE(library->repairKhatamCount(-1));
    EXPECT_TRUE(library->repairKhatamCount(3));
    EXPECT_EQ(library->khatamCount(), 3);
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 2, 3}));
    EXPECT_EQ(library->completeKhatam(contents), Completion::completed);
    EXPECT_EQ(library->khatamCount(), 4);
    EXPECT_TRUE(library->readPages().empty());

    store_->failing = {test::FaultyLibraryStore::Operation::setKhatamCount};
    EXPECT_FALSE(library->repairKhatamCount(9));
    EXPECT_EQ(library->khatamCount(), 4);
}

TEST_F(BookmarkLibraryTest, LegacyProgressMigratesThroughTheGivenIndex) {
    const auto library = makeLibrary();
    EXPECT_FALSE(library->hasLegacyProgress());
    EXPECT_FALSE(library->migrateLegacyProgress(smallIndex()));
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::migrateLegacyReadPages], 0);

    file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (1, 10.0), (3, 20.0)"));
    EXPECT_TRUE(library->hasLegacyProgress());
    store_->failing = {test::FaultyLibraryStore::Operation::legacyReadPages};
    EXPECT_FALSE(library->hasLegacyProgress());
    store_->failing.clear();

    library->setPageIndex(smallIndex());
    EXPECT_TRUE(library->migrateLegacyProgress(smallIndex()));
    EXPECT_FALSE(library->hasLegacyProgress());
    EXPECT_EQ(library->readAyahs().size(), 13u);
    EXPECT_EQ(library->readPages(), (std::set<qint64>{1, 3}));
}

TEST_F(BookmarkLibraryTest, AFailedMigrationIsLoggedOnceAndThePagesStay) {
    const LibraryLog log;
    const auto library = makeLibrary();
    // Page 5 has no span in the index: the store refuses the whole migration.
    file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (1, 10.0), (5, 20.0)"));
    EXPECT_FALSE(library->migrateLegacyProgress(smallIndex()));
    ASSERT_EQ(LibraryLog::messages().size(), 1u);
    EXPECT_EQ(LibraryLog::messages()[0].first, QtCriticalMsg);
    EXPECT_EQ(LibraryLog::messages()[0].second,
              QStringLiteral("Migrasi progres khatam lama gagal (2 halaman): halaman lama tanpa ayat: 5"));
    EXPECT_TRUE(library->hasLegacyProgress());
    EXPECT_TRUE(library->readAyahs().empty());
    EXPECT_TRUE(real_->readAyahs().empty());
}

} // namespace
