/*
 * Exercises the note side of the SQLite library store against a real database file in a temporary
 * folder. Each test saves notes through one open store, then checks the result two ways: through
 * the store's own queries, and as raw table rows read from the file by a separate helper. The raw
 * view matters for tags and links, whose stored position is not visible in the returned notes.
 * Instants are passed in as plain numbers, so ordering and timestamps are exact and do not depend
 * on a clock.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "support/LibraryDatabaseFile.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string_view>

using namespace tarvilo;

namespace {

class SQLiteLibraryStoreNotesTest : public ::testing::Test {
protected:
    QString path() const { return folder_.filePath(QStringLiteral("library.sqlite")); }
    // Each row is one string, with its values joined by commas and text in quotes, such as
    // 1,0,'Tauhid' for note 1, position 0.
    std::vector<QString> rows(const QString& table) const {
        return test::LibraryDatabaseFile(path()).snapshot().at(table);
    }

    // Must be declared before the store: the path is built from this folder, and reverse
    // destruction lets the store go before the folder is deleted.
    QTemporaryDir folder_;
    std::shared_ptr<SQLiteLibraryStore> store_ = std::make_shared<SQLiteLibraryStore>(path());
};

TEST_F(SQLiteLibraryStoreNotesTest, SavingNormalisesTextTagsAndLinks) {
    // Of the four tags two remain: " Tauhid " is trimmed, "tauhíd" counts as the same tag despite
    // case and accent, and the empty one is dropped. Of the four links, 2:255 points at the note's
    // own ayah and goes, and the second 1:1 is a duplicate.
    const auto saved = store_->saveNote(
        2, 255, QStringLiteral("  Ayat Kursi\n"),
        {QStringLiteral(" Tauhid "), QStringLiteral("tauhíd"), QString(), QStringLiteral("Doa")},
        {{2, 255}, {1, 1}, {1, 1}, {3, 2}}, 100.5);
    const AyahNote expected{1,
                            2,
                            255,
                            QStringLiteral("Ayat Kursi"),
                            {QStringLiteral("Tauhid"), QStringLiteral("Doa")},
                            {{1, 1}, {3, 2}},
                            100.5,
                            100.5};
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(store_->note(2, 255), expected);
    EXPECT_EQ(store_->notes(), std::vector<AyahNote>{expected});
    // Positions are numbered after the dropped tags are gone, so "Doa", fourth in the input, is
    // stored at position 1.
    EXPECT_EQ(rows(QStringLiteral("ayah_note_tag")),
              (std::vector<QString>{QStringLiteral("1,0,'Tauhid'"), QStringLiteral("1,1,'Doa'")}));
}

TEST_F(SQLiteLibraryStoreNotesTest, SavingAgainKeepsIdentityAndRewritesPositions) {
    store_->saveNote(1, 1, QStringLiteral("Pembuka"),
                     {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {{1, 2}, {1, 3}}, 10.0);
    store_->saveNote(1, 2, QStringLiteral("Kedua"), {}, {}, 20.0);
    EXPECT_EQ(store_->notes().front().ayah, 2);

    // The note keeps id 1 and creation time 10.0, and only the update time becomes 30.0. Tags and
    // links are replaced rather than merged, so "c" moves from position 2 to 0.
    const auto saved =
        store_->saveNote(1, 1, QStringLiteral("Pembuka kitab"), {QStringLiteral("c")}, {{1, 7}}, 30.0);
    EXPECT_EQ(
        saved,
        (AyahNote{1, 1, 1, QStringLiteral("Pembuka kitab"), {QStringLiteral("c")}, {{1, 7}}, 10.0, 30.0}));
    // Notes list by update time: 30.0 now beats the 20.0 of ayah 2, which led before this save.
    EXPECT_EQ(store_->notes().front().ayah, 1);
    EXPECT_EQ(rows(QStringLiteral("ayah_note_tag")), std::vector<QString>{QStringLiteral("1,0,'c'")});
    EXPECT_EQ(rows(QStringLiteral("ayah_note_link")), std::vector<QString>{QStringLiteral("1,0,1,7")});
}

TEST_F(SQLiteLibraryStoreNotesTest, NotesAtEqualInstantsListTheLargerIdFirst) {
    store_->saveNote(1, 1, QStringLiteral("a"), {}, {}, 5.0);
    store_->saveNote(1, 2, QStringLiteral("b"), {}, {}, 5.0);
    const auto notes = store_->notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].ayah, 2);
    EXPECT_EQ(notes[1].ayah, 1);
}

TEST_F(SQLiteLibraryStoreNotesTest, ANoteOfOnlyTagsOrOnlyLinksStays) {
    // The blank text is trimmed to nothing, but one remaining tag is enough to keep the note.
    EXPECT_EQ(store_->saveNote(1, 1, QStringLiteral("  "), {QStringLiteral("doa")}, {}, 1.0)->text,
              QString());
    EXPECT_EQ(store_->saveNote(1, 2, QString(), {}, {{1, 1}}, 1.0)->links,
              (std::vector<AyahNoteLink>{{1, 1}}));
    EXPECT_EQ(store_->notes().size(), 2u);
}

TEST_F(SQLiteLibraryStoreNotesTest, SavingNothingDeletesTheNoteWithItsRows) {
    store_->saveNote(1, 1, QStringLiteral("teks"), {QStringLiteral("doa")}, {{1, 2}}, 1.0);
    // Every part normalises to nothing: blank text, a blank tag and a link to the note's own ayah.
    // That makes the save a deletion, reported as nullopt.
    EXPECT_EQ(store_->saveNote(1, 1, QStringLiteral(" \n "), {QStringLiteral("  ")}, {{1, 1}}, 2.0),
              std::nullopt);
    EXPECT_EQ(store_->note(1, 1), std::nullopt);
    EXPECT_TRUE(rows(QStringLiteral("ayah_note_tag")).empty());
    EXPECT_TRUE(rows(QStringLiteral("ayah_note_link")).empty());
    // Nothing to delete is no error and creates nothing.
    EXPECT_EQ(store_->saveNote(1, 3, QString(), {}, {}, 3.0), std::nullopt);
    EXPECT_TRUE(rows(QStringLiteral("ayah_note")).empty());
}

TEST_F(SQLiteLibraryStoreNotesTest, DeleteNoteRemovesTagsAndLinksAndIgnoresMissingNotes) {
    store_->saveNote(1, 1, QStringLiteral("satu"), {QStringLiteral("x")}, {{1, 2}}, 1.0);
    store_->saveNote(1, 2, QStringLiteral("dua"), {QStringLiteral("y")}, {{1, 1}}, 2.0);
    store_->deleteNote(1, 1);
    // No note exists for this ayah, so the call must neither throw nor touch the rows of the
    // second note.
    store_->deleteNote(9, 9);
    EXPECT_EQ(store_->note(1, 1), std::nullopt);
    EXPECT_EQ(rows(QStringLiteral("ayah_note_tag")), std::vector<QString>{QStringLiteral("2,0,'y'")});
    EXPECT_EQ(rows(QStringLiteral("ayah_note_link")), std::vector<QString>{QStringLiteral("2,0,1,1")});
}

TEST_F(SQLiteLibraryStoreNotesTest, SearchFiltersAllNotesInMemory) {
    store_->saveNote(1, 1, QStringLiteral("Al-Fatihah"), {QStringLiteral("Doa")}, {}, 1.0);
    store_->saveNote(2, 255, QStringLiteral("Ayat Kursi"), {QStringLiteral("Tauhid")}, {}, 2.0);
    // An empty query with no tag filters nothing and keeps the order of the full list.
    EXPECT_EQ(store_->searchNotes(QString(), std::nullopt), store_->notes());
    // Both the text and the tag match regardless of case, and a note has to satisfy both.
    const auto found = store_->searchNotes(QStringLiteral("kursi"), QStringLiteral("TAUHID"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ayah, 255);
}

TEST_F(SQLiteLibraryStoreNotesTest, TextsOfAnyScriptAndQuotesAreStoredAsGiven) {
    const QString text = QStringLiteral("'); DELETE FROM ayah_note; -- \"x\" ") +
                         QString(2000, QChar(0x0628)) + QString::fromUtf8(" 😀");
    const QString tag = QStringLiteral("tag'; DROP TABLE bookmark;--");
    const auto saved = store_->saveNote(3, 3, text, {tag}, {}, 1.0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->text, text.trimmed());
    EXPECT_EQ(saved->tags, std::vector<QString>{tag});
    // If the SQL inside the text or tag had run, the notes or bookmarks would be gone. The three
    // folders are the built-in ones.
    EXPECT_EQ(store_->folders().size(), 3u);
    EXPECT_TRUE(store_->bookmarks().empty());
}

TEST_F(SQLiteLibraryStoreNotesTest, TextsHoldingZeroCharactersAreStoredWhole) {
    using namespace std::string_view_literals;
    // The length is passed explicitly because fromUtf16 otherwise stops at the first zero
    // character. The sv suffix on the literals keeps their full length for the same reason.
    const auto text = [](std::u16string_view characters) {
        return QString::fromUtf16(characters.data(), static_cast<qsizetype>(characters.size()));
    };
    const QString noteText = text(u"sebelum\0sesudah"sv);
    // Two tags that differ only after the zero character stay two tags.
    const std::vector<QString> tags{text(u"a\0b"sv), text(u"a\0c"sv)};
    // The zero comes first, so a name cut there would come back empty.
    const QString folderName = text(u"\0Hafalan"sv);
    store_->saveNote(1, 1, noteText, tags, {}, 1.0);
    const qint64 folderID = store_->addFolder(folderName, BookmarkFolderColor::gold).id;

    // A second store on the same file has to read the values from the database, not from anything
    // the first store may hold.
    SQLiteLibraryStore reopened(path());
    const std::optional<AyahNote> note = reopened.note(1, 1);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, noteText);
    EXPECT_EQ(note->tags, tags);
    const std::vector<BookmarkFolder> folders = reopened.folders();
    const auto folder = std::find_if(folders.begin(), folders.end(), [&](const BookmarkFolder& candidate) {
        return candidate.id == folderID;
    });
    ASSERT_NE(folder, folders.end());
    EXPECT_EQ(folder->name, std::optional<QString>(folderName));
}

} // namespace
