/*
 * Drives the notes tab of the study panel, opened on ayah 2:3, and follows a note from the widgets
 * to the library. Text, tags and links go first into the panel's note editor, which writes them to
 * the library after a delay; a write the library refuses is tried again later. Both waits run on
 * clocks of the rig that the tests advance by hand, so no test sleeps. A note stored directly in
 * the library must be followed by a reload before the panel opens, or the panel would not know it.
 */
#include "../SettledGrab.h"
#include "StudyPanelRig.h"
#include "design/TarviloTheme.h"
#include "design/components/ChipFlowLayout.h"
#include "platform/Localization.h"
#include "reader/navigation/ReadingDestinationResolver.h"
#include "study/NotesTabView.h"
#include "support/LibraryLock.h"
#include "support/RenderOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::StudyPanelRig;

namespace {

// The tab belongs to the panel, so the reference is valid only as long as that panel. Call this
// again after the panel has been closed and reopened.
NotesTabView& notesOf(StudyPanelRig& rig) {
    rig.panel->selectTab(TadabburPanel::Tab::notes);
    return *rig.panel->notesTab();
}

/// Puts `text` into `field` as typing does (any script).
void type(QLineEdit& field, const QString& text) {
    // QLineEdit::setText emits textChanged but not textEdited, so the signal of a user's edit is
    // sent by hand.
    field.setText(text);
    Q_EMIT field.textEdited(text);
}

/// Types `text` into the tag field and presses Return.
void addTag(NotesTabView& tab, const QString& text) {
    // The tag field exists only while it is open; the chip must be clicked before tagField() is
    // used.
    tab.addTagChip()->click();
    type(*tab.tagField(), text);
    QTest::keyClick(tab.tagField(), Qt::Key_Return);
}

void typeLink(NotesTabView& tab, const QString& text) {
    // A refused link leaves the field open, so the chip is clicked only when there is no field.
    // The new text then replaces the old draft.
    if (!tab.linkField()) {
        tab.addLinkChip()->click();
    }
    type(*tab.linkField(), text);
    QTest::keyClick(tab.linkField(), Qt::Key_Return);
}

// Returns the text of each chip in order. A chip may be a button itself, a box around an open
// field (marked with "field:"), or a box with a label or buttons. In the last case the label wins,
// and without one the first button gives the text, so such a chip needs at least one button.
std::vector<QString> chipTexts(const NotesTabView& tab) {
    std::vector<QString> texts;
    for (QWidget* chip : tab.chipWidgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(chip)) {
            texts.push_back(button->text());
        } else if (auto* field = chip->findChild<QLineEdit*>()) {
            texts.push_back(u"field:"_qs + field->text());
        } else {
            const QList<QAbstractButton*> buttons = chip->findChildren<QAbstractButton*>();
            const QLabel* label = chip->findChild<QLabel*>();
            texts.push_back(label ? label->text() : buttons.front()->text());
        }
    }
    return texts;
}

} // namespace

TEST(NotesTabTest, ThePlaceholderAndTheTagRules) {
    StudyPanelRig rig;
    rig.open();
    NotesTabView& tab = notesOf(rig);
    EXPECT_TRUE(tab.placeholder()->isVisibleTo(&tab));
    QTest::keyClicks(tab.noteEditor(), u" "_qs);
    EXPECT_FALSE(tab.placeholder()->isVisibleTo(&tab)) << "a space is text";
    EXPECT_EQ(rig.panel->editor().text(), u" "_qs);

    // The spaces around a tag are removed, so "  sabar  " is kept as "sabar".
    addTag(tab, u"  sabar  "_qs);
    EXPECT_EQ(rig.panel->editor().tags(), std::vector<QString>{u"sabar"_qs});
    EXPECT_EQ(tab.tagField(), nullptr);
    // Another case or diacritics repeat the tag: the field closes, nothing is added.
    addTag(tab, u"SÁBAR"_qs);
    addTag(tab, QString());
    EXPECT_EQ(rig.panel->editor().tags(), std::vector<QString>{u"sabar"_qs});
    EXPECT_EQ(tab.tagField(), nullptr);
    EXPECT_EQ(chipTexts(tab), (std::vector<QString>{u"sabar"_qs, qtTrId("tadabbur.tag.add"),
                                                     qtTrId("tadabbur.link.add")}));

    // Kept as typed, of any length and script.
    const QString long_ = QString(300, u'ن');
    addTag(tab, long_);
    EXPECT_EQ(rig.panel->editor().tags().back(), long_);
    // There is no link here, so the last remove button belongs to the tag added last.
    tab.removeButtons().back()->click();
    EXPECT_EQ(rig.panel->editor().tags(), std::vector<QString>{u"sabar"_qs});
}

