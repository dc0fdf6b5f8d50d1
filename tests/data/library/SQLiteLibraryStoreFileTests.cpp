/*
 * Tests the library store against a real SQLite file, with a second party failing its statements,
 * locking the file, altering its schema or damaging it. Most tests fill a library, take a snapshot
 * of its tables through a separate helper, run a write and compare snapshots. A write must take
 * effect completely or not at all, and a lock held elsewhere must be told apart from other errors.
 * Order matters throughout: a snapshot is taken before a lock or trigger that would disturb it,
 * and a lock is released before the file is read again.
 */
#include "data/library/LibraryMigrationError.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/storage/SQLiteLocks.h"
#include "support/LibraryDatabaseFile.h"
#include "support/LibraryLock.h"
#include "support/StatementFailure.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <set>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvilo;

namespace {

class SQLiteLibraryStoreFileTest : public ::testing::Test {
protected:
    QString path() const { return folder_.filePath(QStringLiteral("library.sqlite")); }
    test::LibraryDatabaseFile file() const { return test::LibraryDatabaseFile(path()); }

    // Reads the raw file and not the tables, so a change made merely by opening it would show as
    // well.
    QByteArray bytes() const {
        QFile stored(path());
        EXPECT_TRUE(stored.open(QIODevice::ReadOnly));
        return stored.readAll();
    }
    void write(const QByteArray& content) const {
        QFile stored(path());
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stored.write(content);
    }

    /// A library with something in every table.
    std::shared_ptr<SQLiteLibraryStore> filledStore() const {
        auto store = std::make_shared<SQLiteLibraryStore>(path());
        const BookmarkFolder folder = store->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::gold);
        store->addBookmark(2, 255, folder.id, 10.0);
        store->addBookmark(1, 1, 1, 11.0);
        store->saveNote(2, 255, QStringLiteral("Ayat Kursi"),
                        {QStringLiteral("tauhid"), QStringLiteral("doa")}, {{1, 1}, {112, 1}}, 12.0);
        store->markRead({{1, 1}, {1, 2}}, 13.0);
        // Legacy pages 2 and 3 and a count of 4 are inserted directly by SQL. The migration cases
        // map exactly these two pages, and later checks look for the 4.
        file().execute(QStringLiteral("INSERT INTO read_page (page, read_at) VALUES (2, 9.0), (3, 9.5);"
                                      "INSERT INTO library_meta (name, value) VALUES ('khatam_count', '4')"));
        return store;
    }

    QTemporaryDir folder_;
};

