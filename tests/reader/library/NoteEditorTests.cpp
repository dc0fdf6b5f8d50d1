/*
 * Checks how a note editor decides when to write, and what happens to a note the store refuses.
 * Edits restart a 600 ms timer; the timer, a flush, a close or a move to another ayah hands the
 * note to the library, which writes it through a store wrapper that can be made to fail. A refused
 * note stays queued in the library, not in the editor, and is tried again on a later flush or on
 * the library's own retry timer. Fake clocks make the timing exact.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "reader/library/NoteEditor.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/TableOfContents.h"
#include "support/FakeNoteSaveTimer.h"
#include "support/FaultyLibraryStore.h"
#include "support/FaultyMushafStore.h"
#include "support/TableOfContentsDataset.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace std::chrono_literals;

namespace {

/// An editor over a note library whose store can refuse writes, with its save timer and the library's
/// retries on test clocks.
struct EditorRig {
    // Set in the body because retry is declared after the library: members are initialised in
    // declaration order, so the clock exists only once all initialisers have run.
    EditorRig() { library.setRetryTimer(std::make_unique<test::FakeNoteSaveTimer>(retry)); }

    QTemporaryDir folder;
    std::shared_ptr<SQLiteLibraryStore> real =
        std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite")));
    // Wraps the real store. Tests that save or read through real bypass both the injected failures
    // and the call counts.
    std::shared_ptr<test::FaultyLibraryStore> store = std::make_shared<test::FaultyLibraryStore>(real);
    double now = 1000;
    // The clock moves on by 1 with each call, so a note written again gets a new time and an
    // unwanted rewrite can be seen.
    NoteLibrary library{store, [this] { return now += 1; }};
    std::shared_ptr<test::FakeNoteSaveTimer::Clock> clock = std::make_shared<test::FakeNoteSaveTimer::Clock>();
    // Declared after the library it refers to, so it is also destroyed first.
    std::unique_ptr<NoteEditor> editor =
        std::make_unique<NoteEditor>(library, 600ms, std::make_unique<test::FakeNoteSaveTimer>(clock));
    std::shared_ptr<test::FakeNoteSaveTimer::Clock> retry =
        std::make_shared<test::FakeNoteSaveTimer::Clock>();

    int writes() const {
        // Refused calls count as well as successful ones. An operation that was never called has
        // no entry in the map, which means 0.
        const auto found = store->calls.find(test::FaultyLibraryStore::Operation::saveNote);
        return found == store->calls.end() ? 0 : found->second;
    }
    QString stored(const MushafAyahKey& ayah) const {
        const std::optional<AyahNote> note = real->note(ayah.surah, ayah.ayah);
        // The marker separates an ayah without a note from a note whose text is empty, such as one
        // that holds only a tag.
        return note ? note->text : QStringLiteral("<none>");
    }
    std::optional<double> updatedAt(const MushafAyahKey& ayah) const {
        const std::optional<AyahNote> note = real->note(ayah.surah, ayah.ayah);
        return note ? std::optional<double>(note->updatedAt) : std::nullopt;
    }
};

const MushafAyahKey kA{2, 255};
const MushafAyahKey kB{3, 1};

} // namespace

TEST(NoteEditorTest, SavesOnItsOwnScheduleAndWhenLeavingAnAyah) {
    struct Case {
        const char* name;
        std::function<void(EditorRig&)> run;
        int writes;
        QString storedA;
        QString storedB;
    };
    const Case cases[] = {
        {"three keystrokes within the delay: one write, 0.6 s after the third",
         [](EditorRig& rig) {
             // Edits fall at 0, 200 and 400 ms, and each restarts the delay, so the save is due at
             // 1000 ms. The loop ends at 600 ms, when the first edit's timer would have fired had
             // it not been restarted; 399 ms more reaches 999.
             rig.editor->open(kA);
             for (const char* text : {"S", "Sa", "Sab"}) {
                 rig.editor->updateText(QString::fromLatin1(text));
                 rig.clock->advance(200ms);
             }
             EXPECT_EQ(rig.writes(), 0);
             rig.clock->advance(399ms);
             EXPECT_EQ(rig.writes(), 0) << "1 ms before the delay after the third keystroke";
             rig.clock->advance(1ms);
             EXPECT_FALSE(rig.editor->isDirty());
             EXPECT_EQ(rig.clock->starts, (std::vector<std::chrono::milliseconds>{600ms, 600ms, 600ms}));
         },
         1, QStringLiteral("Sab"), QStringLiteral("<none>")},
        {"the current text schedules nothing and leaves the editor clean",
         [](EditorRig& rig) {
             rig.real->saveNote(kA.surah, kA.ayah, QStringLiteral("Ada"), {}, {}, 1);
             // The note was saved behind the library's back, so it must reload before the editor
             // can see it.
             rig.library.reload();
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("Ada"));
             EXPECT_FALSE(rig.editor->isDirty());
             EXPECT_FALSE(rig.editor->isSavePending());
             rig.editor->flush();
         },
         0, QStringLiteral("Ada"), QStringLiteral("<none>")},
        {"the open ayah opened again keeps its edits pending and reloads nothing",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("draf"));
             // There is deliberately no reload and no write through the editor here: opening the
             // same ayah again must neither save the draft nor replace it with the stored text.
             rig.real->saveNote(kA.surah, kA.ayah, QStringLiteral("dari luar"), {}, {}, 1);
             rig.editor->open(kA);
             EXPECT_EQ(rig.editor->text(), QStringLiteral("draf"));
             EXPECT_TRUE(rig.editor->isSavePending());
             EXPECT_EQ(rig.writes(), 0);
         },
         0, QStringLiteral("dari luar"), QStringLiteral("<none>")},
        {"A to B writes A before B is loaded",
         [](EditorRig& rig) {
             rig.real->saveNote(kB.surah, kB.ayah, QStringLiteral("catatan B"), {}, {}, 1);
             rig.library.reload();
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("catatan A"));
             // Connected after A is open, so the handler runs for the move to B and sees the store
             // at the moment B is announced.
             QObject::connect(rig.editor.get(), &NoteEditor::ayahChanged, [&rig] {
                 EXPECT_EQ(rig.stored(kA), QStringLiteral("catatan A")) << "A written before B shows";
             });
             rig.editor->open(kB);
             EXPECT_EQ(rig.editor->text(), QStringLiteral("catatan B"));
             EXPECT_FALSE(rig.editor->isDirty());
             // Runs well past the delay to show that A's timer does not fire a second write while
             // B is open.
             rig.clock->advance(5s);
         },
         1, QStringLiteral("catatan A"), QStringLiteral("catatan B")},
        {"close writes at once and the cancelled timer writes nothing later",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("tutup"));
             rig.editor->close();
             EXPECT_EQ(rig.writes(), 1);
             EXPECT_EQ(rig.editor->ayah(), std::nullopt);
             EXPECT_TRUE(rig.editor->text().isEmpty());
             EXPECT_FALSE(rig.editor->isSavePending());
             rig.clock->advance(5s);
         },
         1, QStringLiteral("tutup"), QStringLiteral("<none>")},
        {"blank and folded-equal tags, absent tags and links schedule nothing",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             EXPECT_TRUE(rig.editor->addTag(QStringLiteral(" Sabar ")));
             // Saves the trimmed tag, the only write of this case, so that the later checks start
             // from a clean editor.
             rig.editor->flush();
             EXPECT_FALSE(rig.editor->addTag(QStringLiteral("   ")));
             EXPECT_FALSE(rig.editor->addTag(QStringLiteral("SABAR")));
             EXPECT_FALSE(rig.editor->addTag(QStringLiteral("Sábar")));
             // Adding compares tags folded, but removal needs the exact spelling: "sabar" does not
             // remove "Sabar", and the editor stays clean.
             rig.editor->removeTag(QStringLiteral("sabar"));
             rig.editor->removeLink({9, 9});
             EXPECT_EQ(rig.editor->tags(), std::vector<QString>{QStringLiteral("Sabar")});
             EXPECT_FALSE(rig.editor->isDirty());
             EXPECT_FALSE(rig.editor->isSavePending());
         },
         1, QString(), QStringLiteral("<none>")},
        {"a refused write goes to the library, which the next flush asks to write it",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             rig.store->failing = {test::FaultyLibraryStore::Operation::saveNote};
             rig.editor->updateText(QStringLiteral("ditolak"));
             QSignalSpy unsaved(rig.editor.get(), &NoteEditor::unsavedChanged);
             // The timer fires and the write is refused. The editor is no longer dirty because the
             // library now holds the note, but it still reports it as unsaved. The flush then
             // succeeds, giving two signals, on and off, and two write calls.
             rig.clock->advance(600ms);
             EXPECT_FALSE(rig.editor->isDirty());
             EXPECT_TRUE(rig.editor->isUnsaved());
             EXPECT_EQ(rig.stored(kA), QStringLiteral("<none>"));
             rig.store->failing.clear();
             rig.editor->flush();
             EXPECT_FALSE(rig.editor->isUnsaved());
             EXPECT_EQ(unsaved.count(), 2);
         },
         2, QStringLiteral("ditolak"), QStringLiteral("<none>")},
        {"a note refused as the panel closes is written by the library once the store takes it",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("tutup panel"));
             rig.store->failing = {test::FaultyLibraryStore::Operation::saveNote};
             rig.editor->close();
             // With the editor gone, only the library can still write the note. Its retry clock is
             // separate from the editor's, so advancing it alone triggers the second attempt.
             rig.editor.reset();
             EXPECT_EQ(rig.library.pendingAyahs(), std::vector<MushafAyahKey>{kA});
             rig.store->failing.clear();
             rig.retry->advance(LibraryWriteQueue<int>::firstRetry);
             EXPECT_TRUE(rig.library.pendingAyahs().empty());
         },
         2, QStringLiteral("tutup panel"), QStringLiteral("<none>")},
        {"an editor released while a save is pending writes nothing",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("hilang"));
             // Destruction does not flush. An owner that wants to keep pending edits has to close
             // or flush the editor first.
             rig.editor.reset();
             rig.clock->advance(5s);
         },
         0, QStringLiteral("<none>"), QStringLiteral("<none>")},
        {"a write refused for A is kept for A: B's note is not rewritten and A is written first",
         [](EditorRig& rig) {
             rig.real->saveNote(kB.surah, kB.ayah, QStringLiteral("catatan B"), {}, {}, 1);
             rig.library.reload();
             // Taken before any edit, to compare with B's time after the flush.
             const std::optional<double> bSaved = rig.updatedAt(kB);
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("catatan A"));
             EXPECT_TRUE(rig.editor->addTag(QStringLiteral("sabar")));
             rig.store->failing = {test::FaultyLibraryStore::Operation::saveNote};
             // Leaving A attempts its write, which is refused and queued under A's key, so B loads
             // with a clean state of its own.
             rig.editor->open(kB);
             EXPECT_EQ(rig.library.pendingAyahs(), std::vector<MushafAyahKey>{kA});
             EXPECT_FALSE(rig.editor->isDirty()) << "B is loaded unchanged";
             EXPECT_FALSE(rig.editor->isUnsaved()) << "B itself is saved";
             rig.store->failing.clear();
             // B is open and clean, yet the flush still writes the queued A. That makes two calls:
             // the refusal and this one; a rewrite of B would make three.
             rig.editor->flush();
             EXPECT_EQ(rig.updatedAt(kB), bSaved) << "B is not rewritten with a new time";
             EXPECT_EQ(rig.real->note(kA.surah, kA.ayah)->tags, std::vector<QString>{QStringLiteral("sabar")});
             EXPECT_TRUE(rig.library.pendingAyahs().empty());
         },
         2, QStringLiteral("catatan A"), QStringLiteral("catatan B")},
        {"refused edits of A are shown again when A is reopened, and written before B's own",
         [](EditorRig& rig) {
             rig.editor->open(kA);
             rig.editor->updateText(QStringLiteral("draf A"));
             rig.store->failing = {test::FaultyLibraryStore::Operation::saveNote};
             rig.editor->close();
             rig.editor->open(kB);
             rig.editor->updateText(QStringLiteral("draf B"));
             // B's own save is refused too, so the queue holds both notes in the order they were
             // refused.
             rig.clock->advance(600ms);
             EXPECT_EQ(rig.library.pendingAyahs(), (std::vector<MushafAyahKey>{kA, kB}));
             // The text must come from the library's queue, since the store has no note for A yet.
             rig.editor->open(kA);
             EXPECT_EQ(rig.editor->text(), QStringLiteral("draf A"));
             EXPECT_TRUE(rig.editor->isUnsaved());
             rig.store->failing.clear();
             rig.editor->flush();
             EXPECT_TRUE(rig.library.pendingAyahs().empty());
             EXPECT_FALSE(rig.editor->isUnsaved());
             // The lower id shows that A's row was inserted before B's. The six calls expected for
             // this case include the refused attempts.
             EXPECT_LT(rig.real->note(kA.surah, kA.ayah)->id, rig.real->note(kB.surah, kB.ayah)->id)
                 << "A first";
         },
         6, QStringLiteral("draf A"), QStringLiteral("draf B")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh rig for each case gives it an empty database, zero call counts and clocks that
        // have not moved.
        EditorRig rig;
        test.run(rig);
        EXPECT_EQ(rig.writes(), test.writes);
        EXPECT_EQ(rig.stored(kA), test.storedA);
        EXPECT_EQ(rig.stored(kB), test.storedB);
    }
}

TEST(NoteEditorTest, OpensAyahsAndAnnouncesOnlyRealChanges) {
    EditorRig rig;
    rig.real->saveNote(kA.surah, kA.ayah, QStringLiteral("Ayat Kursi"), {QStringLiteral("tauhid")}, {{1, 1}}, 1);
    rig.library.reload();
    // The spies attach after the setup, so they count only what opening ayahs emits.
    QSignalSpy ayah(rig.editor.get(), &NoteEditor::ayahChanged);
    QSignalSpy text(rig.editor.get(), &NoteEditor::textChanged);
    QSignalSpy tags(rig.editor.get(), &NoteEditor::tagsChanged);
    QSignalSpy links(rig.editor.get(), &NoteEditor::linksChanged);

    rig.editor->open(kA);
    EXPECT_EQ(rig.editor->ayah(), kA);
    EXPECT_EQ(rig.editor->text(), QStringLiteral("Ayat Kursi"));
    EXPECT_EQ(rig.editor->tags(), std::vector<QString>{QStringLiteral("tauhid")});
    EXPECT_EQ(rig.editor->links(), (std::vector<AyahNoteLink>{{1, 1}}));
    // The casts prevent a narrowing error inside the braces where count() returns a type wider
    // than int.
    EXPECT_EQ((std::vector<int>{static_cast<int>(ayah.count()), static_cast<int>(text.count()),
                                static_cast<int>(tags.count()), static_cast<int>(links.count())}),
              (std::vector<int>{1, 1, 1, 1}));

    // An ayah without a note is empty; a second empty ayah changes only the key.
    rig.editor->open(kB);
    rig.editor->open({3, 2});
    // Three opens give three ayah signals. The text changes when A loads and when 3:1 empties it,
    // but not from 3:1 to 3:2, hence two.
    EXPECT_EQ(ayah.count(), 3);
    EXPECT_EQ(text.count(), 2);
    EXPECT_TRUE(rig.editor->text().isEmpty());

    // An edit made with no ayah open stays unwritten.
    rig.editor->close();
    rig.editor->updateText(QStringLiteral("tanpa ayat"));
    rig.editor->flush();
    EXPECT_EQ(rig.writes(), 0);
}

TEST(NoteEditorTest, AddsOnlyLinksToOtherAyahsTheStoreKnows) {
    test::FaultyMushafStore store(test::pagedTableOfContentsDataset());
    const TableOfContents contents = TableOfContents::load(store);
    EditorRig rig;

    EXPECT_EQ(rig.editor->addLink(QStringLiteral("2:286"), contents, store), NoteLinkResult(NoteLinkInvalid{}))
        << "no ayah open";

    rig.editor->open({2, 286});
    EXPECT_EQ(rig.editor->addLink(QStringLiteral("3:200"), contents, store),
              NoteLinkResult(NoteLinkAdded{{3, 200}}));
    EXPECT_TRUE(rig.editor->isSavePending());
    // Clears the pending save of the accepted link, so the loop can show that rejected input
    // schedules none.
    rig.editor->flush();

    struct Case {
        QString text;
        NoteLinkResult result;
    };
    // The results depend on the open ayah 2:286 and its one link 3:200. A surah name or a bare
    // surah number still needs an ayah, while 2:9999 is invalid because the surah has no such
    // ayah. Spaces around a reference are ignored, so " 2:286 " is recognised as the open ayah
    // itself.
    const Case cases[] = {
        {QString(), NoteLinkInvalid{}},
        {QStringLiteral("   "), NoteLinkInvalid{}},
        {QStringLiteral("bukan rujukan"), NoteLinkInvalid{}},
        {QStringLiteral("2:9999"), NoteLinkInvalid{}},
        {QStringLiteral("Al-Fatihah"), NoteLinkNeedsAyah{}},
        {QStringLiteral("36"), NoteLinkNeedsAyah{}},
        {QStringLiteral(" 2:286 "), NoteLinkSameAyah{}},
        {QStringLiteral("3:200"), NoteLinkDuplicate{}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        EXPECT_EQ(rig.editor->addLink(test.text, contents, store), test.result);
        EXPECT_EQ(rig.editor->links(), (std::vector<AyahNoteLink>{{3, 200}}));
        EXPECT_FALSE(rig.editor->isSavePending());
    }
    // Only the added result carries a link; the duplicate result yields none.
    EXPECT_EQ(addedLink(NoteLinkAdded{{1, 7}}), (AyahNoteLink{1, 7}));
    EXPECT_EQ(addedLink(NoteLinkDuplicate{}), std::nullopt);

    // An ayah whose page the store cannot read is no link.
    store.failing = {test::FaultyMushafStore::Operation::pageNumber};
    EXPECT_EQ(rig.editor->addLink(QStringLiteral("1:7"), contents, store), NoteLinkResult(NoteLinkInvalid{}));

    rig.editor->removeLink({3, 200});
    EXPECT_TRUE(rig.editor->links().empty());
    // The link was all the note held. With no text, tags or links left, saving removes the row
    // instead of storing an empty note.
    rig.editor->flush();
    EXPECT_TRUE(rig.real->note(2, 286) == std::nullopt) << "an emptied note is deleted";
}