TEST(NotesTabTest, EachLinkResultShowsItsMessageAndKeepsTheDraft) {
    StudyPanelRig rig;
    rig.open();
    NotesTabView& tab = notesOf(rig);
    struct Case {
        QString typed;
        std::optional<const char*> error;
    };
    // The cases share one tab and their order matters. The panel is open on 2:3, so that reference
    // is the same ayah; "Al-Baqarah" names a surah without an ayah; the first 2:5 is accepted, and
    // only because of it is the second one a duplicate.
    const Case cases[] = {
        {u"2:3"_qs, "tadabbur.link.error.same"},
        {u"Al-Baqarah"_qs, "tadabbur.link.error.needsAyah"},
        {u"bukan rujukan"_qs, "tadabbur.link.error.invalid"},
        {u"2:5"_qs, std::nullopt},
        {u"2:5"_qs, "tadabbur.link.error.duplicate"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed.toStdString());
        typeLink(tab, test.typed);
        if (test.error) {
            EXPECT_EQ(tab.linkErrorLabel()->text(), qtTrId(*test.error));
            EXPECT_TRUE(tab.linkErrorLabel()->isVisibleTo(&tab));
            ASSERT_NE(tab.linkField(), nullptr) << "the field stays open";
            EXPECT_EQ(tab.linkField()->text(), test.typed);
        } else {
            EXPECT_FALSE(tab.linkErrorLabel()->isVisibleTo(&tab));
            EXPECT_EQ(tab.linkField(), nullptr);
            EXPECT_TRUE(rig.panel->state().linkDraft.isEmpty());
        }
    }
    EXPECT_EQ(rig.panel->editor().links(), (std::vector<AyahNoteLink>{AyahNoteLink{2, 5}}));

    // The tag field closes the link field but leaves its message; the link field comes back with its draft.
    tab.addTagChip()->click();
    EXPECT_EQ(tab.linkField(), nullptr);
    EXPECT_TRUE(tab.linkErrorLabel()->isVisibleTo(&tab));
    // The draft outlives the field: the refused "2:5" was typed into a field that has since been
    // closed, and the new one starts with it.
    tab.addLinkChip()->click();
    EXPECT_EQ(tab.tagField(), nullptr);
    EXPECT_EQ(tab.linkField()->text(), u"2:5"_qs);
    // Escape closes it, clears the draft and the message.
    QTest::keyClick(tab.linkField(), Qt::Key_Escape);
    EXPECT_EQ(tab.linkField(), nullptr);
    EXPECT_FALSE(tab.linkErrorLabel()->isVisibleTo(&tab));
    EXPECT_TRUE(rig.panel->state().linkDraft.isEmpty());
    // The field uses up the Escape key itself, so the rig has not counted one.
    EXPECT_EQ(rig.escapes, 0);

    // The link chip opens its ayah and its remove button drops it.
    ASSERT_EQ(tab.linkButtons().size(), 1u);
    // The table of contents supplies the surah's name. A surah it does not know is shown by
    // number, as a later test checks.
    EXPECT_EQ(tab.linkButtons().front()->text(), u"QS. Al-Baqarah: 5"_qs);
    tab.linkButtons().front()->click();
    EXPECT_EQ(rig.openedLinks, std::vector<MushafAyahKey>{MushafAyahKey(2, 5)});
    tab.removeButtons().back()->click();
    EXPECT_TRUE(rig.panel->editor().links().empty());
}

