/*
 * Drives a whole study panel through the rig and checks its state, how often it reads, and what
 * reaches the window and the note store. Changed inputs go in through the rig and act on the tab,
 * the editor and the open fields at once, while tafsir content follows only after the event loop
 * has turned. Topic lists take one step more, since their jobs wait until the test runs them. Read
 * counts on the tafsir store tell a real reload from content that was kept.
 */
#include "StudyPanelRig.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloIconButton.h"
#include "study/NotesTabView.h"
#include "study/RelatedTabView.h"
#include "study/TafsirTabView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyTafsirStore;
using test::StudyPanelRig;
using Tab = TadabburPanel::Tab;

namespace {

int reads(StudyPanelRig& rig, FaultyTafsirStore::Operation operation) {
    return rig.tafsir->calls[operation];
}

// Asks the library store directly, past the editor, so a result means that the text has really
// been written.
std::optional<AyahNote> storedNote(StudyPanelRig& rig, qint64 surah, qint64 ayah) {
    return rig.library->note(surah, ayah);
}

} // namespace

TEST(TadabburPanelTest, AFreshPanelLoadsOnceAndReopeningOnTheSameAyahOnlyReturnsToTafsir) {
    StudyPanelRig rig;
    // The panel is made but not shown, which lets the test look at the state before any load. The
    // editor is already on 2:3 at this point, while the contents are still empty.
    TadabburPanel& panel = rig.make();
    EXPECT_EQ(panel.state().tab, Tab::tafsir);
    EXPECT_FALSE(panel.state().tafsirContent) << "nothing before the first load";
    EXPECT_FALSE(panel.tafsirTab()->showsContent());
    EXPECT_EQ(panel.editor().ayah(), MushafAyahKey(2, 3)) << "the editor opens on appearance";
    panel.show();
    StudyPanelRig::settle();
    ASSERT_TRUE(panel.state().tafsirContent);
    EXPECT_TRUE(panel.state().similarContent && panel.state().themeContent && panel.state().translationCard);
    EXPECT_TRUE(panel.tafsirTab()->showsContent());
    EXPECT_EQ(rig.openerCalls, 1);
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::catalog), 1);

    // Opened again on the same ayah from the notes tab: back to tafsir, nothing read again.
    panel.selectTab(Tab::notes);
    EXPECT_TRUE(panel.notesTab()->isVisibleTo(&panel));
    // Only openCount moves, and the ayah, tafsir and translation stay as they were. The tab
    // returns to tafsir, but every read count below stays at 1.
    rig.change([](TadabburPanel::Inputs& inputs) { ++inputs.openCount; });
    StudyPanelRig::settle();
    EXPECT_EQ(panel.state().tab, Tab::tafsir);
    EXPECT_TRUE(panel.tafsirTab()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.notesTab()->isVisibleTo(&panel));
    EXPECT_TRUE(TarviloAccessibility::isSelected(*panel.tabButtons()[0]));
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::catalog), 1);
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::similarAyahs), 1);
    EXPECT_EQ(rig.openerCalls, 1);
}

TEST(TadabburPanelTest, AnotherTafsirOrTranslationReloadsAllFourContents) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    ASSERT_TRUE(panel.state().translationCard->translation);
    // Choosing goes to the window only; the new identifier comes back as an input.
    panel.chooseTafsir(u"tahlili"_qs);
    EXPECT_EQ(rig.chosenTafsirs, std::vector<QString>{u"tahlili"_qs});
    EXPECT_EQ(panel.state().tafsirContent->selected->id, u"ringkas"_qs);

    // Removing the translation changes no input, so the card keeps the old one until the new
    // tafsir identifier causes a load. An empty selection afterwards proves that the card was
    // rebuilt along with the tafsir.
    rig.translations->uninstall(IndonesianTranslation::kemenag);
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.tafsirId = u"tahlili"_qs; });
    EXPECT_EQ(panel.state().tafsirContent->selected->id, u"ringkas"_qs) << "the load runs from the event loop";
    StudyPanelRig::settle();
    EXPECT_EQ(panel.state().tafsirContent->selected->id, u"tahlili"_qs);
    // The "tahlili" sample has a passage for 2:1 only, so 2:3 finds none.
    EXPECT_TRUE(panel.state().tafsirContent->body.isNoPassage());
    EXPECT_FALSE(panel.state().translationCard->selected) << "the card was made again";
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::similarAyahs), 2);
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::themesContaining), 2);
    EXPECT_EQ(rig.openerCalls, 1) << "the store opened at the first load serves every later one";

    // Two keys within one turn of the event loop load once, for the last.
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.tafsirId = u"ringkas"_qs; });
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.translation = IndonesianTranslation::sabiq; });
    StudyPanelRig::settle();
    // One read for the first load, one for "tahlili" and one for the last two changes together
    // make 3. A load for each change would give 4.
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::catalog), 3);
    EXPECT_EQ(panel.loadedKey(), panel.loadKey());
}

