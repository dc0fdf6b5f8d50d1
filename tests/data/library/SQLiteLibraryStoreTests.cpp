/*
 * Checks folders, bookmarks, reading progress and the khatam count of the SQLite library store on
 * a real database file. Tests open the store as often as they need on one path, since opening is
 * also what creates the schema and seeds missing built-in folders. A separate helper runs raw SQL
 * on the same file to plant rows the store would not write itself, and takes snapshots of all
 * tables. Comparing snapshots before and after a refused operation shows that it left nothing half
 * done.
 */
#include "data/library/KhatamCountError.h"
#include "data/library/LibraryMigrationError.h"
#include "data/library/SQLiteLibraryStore.h"
#include "support/LibraryDatabaseFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

class SQLiteLibraryStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder_.filePath(QStringLiteral("library.sqlite")); }
    // Every call builds a new store on the same file, so calling it again within a test stands for
    // a restart of the program.
    std::shared_ptr<SQLiteLibraryStore> open() { return std::make_shared<SQLiteLibraryStore>(path()); }
    test::LibraryDatabaseFile file() const { return test::LibraryDatabaseFile(path()); }
    std::vector<QString> rows(const QString& table) const { return file().snapshot().at(table); }

    QTemporaryDir folder_;
};

// Built-in folders carry a preset and no name; custom ones are the reverse, with a name and no
// preset.
BookmarkFolder preset(qint64 id, BookmarkFolderPreset preset, BookmarkFolderColor color) {
    return BookmarkFolder{id, preset, std::nullopt, color};
}

// The order is both the preset order and the id order of a fresh database.
const std::vector<BookmarkFolder> kSeededFolders{
    preset(1, BookmarkFolderPreset::memorization, BookmarkFolderColor::sage),
    preset(2, BookmarkFolderPreset::reflection, BookmarkFolderColor::gold),
    preset(3, BookmarkFolderPreset::review, BookmarkFolderColor::ribbon),
};

TEST_F(SQLiteLibraryStoreTest, ANewDatabaseHasTheThreeBuiltInFoldersAndReopeningKeepsThem) {
    // This store lives only until the end of the statement, so the next line really reopens an
    // existing file.
    EXPECT_EQ(open()->folders(), kSeededFolders);
    const auto store = open();
    EXPECT_EQ(store->folders(), kSeededFolders);
    // Custom folders follow the built-in ones (an ignored seed may use up ids, so they need not be 4, 5,
    // ...).
    const BookmarkFolder custom =
        store->addFolder(QStringLiteral("Juz Amma"), BookmarkFolderColor::textMuted);
    EXPECT_GT(custom.id, 3);
    EXPECT_EQ(custom, (BookmarkFolder{custom.id, std::nullopt, QStringLiteral("Juz Amma"),
                                      BookmarkFolderColor::textMuted}));
    EXPECT_TRUE(store->bookmarks().empty());
    EXPECT_TRUE(store->notes().empty());
    EXPECT_TRUE(store->readAyahs().empty());
    EXPECT_EQ(store->khatamCount(), 0);
}

TEST_F(SQLiteLibraryStoreTest, DefaultStoreCreatesItsFolderWithParents) {
    // Neither "data" nor "Tarvilo" exists yet, so both levels have to be created before the
    // database can be opened.
    const QString folder = folder_.filePath(QStringLiteral("data/Tarvilo"));
    const auto store = SQLiteLibraryStore::defaultStore(folder);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("library.sqlite"))));
    EXPECT_EQ(store->folders().size(), 3u);
}

TEST_F(SQLiteLibraryStoreTest, BuiltInFoldersListFirstInPresetOrderWhateverTheirIdsAndIdsAreNotReused) {
    // Added before the deletion below, so that the folder seeded again gets a higher id than this
    // custom one. Sorting by id alone would then put it last instead of first.
    const qint64 kajian = open()->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::gold).id;
    file().execute(QStringLiteral("DELETE FROM bookmark_folder WHERE preset = 'memorization'"));
    const auto store = open(); // seeds the missing folder again, under a new id
    const auto folders = store->folders();
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_GT(folders[0].id, kajian);
    EXPECT_EQ(folders[0],
              preset(folders[0].id, BookmarkFolderPreset::memorization, BookmarkFolderColor::sage));
    EXPECT_EQ(folders[1].id, 2);
    EXPECT_EQ(folders[2].id, 3);
    EXPECT_EQ(folders[3].id, kajian);
    // After this the highest id ever given still belongs to the reseeded folder, and the next
    // folder has to go beyond it.
    EXPECT_TRUE(store->deleteFolder(kajian));
    EXPECT_GT(store->addFolder(QStringLiteral("Baru"), BookmarkFolderColor::sage).id, folders[0].id);
}