TEST_F(SQLiteLibraryStoreFileTest, AFailingStatementLeavesEveryTableAsItWas) {
    struct Case {
        const char* name;
        const char* event;
        const char* table;
        const char* when;
        std::function<void(SQLiteLibraryStore&)> operation;
    };
    // Each row names a statement to break and an operation that runs it. The condition on markRead
    // aims at the last of three ayahs, so others may already be written when it fails and have to
    // be rolled back.
    const Case cases[] = {
        {"deleteFolder", "DELETE", "bookmark_folder", "", [](SQLiteLibraryStore& s) { s.deleteFolder(4); }},
        {"markRead", "INSERT", "read_ayah", "NEW.ayah = 3",
         [](SQLiteLibraryStore& s) {
             s.markRead({{5, 1}, {5, 2}, {5, 3}}, 20.0);
         }},
        {"migrateLegacyReadPages", "DELETE", "read_page", "",
         [](SQLiteLibraryStore& s) {
             s.migrateLegacyReadPages({{2, {{2, 1}}}, {3, {{2, 2}}}});
         }},
        {"completeKhatam", "DELETE", "read_page", "", [](SQLiteLibraryStore& s) { s.completeKhatam(); }},
        {"saveNote", "INSERT", "ayah_note_link", "NEW.position = 1",
         [](SQLiteLibraryStore& s) {
             s.saveNote(2, 255, QStringLiteral("baru"), {QStringLiteral("x")}, {{3, 3}, {4, 4}}, 30.0);
         }},
        {"saveNote (delete)", "DELETE", "ayah_note", "",
         [](SQLiteLibraryStore& s) { s.saveNote(2, 255, QString(), {}, {}, 30.0); }},
        {"deleteNote", "DELETE", "ayah_note", "", [](SQLiteLibraryStore& s) { s.deleteNote(2, 255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a new file, so no failure set up for an earlier case remains.
        QFile::remove(path());
        const auto store = filledStore();
        // Set up after the library is filled, because filling it runs some of the same statements.
        file().failOn(QString::fromUtf8(c.event), QString::fromUtf8(c.table), QString::fromUtf8(c.when));
        const auto before = file().snapshot();
        try {
            c.operation(*store);
            ADD_FAILURE() << "the operation went through";
        } catch (const SQLiteStoreError& error) {
            // Comparing the message proves that the planned failure stopped the operation and not
            // some other error.
            EXPECT_EQ(error, SQLiteStoreError::statement(test::failedStatementMessage));
        }
        EXPECT_EQ(file().snapshot(), before);
        // The store stays usable.
        EXPECT_EQ(store->khatamCount(), 4);
    }
}

/// Every write of the store, on the library `filledStore` makes.
struct LibraryWrite {
    const char* name;
    std::function<void(SQLiteLibraryStore&)> run;
};

// Each entry has to change the filled library, because the lock test requires a different snapshot
// after the retry. So bookmark 1 moves from folder 4 to 2, and the count goes from 4 to 9. An
// added write needs the same care.
const LibraryWrite kEveryWrite[] = {
    {"addFolder",
     [](SQLiteLibraryStore& s) { s.addFolder(QStringLiteral("Baru"), BookmarkFolderColor::sage); }},
    {"deleteFolder", [](SQLiteLibraryStore& s) { s.deleteFolder(4); }},
    {"addBookmark", [](SQLiteLibraryStore& s) { s.addBookmark(3, 3, std::nullopt, 20.0); }},
    {"removeBookmark", [](SQLiteLibraryStore& s) { s.removeBookmark(1); }},
    {"moveBookmark", [](SQLiteLibraryStore& s) { s.moveBookmark(1, 2); }},
    {"saveNote",
     [](SQLiteLibraryStore& s) {
         s.saveNote(2, 255, QStringLiteral("baru"), {}, {{3, 3}}, 30.0);
     }},
    {"deleteNote", [](SQLiteLibraryStore& s) { s.deleteNote(2, 255); }},
    {"markRead",
     [](SQLiteLibraryStore& s) {
         s.markRead({{5, 1}, {5, 2}}, 20.0);
     }},
    {"migrateLegacyReadPages",
     [](SQLiteLibraryStore& s) {
         s.migrateLegacyReadPages({{2, {{2, 1}}}, {3, {{2, 2}}}});
     }},
    {"completeKhatam", [](SQLiteLibraryStore& s) { s.completeKhatam(); }},
    {"setKhatamCount", [](SQLiteLibraryStore& s) { s.setKhatamCount(9); }},
};

TEST_F(SQLiteLibraryStoreFileTest, AnotherProgramsLockKeepsEveryWriteOutAsALockFailureAndChangesNothing) {
    // Another connection that merely reads must keep a write out too, not just one that holds the
    // file exclusively.
    for (const test::LibraryLock::Kind kind :
         {test::LibraryLock::Kind::exclusive, test::LibraryLock::Kind::reading}) {
        for (const LibraryWrite& write : kEveryWrite) {
            SCOPED_TRACE(std::string(write.name) + (kind == test::LibraryLock::Kind::exclusive
                                                        ? " under BEGIN EXCLUSIVE"
                                                        : " under a read"));
            QFile::remove(path());
            const auto store = filledStore();
            // Taken before the lock, since an exclusive lock would keep this read out as well.
            const auto before = file().snapshot();
            test::LibraryLock lock(path(), kind);
            try {
                write.run(*store);
                ADD_FAILURE() << "written past the lock";
            } catch (const SQLiteStoreError& error) {
                EXPECT_TRUE(SQLiteLocks::lockedOut(error)) << error.message.toStdString();
            }
            // Released before the snapshot for the same reason, and so that the retry below can
            // succeed.
            lock.release();
            EXPECT_EQ(file().snapshot(), before);
            // Once the lock is gone the same write goes through.
            EXPECT_NO_THROW(write.run(*store));
            EXPECT_NE(file().snapshot(), before);
        }
    }
}

TEST_F(SQLiteLibraryStoreFileTest, OnlyAnotherConnectionsLockReadsAsALockFailure) {
    const auto store = filledStore();
    // This failure comes from the statement itself with nobody holding a lock, so a caller must
    // not take it for one that waiting could cure.
    file().failOn(QStringLiteral("INSERT"), QStringLiteral("read_ayah"));
    try {
        store->markRead({{9, 9}}, 1.0);
        ADD_FAILURE() << "the trigger let the write through";
    } catch (const SQLiteStoreError& error) {
        EXPECT_FALSE(SQLiteLocks::lockedOut(error)) << error.message.toStdString();
    }
    EXPECT_FALSE(
        SQLiteLocks::lockedOut(SQLiteStoreError::open(QStringLiteral("unable to open database file"))));
}

TEST_F(SQLiteLibraryStoreFileTest, AWriteWaitsForALockAsLongAsItIsToldTo) {
    const auto store = filledStore();
    // Told not to wait, a write fails while the lock is held.
    store->waitForLocks(std::chrono::milliseconds(0));
    {
        // Lives in its own scope, so it ends before the next lock on the same file is taken.
        test::LibraryLock lock(path(), test::LibraryLock::Kind::exclusive);
        EXPECT_THROW(store->markRead({{6, 1}}, 1.0), SQLiteStoreError);
    }
    // Told to wait long, it goes through once the holder lets go, which it does when the write has begun.
    store->waitForLocks(std::chrono::minutes(1));
    std::atomic_bool writing = false;
    auto lock = std::make_unique<test::LibraryLock>(path(), test::LibraryLock::Kind::exclusive);
    // The write blocks the test's own thread, so the lock has to be released from another one.
    std::thread holder([&] {
        while (!writing) {
            std::this_thread::yield();
        }
        lock->release();
    });
    // Raised just before the call, because nothing on this thread runs again until the write
    // returns.
    writing = true;
    EXPECT_NO_THROW(store->markRead({{6, 1}}, 1.0));
    // Joined before the lock and the flag go out of scope, as the thread uses both by reference.
    holder.join();
    EXPECT_TRUE(store->readAyahs().contains(LibraryAyah{6, 1}));
}

TEST_F(SQLiteLibraryStoreFileTest, TheDefaultStoreOpensOnceALockThatKeptItOutIsGone) {
    // The returned store is dropped here, so the file is complete and closed before the lock is
    // taken.
    filledStore();
    std::atomic_bool opening = false;
    auto lock = std::make_unique<test::LibraryLock>(path(), test::LibraryLock::Kind::exclusive);
    std::thread holder([&] {
        while (!opening) {
            std::this_thread::yield();
        }
        lock->release();
    });
    opening = true;
    std::shared_ptr<SQLiteLibraryStore> store;
    // An exception must not leave the test at this point: destroying a thread that was not joined
    // ends the whole process. The ASSERT below comes after the join for the same reason.
    EXPECT_NO_THROW(store = SQLiteLibraryStore::defaultStore(folder_.path()));
    holder.join();
    ASSERT_TRUE(store);
    // The count of 4 shows that the existing library was opened and not a new, empty one.
    EXPECT_EQ(store->khatamCount(), 4);
}

TEST_F(SQLiteLibraryStoreFileTest, AnUnmappedLegacyPageWritesNothing) {
    const auto store = filledStore();
    const auto before = file().snapshot();
    // The library has legacy pages 2 and 3 and the map covers page 2 alone. The whole migration is
    // refused, so page 2 is not moved either.
    EXPECT_THROW(store->migrateLegacyReadPages({{2, {{2, 1}}}}), LibraryMigrationError);
    EXPECT_EQ(file().snapshot(), before);
}

TEST_F(SQLiteLibraryStoreFileTest, AFileThatIsNotALibraryDatabaseFailsToOpenAndStaysUntouched) {
    QByteArray random(8192, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : random) {
        byte = static_cast<char>(generator.bounded(256));
    }
    filledStore();
    const QByteArray real = bytes();
    // From noise to near misses: a real library cut inside its 100-byte header, its 16-byte
    // signature alone, that signature followed by junk, and plain text.
    const QByteArray damaged[] = {
        random,
        real.left(60),
        real.left(16),
        QByteArray("SQLite format 3") + '\0' + QByteArray(200, '\xff'),
        QByteArray("bukan database\n"),
    };
    for (const QByteArray& content : damaged) {
        write(content);
        try {
            SQLiteLibraryStore store(path());
            ADD_FAILURE() << "opened " << content.size() << " bytes";
        } catch (const SQLiteStoreError&) {
        }
        // The failed open must not have created tables in the file or replaced it with a new
        // library.
        EXPECT_EQ(bytes(), content);
    }
}

TEST_F(SQLiteLibraryStoreFileTest, WhatANewerVersionAddedSurvivesOpeningAndWriting) {
    filledStore();
    // Adds a table and two columns that the store does not know, and gives the existing rows
    // values that differ from the defaults, so a lost value would show.
    file().execute(
        QStringLiteral("CREATE TABLE reading_goal (id INTEGER PRIMARY KEY, pages_per_day INTEGER NOT NULL);"
                       "INSERT INTO reading_goal (pages_per_day) VALUES (4);"
                       "ALTER TABLE bookmark ADD COLUMN label TEXT NOT NULL DEFAULT 'tanpa label';"
                       "ALTER TABLE ayah_note ADD COLUMN pinned INTEGER NOT NULL DEFAULT 0;"
                       "UPDATE bookmark SET label = 'lama';"
                       "UPDATE ayah_note SET pinned = 1;"));

    // Opened after the change, so the store meets the wider tables from the start.
    const auto store = std::make_shared<SQLiteLibraryStore>(path());
    EXPECT_EQ(store->bookmarks().size(), 2u);
    store->addBookmark(3, 3, 2, 40.0);
    store->saveNote(3, 3, QStringLiteral("baru"), {}, {}, 41.0);
    store->saveNote(2, 255, QStringLiteral("Ayat Kursi lagi"), {}, {}, 42.0);

    const auto rows = file().snapshot();
    EXPECT_EQ(rows.at(QStringLiteral("reading_goal")), std::vector<QString>{QStringLiteral("1,4")});
    // The old bookmarks keep 'lama', and the new one gets the column's default, as the store does
    // not name that column when it inserts.
    EXPECT_EQ(
        rows.at(QStringLiteral("bookmark")),
        (std::vector<QString>{QStringLiteral("1,2,255,4,10.0,'lama'"), QStringLiteral("2,1,1,1,11.0,'lama'"),
                              QStringLiteral("3,3,3,2,40.0,'tanpa label'")}));
    // Saving 2:255 again keeps its id, its first time of 12.0 and its pinned value of 1, and
    // changes the text and the second time. Deleting and inserting the row anew would reset pinned
    // to 0.
    EXPECT_EQ(rows.at(QStringLiteral("ayah_note")),
              (std::vector<QString>{QStringLiteral("1,2,255,'Ayat Kursi lagi',12.0,42.0,1"),
                                    QStringLiteral("2,3,3,'baru',41.0,41.0,0")}));
    EXPECT_EQ(store->khatamCount(), 4);
    EXPECT_EQ(store->legacyReadPages(), (std::vector<qint64>{2, 3}));
}

TEST_F(SQLiteLibraryStoreFileTest, TriggersPlantedWhileTheLibraryIsOpenNeverRun) {
    struct Case {
        const char* name;
        const char* trigger;
    };
    // Each trigger would show in its own way if it ran: the first would never let markRead finish,
    // the second would silently lose the new ayahs, and the third would empty the bookmarks.
    const Case cases[] = {
        {"one that never ends",
         "CREATE TRIGGER spin AFTER INSERT ON read_ayah BEGIN INSERT INTO read_page (page, read_at) "
         "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n, 0 FROM r; END"},
        {"one that drops the read", "CREATE TRIGGER drop_read BEFORE INSERT ON read_ayah BEGIN "
                                    "SELECT RAISE(IGNORE); END"},
        {"one that empties another table", "CREATE TRIGGER wipe AFTER INSERT ON read_ayah BEGIN "
                                           "DELETE FROM bookmark; END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        const std::shared_ptr<SQLiteLibraryStore> store = filledStore();
        const auto before = file().snapshot();
        // Planted by another connection once the store is open, as another process could.
        file().execute(QString::fromLatin1(c.trigger));

        EXPECT_NO_THROW(store->markRead({{5, 95}, {5, 104}}, 20.0));
        // Reading both new ayahs back rules out a write that reported success while its rows were
        // dropped.
        EXPECT_EQ(store->readAyahs(), (std::set<LibraryAyah>{{1, 1}, {1, 2}, {5, 95}, {5, 104}}));
        const auto after = file().snapshot();
        // read_ayah is left out because markRead is meant to change it. The tables listed here
        // must not be touched.
        for (const char* table : {"bookmark", "read_page", "ayah_note", "bookmark_folder"}) {
            EXPECT_EQ(after.at(QString::fromLatin1(table)), before.at(QString::fromLatin1(table))) << table;
        }
    }
}

} // namespace