TEST(NotesTabTest, TheNoteReachesTheLibraryAfterTheDelay) {
    StudyPanelRig rig;
    rig.open();
    NotesTabView& tab = notesOf(rig);
    QTest::keyClicks(tab.noteEditor(), u"Ayat tentang iman"_qs);
    addTag(tab, u"iman"_qs);
    typeLink(tab, u"2:4"_qs);
    // The clock stands still between the edits, so the text, tag and link all wait for the same
    // moment. At 599 ms nothing is stored; one millisecond later a single note holds all three.
    rig.clock->advance(std::chrono::milliseconds(599));
    EXPECT_FALSE(rig.library->note(2, 3)) << "nothing is written before 0.6 s";
    rig.clock->advance(std::chrono::milliseconds(1));
    const std::optional<AyahNote> note = rig.library->note(2, 3);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, u"Ayat tentang iman"_qs);
    EXPECT_EQ(note->tags, std::vector<QString>{u"iman"_qs});
    EXPECT_EQ(note->links, (std::vector<AyahNoteLink>{AyahNoteLink{2, 4}}));
}

TEST(NotesTabTest, StoredLinksToUnknownSurahsShowTheirNumbersAndChipsWrap) {
    StudyPanelRig rig;
    std::vector<QString> tags;
    for (int i = 1; i <= 8; ++i) {
        tags.push_back(u"tag nomor %1"_qs.arg(i));
    }
    // The note is written straight to the library, with a link to 9:9. The rig's table of contents
    // has no surah 9, so the link chip has only the numbers to show.
    rig.library->saveNote(2, 3, u"Catatan"_qs, tags, {{9, 9}}, 1);
    rig.notes->reload();
    rig.open();
    NotesTabView& tab = notesOf(rig);
    EXPECT_EQ(tab.noteEditor()->toPlainText(), u"Catatan"_qs);
    ASSERT_EQ(tab.linkButtons().size(), 1u);
    EXPECT_EQ(tab.linkButtons().front()->text(), u"9:9"_qs);
    tab.linkButtons().front()->click();
    EXPECT_EQ(rig.openedLinks, std::vector<MushafAyahKey>{MushafAyahKey(9, 9)}) << "the window decides";

    // Eight tags, the link and the two add chips wrap over rows 8 points apart, the add chips last.
    const std::vector<QWidget*> chips = tab.chipWidgets();
    // 8 tags + 1 link + 2 add chips = 11.
    ASSERT_EQ(chips.size(), 11u);
    EXPECT_EQ(chips[9], tab.addTagChip());
    EXPECT_EQ(chips[10], tab.addLinkChip());
    std::vector<QSizeF> sizes;
    for (QWidget* chip : chips) {
        sizes.push_back(chip->sizeHint());
    }
    // The expected places are computed from the chips' own size hints and the width of their area,
    // so the test holds for any font and needs no fixed coordinates.
    const ChipFlowLayout::Arrangement arrangement =
        ChipFlowLayout::arrange(tab.chipArea()->width(), sizes, NotesTabView::chipSpacing);
    EXPECT_GT(arrangement.origins.back().y(), 0) << "more than one row";
    for (std::size_t index = 0; index < chips.size(); ++index) {
        EXPECT_EQ(QPointF(chips[index]->pos()), arrangement.origins[index]) << index;
    }
}

TEST(NotesTabTest, WithoutTableOfContentsALinkCommitDoesNothing) {
    StudyPanelRig rig;
    // The panel is made but not yet shown, so that the table of contents can be taken away first.
    rig.make();
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.contents.reset(); });
    rig.panel->show();
    StudyPanelRig::settle();
    NotesTabView& tab = notesOf(rig);
    typeLink(tab, u"2:5"_qs);
    // Without a table of contents the text can be judged neither right nor wrong, so the draft
    // stays in the open field and no error appears.
    ASSERT_NE(tab.linkField(), nullptr);
    EXPECT_EQ(tab.linkField()->text(), u"2:5"_qs);
    EXPECT_FALSE(tab.linkErrorLabel()->isVisibleTo(&tab));
    EXPECT_TRUE(rig.panel->editor().links().empty());
}