TEST_F(SQLiteLibraryStoreTest, FolderRowsFromOutsideDecodeToWhatTheyCanBe) {
    open();
    // The rows go in before the second open, directly after the seeds 1 to 3, which is why the ids
    // 4, 5 and 6 can be expected exactly.
    file().execute(QStringLiteral(
        "INSERT INTO bookmark_folder (preset, name, color) VALUES ('Memorization', '', 'purple');"
        "INSERT INTO bookmark_folder (preset, name, color) VALUES ('', NULL, 'text-muted');"
        "INSERT INTO bookmark_folder (preset, name, color) VALUES (NULL, 'Doa', 'Gold');"));
    const auto folders = open()->folders();
    ASSERT_EQ(folders.size(), 6u);
    // Matching is case-sensitive: "Memorization" is no preset, so the row lists as a custom
    // folder. An empty name reads as no name, and the unknown color "purple" falls back to sage.
    EXPECT_EQ(folders[3], (BookmarkFolder{4, std::nullopt, std::nullopt, BookmarkFolderColor::sage}));
    EXPECT_EQ(folders[4], (BookmarkFolder{5, std::nullopt, std::nullopt, BookmarkFolderColor::textMuted}));
    // "Gold" differs from the stored spelling by its capital letter only, and still falls back to
    // sage.
    EXPECT_EQ(folders[5],
              (BookmarkFolder{6, std::nullopt, QStringLiteral("Doa"), BookmarkFolderColor::sage}));
}

TEST_F(SQLiteLibraryStoreTest, AddFolderStoresTheNameAsGiven) {
    const auto store = open();
    // An empty name comes back as no name at all, so callers need not tell the two apart.
    EXPECT_EQ(store->addFolder(QString(), BookmarkFolderColor::gold).name, std::nullopt);
    // The surrounding spaces are part of the check: folder names are not trimmed, unlike the text
    // of notes.
    const QString odd = QStringLiteral("  '); DROP TABLE bookmark; --  ");
    EXPECT_EQ(store->addFolder(odd, BookmarkFolderColor::ribbon).name, odd);
    EXPECT_EQ(store->folders().back().name, odd);
}

TEST_F(SQLiteLibraryStoreTest, DeleteFolderRemovesOnlyCustomFoldersAndKeepsTheirBookmarks) {
    const auto store = open();
    const BookmarkFolder custom = store->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::gold);
    const Bookmark inPreset = store->addBookmark(1, 1, 1, 10.0);
    const Bookmark inCustom = store->addBookmark(2, 255, custom.id, 11.0);

    // False covers both refusals: folder 1 is built in, and 99 does not exist. Neither throws.
    EXPECT_FALSE(store->deleteFolder(1));
    EXPECT_FALSE(store->deleteFolder(99));
    EXPECT_EQ(store->folders().size(), 4u);
    EXPECT_TRUE(store->deleteFolder(custom.id));
    EXPECT_EQ(store->folders(), kSeededFolders);

    // Deleting the folder clears the bookmark's folder but keeps its id, ayah and time, so it
    // still lists first with 11.0 against 10.0.
    Bookmark loose = inCustom;
    loose.folderID = std::nullopt;
    EXPECT_EQ(store->bookmarks(), (std::vector<Bookmark>{loose, inPreset}));
}

TEST_F(SQLiteLibraryStoreTest, BookmarksListNewestFirstAndTheLaterOneFirstAtEqualInstants) {
    const auto store = open();
    const Bookmark a = store->addBookmark(1, 1, std::nullopt, 100.25);
    const Bookmark b = store->addBookmark(1, 2, std::nullopt, 200.5);
    // Shares the instant of the first bookmark but has the larger id, so the list runs 200.5, then
    // id 3, then id 1.
    const Bookmark c = store->addBookmark(1, 3, 3, 100.25);
    EXPECT_EQ(a, (Bookmark{1, 1, 1, std::nullopt, 100.25}));
    EXPECT_EQ(c, (Bookmark{3, 1, 3, 3, 100.25}));
    EXPECT_EQ(store->bookmarks(), (std::vector<Bookmark>{b, c, a}));
    EXPECT_EQ(store->bookmark(1, 2), b);
    EXPECT_EQ(store->bookmark(1, 4), std::nullopt);
}

TEST_F(SQLiteLibraryStoreTest, AddingABookmarkForABookmarkedAyahReturnsTheExistingOne) {
    const auto store = open();
    const Bookmark first = store->addBookmark(2, 255, 2, 1000.125);
    // The earlier bookmark wins completely: folder 2 and time 1000.125 stay, and the folder given
    // here is ignored. Moving needs its own call.
    EXPECT_EQ(store->addBookmark(2, 255, 3, 2000.0), first);
    EXPECT_EQ(store->addBookmark(2, 255, std::nullopt, 3000.0), first);
    EXPECT_EQ(store->bookmarks().size(), 1u);
}