TEST(TadabburPanelTest, ANoteLinkKeepsTheTabWritesTheOldNoteAndResetsTheInputs) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.selectTab(Tab::notes);
    panel.notesTab()->noteEditor()->setPlainText(u"Tentang iman"_qs);
    panel.notesTab()->openLinkField();
    QTest::keyClicks(panel.notesTab()->linkField(), u"2:3"_qs);
    panel.notesTab()->commitLink();
    ASSERT_TRUE(panel.state().linkError);
    // These are set by hand so that the ayah change has something to reset, and one flag,
    // showsWideReader, that it must leave as it is.
    panel.update([](TadabburPanelState& state) {
        state.topicsExpanded = true;
        state.showsWideReader = true;
        state.openTopic = TopicItem{1, u"Topik 1"_qs, std::nullopt, 3, true};
    });
    EXPECT_FALSE(storedNote(rig, 2, 3)) << "nothing written before the delay";

    // The window moves the panel to the linked ayah.
    rig.change([](TadabburPanel::Inputs& inputs) {
        inputs.ayah = {2, 5};
        inputs.reference = u"QS. Al-Baqarah: 5"_qs;
    });
    // The old note is checked before settle: changing the ayah writes it at once, without the save
    // clock moving. Only the content of 2:5 has to wait for the event loop.
    ASSERT_TRUE(storedNote(rig, 2, 3));
    EXPECT_EQ(storedNote(rig, 2, 3)->text, u"Tentang iman"_qs);
    EXPECT_EQ(panel.editor().ayah(), MushafAyahKey(2, 5));
    EXPECT_EQ(panel.notesTab()->noteEditor()->toPlainText(), QString());
    const TadabburPanelState& state = panel.state();
    EXPECT_EQ(state.tab, Tab::notes);
    EXPECT_FALSE(state.isAddingLink || state.isAddingTag || state.linkError || state.openTopic || state.topicList ||
                 state.topicsExpanded);
    EXPECT_TRUE(state.linkDraft.isEmpty());
    EXPECT_TRUE(state.showsWideReader) << "an ayah change leaves the wide sheet alone";
    EXPECT_EQ(panel.notesTab()->linkField(), nullptr);
    EXPECT_EQ(panel.referenceLabel()->text(), u"QS. Al-Baqarah: 5"_qs);
    StudyPanelRig::settle();
    EXPECT_EQ(panel.loadedKey()->ayah, MushafAyahKey(2, 5));
}

TEST(TadabburPanelTest, EscapeClosesAnOpenTopicFirstThenAsksTheWindow) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.selectTab(Tab::related);
    ASSERT_FALSE(panel.relatedTab()->topicChips().empty());
    panel.relatedTab()->topicChips().front()->click();
    ASSERT_TRUE(panel.state().openTopic);
    // The click only opens the topic. Its list is built by a job, so without this call topicList
    // would stay empty.
    rig.runJobs();
    ASSERT_TRUE(panel.state().topicList);

    // The first Escape is used up by the open topic and does not reach the window, so the count
    // stays 0. With nothing left to close, the second one is passed on.
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.state().openTopic);
    EXPECT_FALSE(panel.state().topicList);
    EXPECT_EQ(rig.escapes, 0);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(rig.escapes, 1);

    panel.closeButton()->click();
    EXPECT_EQ(rig.closes, 1);
}