TEST(NotesTabTest, ANoteTheLibraryCannotWriteYetSaysSoAndIsWrittenEvenAfterThePanelCloses) {
    StudyPanelRig rig;
    rig.open();
    NotesTabView& tab = notesOf(rig);
    EXPECT_FALSE(tab.unsavedLabel()->isVisibleTo(&tab));
    {
        // Another program holds the library, as the sqlite3 shell's BEGIN EXCLUSIVE does.
        test::LibraryLock lock(rig.folder.filePath(u"library.sqlite"_qs), test::LibraryLock::Kind::exclusive);
        QTest::keyClicks(tab.noteEditor(), u"Ditulis saat terkunci"_qs);
        // The delay has passed, so the write is attempted and refused because of the lock. The
        // text stays in the box and the line about the unsaved note appears.
        rig.clock->advance(NoteEditor::defaultDebounce);
        EXPECT_TRUE(tab.unsavedLabel()->isVisibleTo(&tab));
        EXPECT_EQ(tab.unsavedLabel()->text(), qtTrId("tadabbur.notes.unsaved"));
        EXPECT_EQ(tab.noteEditor()->toPlainText(), u"Ditulis saat terkunci"_qs);
        // The retry clock is separate from the delay clock. The first retry comes while the lock
        // is still held and must fail as well.
        rig.retry->advance(LibraryWriteQueue<int>::firstRetry);
        EXPECT_TRUE(tab.unsavedLabel()->isVisibleTo(&tab)) << "still locked";
        // The delay clock does not move after this typing, so " lagi" has not been sent by the
        // delay when the panel goes. Closing must pass on the latest text. From then on the tab
        // reference is no longer valid.
        QTest::keyClicks(tab.noteEditor(), u" lagi"_qs);
        // The panel goes while the note is still refused: the library keeps it.
        rig.panel.reset();
    }
    // The lock is gone, but nothing is written until the retry clock moves.
    EXPECT_FALSE(rig.library->note(2, 3));
    rig.retry->advance(2 * LibraryWriteQueue<int>::firstRetry);
    const std::optional<AyahNote> stored = rig.library->note(2, 3);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->text, u"Ditulis saat terkunci lagi"_qs);

    // Opened again, the panel shows the note as saved.
    rig.open();
    NotesTabView& again = notesOf(rig);
    EXPECT_EQ(again.noteEditor()->toPlainText(), u"Ditulis saat terkunci lagi"_qs);
    EXPECT_FALSE(again.unsavedLabel()->isVisibleTo(&again));
}