TEST_F(SQLiteLibraryStoreTest, MovingAndRemovingBookmarks) {
    const auto store = open();
    const Bookmark bookmark = store->addBookmark(3, 7, std::nullopt, 1.0);
    store->moveBookmark(bookmark.id, 2);
    EXPECT_EQ(store->bookmark(3, 7)->folderID, 2);
    store->moveBookmark(bookmark.id, std::nullopt);
    EXPECT_EQ(store->bookmark(3, 7)->folderID, std::nullopt);
    // An unknown bookmark id is ignored, although folder 2 exists. An unknown folder id, by
    // contrast, throws.
    store->moveBookmark(999, 2);
    store->removeBookmark(999);
    EXPECT_EQ(store->bookmarks().size(), 1u);
    store->removeBookmark(bookmark.id);
    EXPECT_TRUE(store->bookmarks().empty());
}

TEST_F(SQLiteLibraryStoreTest, UnknownFoldersFailTheForeignKey) {
    const auto store = open();
    const Bookmark bookmark = store->addBookmark(3, 7, std::nullopt, 1.0);
    // No folder 42 exists, so the database itself rejects the insert and the update. The final
    // comparison shows that the add left no row and the move did not loosen the bookmark.
    EXPECT_THROW(store->addBookmark(4, 1, 42, 2.0), SQLiteStoreError);
    EXPECT_THROW(store->moveBookmark(bookmark.id, 42), SQLiteStoreError);
    EXPECT_EQ(store->bookmarks(), std::vector<Bookmark>{bookmark});
}