TEST(TadabburPanelTest, ALateTopicListIsDroppedAndALoadedOneIsKept) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.selectTab(Tab::related);
    // Both items are made by hand to match the rig's topics: topic 1 has three ayahs, topic 2 has
    // one.
    const TopicItem first{1, u"Topik 1"_qs, u"التقوى"_qs, 3, true};
    const TopicItem second{2, u"Topik 2"_qs, std::nullopt, 1, true};

    // Opened and closed before its list arrives.
    panel.update([&](TadabburPanelState& state) { state.openTopic = first; });
    ASSERT_EQ(rig.jobs.size(), 1u);
    // Escape closes the topic while its job is still waiting. The job then runs, but its list
    // finds no open topic and must not appear.
    panel.escape();
    rig.runJobs();
    EXPECT_FALSE(panel.state().topicList);

    // Replaced by another topic: only the second list is taken.
    panel.update([&](TadabburPanelState& state) { state.openTopic = first; });
    panel.update([&](TadabburPanelState& state) { state.openTopic = second; });
    ASSERT_EQ(rig.jobs.size(), 2u);
    // The jobs are run in reverse by hand, which runJobs cannot do. The list of topic 1 thus comes
    // last, and a panel that took whatever arrived last would show the wrong topic.
    rig.jobs.back()();
    rig.jobs.front()();
    rig.jobs.clear();
    StudyPanelRig::settle();
    ASSERT_TRUE(panel.state().topicList);
    EXPECT_EQ(panel.state().topicList->topic.id, 2);

    // The same topic set again is not read again.
    const int topicReads = reads(rig, FaultyTafsirStore::Operation::topicAyahs);
    panel.update([&](TadabburPanelState& state) { state.openTopic = second; });
    // Neither setting the same topic nor asking for its list directly queues a job, because the
    // list of topic 2 is already held.
    panel.loadTopicList();
    EXPECT_TRUE(rig.jobs.empty());
    EXPECT_EQ(reads(rig, FaultyTafsirStore::Operation::topicAyahs), topicReads);
    EXPECT_TRUE(panel.state().topicList);

    // A list that cannot be built leaves the detail waiting.
    rig.tafsir->failing = {FaultyTafsirStore::Operation::topicAyahs};
    panel.update([&](TadabburPanelState& state) { state.openTopic = first; });
    rig.runJobs();
    EXPECT_FALSE(panel.state().topicList);
    EXPECT_NE(panel.relatedTab()->progress(), nullptr);
}

TEST(TadabburPanelTest, TheTafsirStoreIsOpenedOncePerOpeningEvenWhenMissing) {
    StudyPanelRig rig;
    // The opener is called during the first load, so the store has to be taken away before the
    // panel opens.
    rig.openedStore = nullptr;
    TadabburPanel& panel = rig.open();
    EXPECT_TRUE(panel.state().tafsirContent->body.isNotInstalled());
    EXPECT_TRUE(panel.state().similarContent->body.isNotInstalled());
    // The outer optional tells "not asked yet" from "asked, and there was none". Here it holds a
    // value, and that value is null, which is why the opener is not called again.
    ASSERT_TRUE(panel.state().openedTafsirStore);
    EXPECT_EQ(*panel.state().openedTafsirStore, nullptr);

    // The data arrives while the panel is open: this panel keeps going without it.
    rig.openedStore = rig.tafsir;
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.ayah = {2, 4}; });
    StudyPanelRig::settle();
    EXPECT_EQ(rig.openerCalls, 1);
    EXPECT_TRUE(panel.state().tafsirContent->body.isNotInstalled());

    // The next opening asks again.
    rig.open();
    EXPECT_EQ(rig.openerCalls, 2);
    EXPECT_TRUE(rig.panel->state().tafsirContent->body.passage());
}

TEST(TadabburPanelTest, DeactivationAndClosingWritePendingEditsAtOnce) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.selectTab(Tab::notes);
    QTest::keyClicks(panel.notesTab()->noteEditor(), u"Renungan"_qs);
    EXPECT_TRUE(panel.editor().isSavePending());
    EXPECT_FALSE(storedNote(rig, 2, 3));

    QEvent deactivate(QEvent::WindowDeactivate);
    // The event is sent directly and handled before the call returns. The note is stored without
    // the clock moving or the event loop turning.
    QCoreApplication::sendEvent(panel.window(), &deactivate);
    ASSERT_TRUE(storedNote(rig, 2, 3));
    EXPECT_EQ(storedNote(rig, 2, 3)->text, u"Renungan"_qs);

    QTest::keyClicks(panel.notesTab()->noteEditor(), u" kedua"_qs);
    // Destroying the panel is the second way to force the write. From here the panel reference
    // dangles, and only the store is read.
    rig.panel.reset();
    EXPECT_EQ(storedNote(rig, 2, 3)->text, u"Renungan kedua"_qs);
}

TEST(TadabburPanelTest, TheNotesTabTakesTheKeyboardFocus) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.activateWindow();
    // A widget has focus only while its window is active, so every focus check below depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.tabButtons()[2]->click();
    EXPECT_TRUE(panel.notesTab()->noteEditor()->hasFocus());
    panel.notesTab()->openTagField();
    EXPECT_TRUE(panel.notesTab()->tagField()->hasFocus());
    // Escape in the tag field closes that field alone and hands the focus back to the note text.
    QTest::keyClick(panel.notesTab()->tagField(), Qt::Key_Escape);
    EXPECT_FALSE(panel.state().isAddingTag);
    EXPECT_TRUE(panel.notesTab()->noteEditor()->hasFocus());
    EXPECT_EQ(rig.escapes, 0) << "the field takes its Escape";
}