TEST(NotesTabTest, TheTextBoxTakesNoMoreThanTheLimitAndALongerStoredNoteStaysWhole) {
    // The lambdas below use this constant without capturing it, which C++ allows only because its
    // value is known at compile time and they only read that value.
    const qsizetype limit = NoteEditor::maxTextLength;
    struct Case {
        const char* name;
        /// Stored before the panel opens.
        QString stored;
        std::function<void(NotesTabView&)> edit;
        qsizetype editorLength;
        std::optional<const char*> message;
    };
    // Each case starts from a stored note, makes one edit, and gives the length that must remain
    // and the message to show, if one is due.
    const Case cases[] = {
        {"a megabyte pasted into an empty note is cut at the limit", QString(),
         [](NotesTabView& tab) {
             QGuiApplication::clipboard()->setText(QString(1'000'000, u'x'));
             tab.noteEditor()->paste();
         },
         limit, "tadabbur.notes.limit"},
        {"typing at the limit adds nothing, not even a new line", QString(limit, u'a'),
         [](NotesTabView& tab) {
             // The cursor is moved to the end so that the keys try to extend the text. A new line
             // counts as a character too and must be refused at the limit.
             tab.noteEditor()->moveCursor(QTextCursor::End);
             QTest::keyClicks(tab.noteEditor(), u"bcd"_qs);
             QTest::keyClick(tab.noteEditor(), Qt::Key_Return);
         },
         limit, "tadabbur.notes.limit"},
        {"at the limit a character may still go", QString(limit, u'a'),
         [](NotesTabView& tab) {
             tab.noteEditor()->moveCursor(QTextCursor::End);
             QTest::keyClick(tab.noteEditor(), Qt::Key_Backspace);
         },
         limit - 1, std::nullopt},
        {"a paste replaces a selection up to the limit", QString(limit - 10, u'a'),
         [](NotesTabView& tab) {
             // The selected text does not count against the limit, because the paste replaces it.
             // All limit - 10 characters go, and of the limit + 5 pasted ones exactly limit
             // remain.
             tab.noteEditor()->selectAll();
             QGuiApplication::clipboard()->setText(QString(limit + 5, u'y'));
             tab.noteEditor()->paste();
         },
         limit, "tadabbur.notes.limit"},
        {"below the limit nothing is said", QString(),
         [](NotesTabView& tab) { QTest::keyClicks(tab.noteEditor(), u"pendek"_qs); }, 6, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StudyPanelRig rig;
        if (!c.stored.isEmpty()) {
            rig.library->saveNote(2, 3, c.stored, {}, {}, 1);
            rig.notes->reload();
        }
        rig.open();
        NotesTabView& tab = notesOf(rig);
        c.edit(tab);
        EXPECT_EQ(tab.noteEditor()->toPlainText().size(), c.editorLength);
        // The box and the note editor behind it must agree; a cut made only in the view would
        // still save the longer text.
        EXPECT_EQ(rig.panel->editor().text().size(), c.editorLength);
        EXPECT_EQ(tab.limitLabel()->isVisibleTo(&tab), c.message.has_value());
        if (c.message) {
            // The number in the message is written as the default locale groups its digits.
            EXPECT_EQ(tab.limitLabel()->text(), qtTrId(*c.message).arg(QLocale().toString(qint64(limit))));
        }
    }

    // A stored note longer than the limit (from another program) shows its beginning, read-only; a tag added
    // to it saves the whole text.
    StudyPanelRig rig;
    // The stored text is 13 characters over the limit. The box shows only the first limit
    // characters, so a save that took its text from the box would lose the ending; adding a tag
    // proves that the whole text is written back.
    const QString whole = QString(limit, u'a') + u"akhir catatan"_qs;
    rig.library->saveNote(2, 3, whole, {}, {}, 1);
    rig.notes->reload();
    rig.open();
    NotesTabView& tab = notesOf(rig);
    EXPECT_TRUE(tab.noteEditor()->isReadOnly());
    EXPECT_EQ(tab.noteEditor()->toPlainText(), whole.left(limit));
    EXPECT_EQ(tab.limitLabel()->text(),
              qtTrId("tadabbur.notes.tooLong").arg(QLocale().toString(qint64(limit))));
    addTag(tab, u"panjang"_qs);
    rig.clock->advance(NoteEditor::defaultDebounce);
    EXPECT_EQ(rig.library->note(2, 3)->text, whole);
    EXPECT_EQ(rig.library->note(2, 3)->tags, std::vector<QString>{u"panjang"_qs});
}

TEST(NotesTabTest, APastedMegabyteInTheLinkFieldIsNoReference) {
    StudyPanelRig rig;
    rig.open();
    NotesTabView& tab = notesOf(rig);
    tab.addLinkChip()->click();
    tab.linkField()->setFocus();
    // 250,000 copies of four characters make a million. The text begins with a valid reference, so
    // the test also shows that what is left after the cut is not read as 2:5.
    QGuiApplication::clipboard()->setText(u"2:5 "_qs.repeated(250'000));
    tab.linkField()->paste();
    EXPECT_LE(tab.linkField()->text().size(), ReadingDestinationResolver::maxReferenceLength);
    QTest::keyClick(tab.linkField(), Qt::Key_Return);
    EXPECT_EQ(tab.linkErrorLabel()->text(), qtTrId("tadabbur.link.error.invalid"));
    EXPECT_TRUE(rig.panel->editor().links().empty());
}

TEST(NotesTabTest, TheTextBoxesFollowAThemeChangedWhileTheTabIsShown) {
    StudyPanelRig rig;
    rig.open();
    NotesTabView& tab = notesOf(rig);
    // The link field exists only while it is open, so it is opened before the themes change. Both
    // boxes must then follow each change without being made again.
    tab.addLinkChip()->click();
    ASSERT_NE(tab.linkField(), nullptr);
    for (const TarviloTheme theme : {TarviloTheme::dark, TarviloTheme::sepia, TarviloTheme::light}) {
        TarviloTheme::set(*rig.panel, theme);
        // The two boxes have different widget types, so the list names their common base.
        for (const QWidget* box : std::initializer_list<const QWidget*>{tab.noteEditor(), tab.linkField()}) {
            EXPECT_EQ(box->palette().color(QPalette::Text), theme.color(TarviloColorToken::text))
                << box->metaObject()->className() << " in " << theme.id.rawValue().toStdString();
        }
    }
}

TEST(NotesTabTest, RendersOfTheNotSavedAndLimitLines) {
    for (const auto& [theme, language, name] : std::vector<std::tuple<TarviloTheme, QString, QString>>{
             {TarviloTheme::light, u"en"_qs, u"light"_qs},
             {TarviloTheme::dark, u"en"_qs, u"dark"_qs},
             {TarviloTheme::light, u"ar"_qs, u"arabic"_qs}}) {
        // The language applies to the whole application, so it is installed before the panel and
        // its texts are made.
        ASSERT_TRUE(Localization::install(*qApp, language));
        const Qt::LayoutDirection direction = language == u"ar"_qs ? Qt::RightToLeft : Qt::LeftToRight;
        StudyPanelRig rig;
        // The stored note fills the limit exactly. It is replaced by a short text first, so the
        // first picture shows only the unsaved line.
        rig.library->saveNote(2, 3, QString(NoteEditor::maxTextLength, u'ن'), {u"sabar"_qs}, {}, 1);
        rig.notes->reload();
        rig.make();
        TarviloTheme::set(*rig.panel, theme);
        rig.panel->setLayoutDirection(direction);
        rig.panel->show();
        StudyPanelRig::settle();
        NotesTabView& tab = notesOf(rig);
        // The lock lasts until the end of the round. It is declared after the rig and so released
        // before the rig is destroyed.
        test::LibraryLock lock(rig.folder.filePath(u"library.sqlite"_qs), test::LibraryLock::Kind::exclusive);
        tab.noteEditor()->selectAll();
        QTest::keyClicks(tab.noteEditor(), u"Sabar dalam menuntut ilmu"_qs);
        rig.clock->advance(NoteEditor::defaultDebounce);
        ASSERT_TRUE(tab.unsavedLabel()->isVisibleTo(&tab));
        test::writeRender(test::grabSettled(*rig.panel), u"notesTab-unsaved-"_qs + name);
        // The phrase has 20 characters, so limit / 10 copies come to about twice the limit, and
        // the paste passes it wherever the cursor stands.
        QGuiApplication::clipboard()->setText(
            u" dan kata berikutnya"_qs.repeated(NoteEditor::maxTextLength / 10));
        tab.noteEditor()->paste();
        ASSERT_TRUE(tab.limitLabel()->isVisibleTo(&tab));
        test::writeRender(test::grabSettled(*rig.panel), u"notesTab-limit-"_qs + name);
    }
    // The last round installed Arabic, which would otherwise stay in force for the tests that run
    // after this one in the same process.
    Localization::install(*qApp, u"id"_qs);
}
