#include "data/library/SQLiteLibraryStore.h"
#include "reader/library/NoteLibrary.h"
#include "support/FaultyLibraryStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

class NoteLibraryTest : public ::testing::Test {
protected:
    std::unique_ptr<NoteLibrary> makeLibrary() {
        return std::make_unique<NoteLibrary>(store_, [this] { return clock_ += 2.0; });
    }

    QTemporaryDir folder_;
    std::shared_ptr<SQLiteLibraryStore> real_ =
        std::make_shared<SQLiteLibraryStore>(folder_.filePath(QStringLiteral("library.sqlite")));
    std::shared_ptr<test::FaultyLibraryStore> store_ = std::make_shared<test::FaultyLibraryStore>(real_);
    double clock_ = 100.0;
};

TEST_F(NoteLibraryTest, AStoreThatCannotReadAtCreationLeavesTheListEmptyUntilALaterRead) {
    real_->saveNote(1, 1, QStringLiteral("Pembuka"), {}, {}, 1.0);
    store_->failing = {test::FaultyLibraryStore::Operation::notes};
    const auto library = makeLibrary();
    EXPECT_TRUE(library->notes().empty());
    library->reload();
    EXPECT_TRUE(library->notes().empty());

    store_->failing.clear();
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

TEST_F(NoteLibraryTest, ARefusedSaveReturnsFalseAndAFailedReReadKeepsTheOldList) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("lama"), {}, {});
    const auto before = library->notes();
    QSignalSpy changed(library.get(), &NoteLibrary::notesChanged);

    store_->failing = {test::FaultyLibraryStore::Operation::saveNote};
    EXPECT_FALSE(library->save({1, 1}, QStringLiteral("baru"), {}, {}));
    EXPECT_EQ(library->notes(), before);
    EXPECT_EQ(real_->note(1, 1)->text, QStringLiteral("lama"));

    store_->failing = {test::FaultyLibraryStore::Operation::notes};
    EXPECT_TRUE(library->save({1, 1}, QStringLiteral("baru"), {}, {}));
    EXPECT_EQ(library->notes(), before);
    EXPECT_EQ(real_->note(1, 1)->text, QStringLiteral("baru"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(NoteLibraryTest, DeleteReReadsEvenWhenTheStoreFails) {
    const auto library = makeLibrary();
    library->save({1, 1}, QStringLiteral("satu"), {}, {});
    real_->saveNote(1, 2, QStringLiteral("dua"), {}, {}, 500.0); // behind the model's back
    store_->failing = {test::FaultyLibraryStore::Operation::deleteNote};
    library->deleteNote({1, 1});
    EXPECT_EQ(library->notes().size(), 2u);
    store_->failing.clear();
    library->deleteNote({1, 1});
    EXPECT_FALSE(library->hasNote({1, 1}));
    EXPECT_TRUE(library->hasNote({1, 2}));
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
    const auto calls = store_->calls;
    // Newest notes first, so each tag keeps the spelling of its most recently updated note.
    EXPECT_EQ(library->tags(), (std::vector<QString>{QStringLiteral("doa"), QStringLiteral("tauhid")}));
    std::vector<qint64> found;
    for (const AyahNote& note : library->search(QStringLiteral("al"), QStringLiteral("TAUHID"))) {
        found.push_back(note.ayah);
    }
    EXPECT_EQ(found, (std::vector<qint64>{1}));
    ASSERT_EQ(library->search(QStringLiteral("بالصبر"), std::nullopt).size(), 1u);
    EXPECT_EQ(library->search(QString(), std::nullopt), library->notes());
    EXPECT_EQ(store_->calls, calls);
}

} // namespace
