/*
 * Checks a list of ayah notes held in memory over a SQLite store: what the list shows, what
 * reaches the database, and what becomes of a write the store refuses. The library under test
 * talks to a wrapper that refuses chosen operations, while the tests use the wrapped store
 * directly to see the real contents or change them unnoticed. Time is faked twice: a counter
 * stamps the notes, and a hand-moved clock drives the retries.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "reader/library/NoteLibrary.h"
#include "support/FakeNoteSaveTimer.h"
#include "support/FaultyLibraryStore.h"
#include "support/LibraryLock.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

class NoteLibraryTest : public ::testing::Test {
protected:
    // The library takes the store that store_ holds at the call, so a test that swaps stores must
    // do it first. The clock lambda keeps the fixture's address, so the library must not outlive
    // the fixture.
    std::unique_ptr<NoteLibrary> makeLibrary() {
        // The clock moves before it is read: the first stamp is 102, the second 104, and no two
        // are equal, which keeps newest-first orders definite.
        auto library = std::make_unique<NoteLibrary>(store_, [this] { return clock_ += 2.0; });
        library->setRetryTimer(std::make_unique<test::FakeNoteSaveTimer>(retry_));
        return library;
    }
    QString path() const { return folder_.filePath(QStringLiteral("library.sqlite")); }

    // Declaration order matters: real_ is built from folder_ and store_ from real_. Destruction
    // runs backwards, so the fixture lets go of its stores before the folder is removed.
    QTemporaryDir folder_;
    std::shared_ptr<SQLiteLibraryStore> real_ =
        std::make_shared<SQLiteLibraryStore>(folder_.filePath(QStringLiteral("library.sqlite")));
    std::shared_ptr<test::FaultyLibraryStore> store_ = std::make_shared<test::FaultyLibraryStore>(real_);
    double clock_ = 100.0;
    std::shared_ptr<test::FakeNoteSaveTimer::Clock> retry_ =
        std::make_shared<test::FakeNoteSaveTimer::Clock>();
};

constexpr std::chrono::milliseconds kFirstNoteRetry = LibraryWriteQueue<int>::firstRetry;

// Keeps the list's order but drops the surah: 1:2 and 2:255 come out as 2 and 255.
std::vector<qint64> noteAyahs(const std::vector<AyahNote>& notes) {
    std::vector<qint64> ayahs;
    for (const AyahNote& note : notes) {
        ayahs.push_back(note.ayah);
    }
    return ayahs;
}

TEST_F(NoteLibraryTest, AStoreThatCannotReadAtCreationLeavesTheListEmptyUntilALaterRead) {
    real_->saveNote(1, 1, QStringLiteral("Pembuka"), {}, {}, 1.0);
    store_->failing = {test::FaultyLibraryStore::Operation::notes};
    const auto library = makeLibrary();
    EXPECT_TRUE(library->notes().empty());
    library->reload();
    EXPECT_TRUE(library->notes().empty());

    store_->failing.clear();
    // The spy starts after the failed reload, so its one signal belongs to the first good read;
    // the reload after that finds the same notes and stays silent.
    QSignalSpy changed(library.get(), &NoteLibrary::notesChanged);
    library->reload();
    EXPECT_EQ(library->notes(), real_->notes());
    library->reload();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NoteLibraryTest, SaveStoresWithTheClockAndLooksUpByAyah) {
    const auto library = makeLibrary();
    QSignalSpy changed(library.get(), &NoteLibrary::notesChanged);
    EXPECT_TRUE(
        library->save({2, 255}, QStringLiteral(" Ayat Kursi "), {QStringLiteral("Tauhid")}, {{1, 1}}));
    // The text is trimmed, and a new note gets one clock reading for both creation and update.
    EXPECT_EQ(
        library->note({2, 255}),
        (AyahNote{
            1, 2, 255, QStringLiteral("Ayat Kursi"), {QStringLiteral("Tauhid")}, {{1, 1}}, 102.0, 102.0}));
    EXPECT_TRUE(library->hasNote({2, 255}));
    EXPECT_FALSE(library->hasNote({2, 256}));
    EXPECT_EQ(library->note({2, 256}), std::nullopt);
    EXPECT_EQ(changed.count(), 1);

    // Saving nothing deletes the note.
    EXPECT_TRUE(library->save({2, 255}, QStringLiteral("  "), {}, {}));
    EXPECT_TRUE(library->notes().empty());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(NoteLibraryTest, ARefusedSaveIsShownKeptAndWrittenWhenTriedAgain) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("lama"), {}, {});
    const AyahNote stored = *library->note({1, 1});
    QSignalSpy changed(library.get(), &NoteLibrary::notesChanged);
    QSignalSpy pending(library.get(), &NoteLibrary::pendingWritesChanged);

    store_->failing = {test::FaultyLibraryStore::Operation::saveNote};
    EXPECT_FALSE(library->save({1, 1}, QStringLiteral(" baru "), {QStringLiteral("t")}, {}));
    // The list shows what the reader wrote, cleaned as the store would, over the stored note's id and
    // creation time; the store still has the old text.
    AyahNote shown = stored;
    shown.text = QStringLiteral("baru");
    shown.tags = {QStringLiteral("t")};
    // The clock gave 102 to the first save and 104 to this one, although it was refused.
    shown.updatedAt = 104.0;
    EXPECT_EQ(library->note({1, 1}), shown);
    EXPECT_EQ(real_->note(1, 1)->text, QStringLiteral("lama"));
    EXPECT_TRUE(library->hasPendingWrite({1, 1}));
    EXPECT_EQ(library->pendingAyahs(), (std::vector<MushafAyahKey>{{1, 1}}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pending.count(), 1);

    store_->failing.clear();
    retry_->advance(kFirstNoteRetry);
    EXPECT_FALSE(library->hasPendingWrite({1, 1}));
    // Comparing with shown also checks the time: the retry writes the 104 of the original save,
    // not the moment of the retry.
    EXPECT_EQ(real_->note(1, 1), shown);
    EXPECT_EQ(library->notes(), real_->notes());
    EXPECT_EQ(pending.count(), 2);
}

TEST_F(NoteLibraryTest, ASaveShowsTheStoredNoteWithoutReadingEveryNoteAgain) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("satu"), {}, {});
    real_->saveNote(1, 2, QStringLiteral("dua"), {}, {}, 50.0); // behind the model's back
    store_->failing = {test::FaultyLibraryStore::Operation::notes};
    const int reads = store_->calls[test::FaultyLibraryStore::Operation::notes];
    EXPECT_TRUE(library->save({1, 3}, QStringLiteral("tiga"), {}, {}));
    EXPECT_TRUE(library->save({1, 1}, QStringLiteral("satu lagi"), {}, {}));
    EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::notes], reads);
    // The second save of 1:1 is stamped 106 and 1:3 has 104, so 1:1 leads. Note 1:2 stays out
    // because the list was not read again.
    EXPECT_EQ(noteAyahs(library->notes()), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(library->note({1, 1}), real_->note(1, 1));
    EXPECT_TRUE(library->save({1, 3}, QString(), {}, {}));
    EXPECT_EQ(noteAyahs(library->notes()), (std::vector<qint64>{1}));
}

TEST_F(NoteLibraryTest, ARefusedDeletionIsKeptLikeASave) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("satu"), {}, {});
    real_->saveNote(1, 2, QStringLiteral("dua"), {}, {}, 500.0); // behind the model's back
    store_->failing = {test::FaultyLibraryStore::Operation::deleteNote};
    library->deleteNote({1, 1});
    EXPECT_FALSE(library->hasNote({1, 1}));
    EXPECT_TRUE(real_->note(1, 1).has_value());
    store_->failing.clear();
    // The list no longer has this note, yet deleting it again must reach the store, where it still
    // exists. The success also clears the write kept from the refusal.
    library->deleteNote({1, 1});
    EXPECT_FALSE(library->hasPendingWrites());
    EXPECT_FALSE(real_->note(1, 1).has_value());
    EXPECT_FALSE(library->hasNote({1, 1}));
    EXPECT_TRUE(library->hasNote({1, 2})) << "the list is read again after the deletion";
}

TEST_F(NoteLibraryTest, NotesWrittenWhileAnotherProgramLocksTheLibraryShowAndAreWrittenOnceItLetsGo) {
    using Kind = test::LibraryLock::Kind;
    for (const Kind kind : {Kind::exclusive, Kind::reading}) {
        SCOPED_TRACE(kind == Kind::exclusive ? "BEGIN EXCLUSIVE" : "a long read");
        // Both rounds start on a new file with new stores, so the call counts start afresh too.
        // clock_ and retry_ run on from one round to the next.
        QFile::remove(path());
        real_ = std::make_shared<SQLiteLibraryStore>(path());
        store_ = std::make_shared<test::FaultyLibraryStore>(real_);
        const auto library = makeLibrary();
        library->save({1, 1}, QStringLiteral("dihapus"), {}, {});
        library->save({1, 2}, QStringLiteral("lama"), {QStringLiteral("a")}, {});
        {
            test::LibraryLock lock(path(), kind);
            EXPECT_FALSE(library->save({1, 2}, QStringLiteral("draf"), {QStringLiteral("a")}, {}));
            EXPECT_FALSE(
                library->save({2, 255}, QStringLiteral("baru"), {QStringLiteral("tauhid")}, {{1, 1}}));
            library->deleteNote({1, 1});
            // The newest content of a note replaces its earlier kept write.
            EXPECT_FALSE(library->save({1, 2}, QStringLiteral("akhir"),
                                       {QStringLiteral("a"), QStringLiteral("b")}, {}));
            // Replacing the kept write of 1:2 also moves it behind 2:255 and the deletion of 1:1,
            // so the queue follows the latest edit of each ayah.
            EXPECT_EQ(library->pendingAyahs(), (std::vector<MushafAyahKey>{{2, 255}, {1, 1}, {1, 2}}));
            EXPECT_EQ(noteAyahs(library->notes()), (std::vector<qint64>{2, 255}));
            EXPECT_EQ(library->note({1, 2})->text, QStringLiteral("akhir"));
            // Tag filters ignore case: B finds the tag b, on a note whose new form is not in the
            // database yet.
            EXPECT_EQ(library->search(QStringLiteral("akhir"), QStringLiteral("B")).size(), 1u);
            retry_->advance(kFirstNoteRetry);
            EXPECT_TRUE(library->hasPendingWrites());
        }
        EXPECT_EQ(real_->note(1, 2)->text, QStringLiteral("lama"));
        // Refused attempts count too: two saves before the lock, then five calls from three saves,
        // a deletion and one retry.
        EXPECT_EQ(store_->calls[test::FaultyLibraryStore::Operation::saveNote], 2 + 4 + 1);

        // Twice the first delay is enough to reach the next attempt after the failed one, and that
        // drains all three kept writes.
        retry_->advance(2 * kFirstNoteRetry);
        EXPECT_FALSE(library->hasPendingWrites());
        EXPECT_EQ(library->notes(), real_->notes());
        EXPECT_EQ(noteAyahs(real_->notes()), (std::vector<qint64>{2, 255}));
        EXPECT_EQ(real_->note(2, 255)->links, (std::vector<AyahNoteLink>{{1, 1}}));
        EXPECT_EQ(real_->note(1, 2)->tags, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    }
}

TEST_F(NoteLibraryTest, TheSearchFollowsEveryChangeOfANotesText) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("sabar"), {QStringLiteral("akhlak")}, {});
    library->save({1, 2}, QStringLiteral("syukur"), {}, {});
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* gone;
        const char* found;
    };
    // The cases run in order on one library, each from the state the one before it left. After a
    // change, the search must not find gone and must find found.
    const Case cases[] = {
        {"saved",
         [&] {
             library->save({1, 1}, QStringLiteral("ikhlas"), {QStringLiteral("akhlak")}, {});
         },
         "sabar", "ikhlas"},
        {"kept while refused",
         [&] {
             store_->failing = {test::FaultyLibraryStore::Operation::saveNote};
             // akhlak and iman are tags, not text, so this case also shows that a text query looks
             // through the tags.
             library->save({1, 1}, QStringLiteral("tawakal"), {QStringLiteral("iman")}, {});
             // The store works again from here, so the retry in the next case can succeed.
             store_->failing.clear();
         },
         "akhlak", "iman"},
        {"written on a retry", [&] { retry_->advance(kFirstNoteRetry); }, "ikhlas", "tawakal"},
        {"changed by another program and read again",
         [&] {
             real_->saveNote(1, 2, QStringLiteral("zikir"), {}, {}, 900.0);
             library->reload();
         },
         "syukur", "zikir"},
        {"deleted",
         [&] {
             library->deleteNote({1, 1});
         },
         "tawakal", "zikir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(library->search(QString::fromUtf8(c.gone), std::nullopt).empty());
        EXPECT_EQ(library->search(QString::fromUtf8(c.found), std::nullopt).size(), 1u);
        EXPECT_EQ(library->search(QString(), std::nullopt), library->notes());
    }
}

TEST_F(NoteLibraryTest, TagsAndSearchNeverReachTheStore) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("Al-Fatihah, doa pembuka"), {QStringLiteral("Doa")}, {});
    library->save({2, 255}, QStringLiteral("Ayat Kursi"), {QStringLiteral("doa"), QStringLiteral("Tauhid")},
                  {});
    library->save({112, 1}, QStringLiteral("Al-Ikhlas"), {QStringLiteral("tauhid")}, {});
    library->save({2, 153}, QStringLiteral("اسْتَعِينُوا بِالصَّبْرِ"), {}, {});

    store_->failing = {test::FaultyLibraryStore::Operation::notes,
                       test::FaultyLibraryStore::Operation::searchNotes,
                       test::FaultyLibraryStore::Operation::note};
    // A copy taken after the four saves; comparing it at the end shows that no query called the
    // store, not even in vain.
    const auto calls = store_->calls;
    // Newest notes first, so each tag keeps the spelling of its most recently updated note.
    EXPECT_EQ(library->tags(), (std::vector<QString>{QStringLiteral("doa"), QStringLiteral("tauhid")}));
    std::vector<qint64> found;
    // Text and tag must both match: 1:1 contains al but lacks the tag, 2:255 has the tag but not
    // the letters, and 112:1 has both.
    for (const AyahNote& note : library->search(QStringLiteral("al"), QStringLiteral("TAUHID"))) {
        found.push_back(note.ayah);
    }
    EXPECT_EQ(found, (std::vector<qint64>{1}));
    // The stored text carries vowel marks and the query has none, so the match must ignore them.
    ASSERT_EQ(library->search(QStringLiteral("بالصبر"), std::nullopt).size(), 1u);
    EXPECT_EQ(library->search(QString(), std::nullopt), library->notes());
    EXPECT_EQ(store_->calls, calls);
}

} // namespace