TEST_F(SQLiteLibraryStoreTest, MarkReadKeepsTheFirstReadingTime) {
    const auto store = open();
    store->markRead({}, 5.0);
    EXPECT_TRUE(rows(QStringLiteral("read_ayah")).empty());
    store->markRead({{1, 1}, {1, 2}}, 10.5);
    // 1:2 was read at 10.5 and keeps that time; 1:3 appears twice in one call and still gives one
    // row.
    store->markRead({{1, 2}, {1, 3}, {1, 3}}, 20.5);
    EXPECT_EQ(store->readAyahs(), (std::set<LibraryAyah>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(rows(QStringLiteral("read_ayah")),
              (std::vector<QString>{QStringLiteral("1,1,10.5"), QStringLiteral("1,2,10.5"),
                                    QStringLiteral("1,3,20.5")}));
}

TEST_F(SQLiteLibraryStoreTest, LegacyPagesMigrateOnlyWithAyahsForEveryPage) {
    const auto store = open();
    store->markRead({{1, 1}}, 50.0);
    // The store has no call here for writing page rows, so they are planted directly. Page 5 goes
    // in first to show that the pages come back in ascending order.
    file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (5, 40.0), (3, 30.0)"));
    EXPECT_EQ(store->legacyReadPages(), (std::vector<qint64>{3, 5}));
    const auto before = file().snapshot();

    // Page 5 is left out of the first map and has an empty list in the second. Both count as
    // unmapped, because dropping the page would lose reading progress.
    const std::map<qint64, std::vector<LibraryAyah>> partial{{3, {{1, 1}, {1, 2}}}};
    const std::map<qint64, std::vector<LibraryAyah>> empty5{{3, {{1, 1}}}, {5, {}}};
    for (const auto& map : {partial, empty5}) {
        try {
            store->migrateLegacyReadPages(map);
            ADD_FAILURE() << "the migration went through";
        } catch (const LibraryMigrationError& error) {
            EXPECT_EQ(error, LibraryMigrationError::unmappedPage(5));
        }
        // Page 3 was mapped in both attempts, yet none of its ayahs may be written, and both pages
        // must still be there for a later try.
        EXPECT_EQ(file().snapshot(), before);
    }

    // Page 9 was never read, so its entry has no effect and 9:9 does not show up. For 1:1 the page
    // time 30.0 replaces the later 50.0, and 2:1 gets the 40.0 of page 5.
    store->migrateLegacyReadPages({{3, {{1, 1}, {1, 2}}}, {5, {{1, 2}, {2, 1}}}, {9, {{9, 9}}}});
    EXPECT_TRUE(store->legacyReadPages().empty());
    // Each ayah keeps its earliest time: 1:1 was read before, 1:2 lies on both pages.
    EXPECT_EQ(rows(QStringLiteral("read_ayah")),
              (std::vector<QString>{QStringLiteral("1,1,30.0"), QStringLiteral("1,2,30.0"),
                                    QStringLiteral("2,1,40.0")}));
    // With no pages left, even an empty map leaves nothing unmapped, so running the migration
    // again is harmless.
    store->migrateLegacyReadPages({});
    EXPECT_EQ(store->readAyahs().size(), 3u);
}

TEST_F(SQLiteLibraryStoreTest, KhatamCountReadsOnlyDecimalTextOfARealCount) {
    const auto store = open();
    struct Case {
        const char* stored;
        qint64 count;
    };
    // A plus sign is accepted, but spaces and a decimal point are not. The upper limit is
    // inclusive: 1000000 reads as itself and 1000001 as 0.
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {"+7", 7},
        {"abc", 0},
        {" 7", 0},
        {"7 ", 0},
        {"7.0", 0},
        {"", 0},
        {"99999999999999999999", 0},
        // Counts no reader can reach read as none, so nothing counting on from them overflows.
        {"-2", 0},
        {"1000000", 1000000},
        {"1000001", 0},
        {"9223372036854775807", 0},
        {"-9223372036854775808", 0},
    };
    // The file changes underneath an open store, so this also requires the count to be read afresh
    // on each call.
    for (const Case& c : cases) {
        file().execute(QStringLiteral("INSERT OR REPLACE INTO library_meta (name, value) VALUES "
                                      "('khatam_count', '%1')")
                           .arg(QString::fromUtf8(c.stored)));
        EXPECT_EQ(store->khatamCount(), c.count) << c.stored;
    }
}

TEST_F(SQLiteLibraryStoreTest, CompletingAKhatamRaisesTheCountAndEmptiesTheProgress) {
    const auto store = open();
    store->markRead({{1, 1}, {114, 6}}, 1.0);
    // A page not yet migrated belongs to the same progress, and completing has to clear it along
    // with the ayahs.
    file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (604, 2.0)"));
    store->completeKhatam();
    EXPECT_EQ(store->khatamCount(), 1);
    EXPECT_TRUE(store->readAyahs().empty());
    EXPECT_TRUE(store->legacyReadPages().empty());

    // The count is read as a number and written back in plain form: '+7' becomes '8', with no
    // sign, in the same single row.
    file().execute(QStringLiteral("UPDATE library_meta SET value = '+7' WHERE name = 'khatam_count'"));
    store->markRead({{2, 1}}, 3.0);
    store->completeKhatam();
    EXPECT_EQ(store->khatamCount(), 8);
    EXPECT_EQ(rows(QStringLiteral("library_meta")),
              std::vector<QString>{QStringLiteral("'khatam_count','8'")});
    EXPECT_TRUE(store->readAyahs().empty());
}

TEST_F(SQLiteLibraryStoreTest, ACountThatDoesNotReadBlocksCompletingAndIsKept) {
    const auto store = open();
    store->markRead({{1, 1}}, 1.0);
    // The last value differs from the others: 1000000 does read as a count, but one more would
    // pass the highest readable value. Completing is refused there too, with the same error.
    for (const QString& stored : {QStringLiteral("tiga"), QStringLiteral("9223372036854775807"),
                                  QStringLiteral("-1"), QStringLiteral("1000000")}) {
        file().execute(
            QStringLiteral("INSERT OR REPLACE INTO library_meta (name, value) VALUES ('khatam_count', '%1')")
                .arg(stored));
        const auto before = file().snapshot();
        try {
            store->completeKhatam();
            ADD_FAILURE() << "completed over " << stored.toStdString();
        } catch (const KhatamCountError& error) {
            // The error carries the stored text unchanged, so a caller can show what was found.
            EXPECT_EQ(error, KhatamCountError::unreadable(stored));
        }
        // The count and the reading progress change together or not at all, so a refusal must also
        // leave the ayah marked as read.
        EXPECT_EQ(file().snapshot(), before);
    }
    EXPECT_EQ(store->readAyahs().size(), 1u);

    // The count can be set again over what does not read; one out of range is refused.
    const auto before = file().snapshot();
    EXPECT_THROW(store->setKhatamCount(-1), KhatamCountError);
    // The maximum itself is allowed; the first value above it is refused before anything is
    // written.
    EXPECT_THROW(store->setKhatamCount(LibraryStore::maxKhatamCount + 1), KhatamCountError);
    EXPECT_EQ(file().snapshot(), before);
    store->setKhatamCount(3);
    EXPECT_EQ(store->khatamCount(), 3);
    // Setting the count only repairs the number. The progress stays, so the khatam that was
    // blocked can be completed next.
    EXPECT_EQ(store->readAyahs().size(), 1u);
    store->completeKhatam();
    EXPECT_EQ(store->khatamCount(), 4);
    EXPECT_TRUE(store->readAyahs().empty());
}

} // namespace
