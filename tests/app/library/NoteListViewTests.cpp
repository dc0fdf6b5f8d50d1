/*
 * Drives the note list against a store of real notes and reads back its message, its tag chips and
 * its rows. Tests write through `real`, then call make(), which reloads `notes` and builds and
 * shows the view, so the writing has to come first. Changes made later through `notes` are
 * expected to reach the open view by themselves. Where the whole view is not needed, the static
 * content(), row() and rowHeight() functions or a bare NoteResultsList are tested instead.
 */
#include "LibraryScreenRig.h"
#include "design/components/TarviloAccessibility.h"
#include "library/NoteListView.h"
#include "library/NoteResultsList.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::LibraryScreenRig;

namespace {

// The view's callback captures `this` and appends to `opened`, so the rig must stay where it is
// once make() has run. `list` is declared last and is therefore destroyed first, before `opened`
// and before the base members it was built from.
struct NoteListRig : LibraryScreenRig {
    std::vector<AyahNote> opened;
    std::unique_ptr<NoteListView> list;

    NoteListView& make() {
        // Brings in what the test wrote through `real`; without it the view would start from
        // whatever `notes` held before.
        notes->reload();
        list = std::make_unique<NoteListView>(*notes, mushaf,
                                              [this](const AyahNote& note) { opened.push_back(note); });
        // The fixed size bounds how many rows fit, which the test on rows in view relies on. The
        // view also has to be shown, because isVisible() is false for children of a hidden widget.
        list->resize(640, 480);
        list->show();
        return *list;
    }
    // Reads the accessible name rather than the button text, because the tests compare it with the
    // tag exactly as written, ampersands included.
    std::vector<QString> chipTitles() const {
        std::vector<QString> titles;
        for (QWidget* chip : list->chipButtons()) {
            titles.push_back(chip->accessibleName());
        }
        return titles;
    }
    // Runs parallel to chipTitles(): entry i of both belongs to chip i, and entry 0 is the chip
    // that clears the filter.
    std::vector<bool> chipSelection() const {
        std::vector<bool> selected;
        for (QWidget* chip : list->chipButtons()) {
            selected.push_back(TarviloAccessibility::isSelected(*chip));
        }
        return selected;
    }
    // Keeps the list's order but drops the surah, so notes in one test need different ayah numbers
    // to be told apart.
    std::vector<qint64> resultAyahs() const {
        std::vector<qint64> ayahs;
        for (const AyahNote& note : list->resultList()->results()) {
            ayahs.push_back(note.ayah);
        }
        return ayahs;
    }
};

} // namespace

TEST(NoteListViewTest, EmptyAndNoResultMessages) {
    NoteListRig empty;
    empty.make();
    // Even with a query typed, a library without notes reports that it is empty, not that nothing
    // matched.
    QTest::keyClicks(empty.list->searchField(), QStringLiteral("apa saja"));
    EXPECT_EQ(empty.list->tagFilter(), nullptr);
    EXPECT_TRUE(empty.list->message()->isVisible());
    EXPECT_EQ(empty.list->message()->text(), qtTrId("notes.empty"));

    NoteListRig rig;
    rig.real->saveNote(2, 286, QStringLiteral("Doa penutup"), {QStringLiteral("doa")}, {}, 1);
    rig.real->saveNote(1, 7, QStringLiteral("Jalan yang lurus"), {}, {}, 2);
    rig.make();
    EXPECT_FALSE(rig.list->message()->isVisible());
    // The list does not follow the order of writing: 2:286 is saved first, yet 1:7 comes first.
    EXPECT_EQ(rig.resultAyahs(), (std::vector<qint64>{7, 286}));
    QTest::keyClicks(rig.list->searchField(), QStringLiteral("zzz"));
    EXPECT_EQ(rig.list->message()->text(), qtTrId("notes.noResults"));
    EXPECT_TRUE(rig.list->message()->isVisible());
    EXPECT_NE(rig.list->tagFilter(), nullptr) << "the tags of all notes stay offered";

    // It takes a tag, not merely a note, to bring up the filter.
    NoteListRig untagged;
    untagged.real->saveNote(1, 7, QStringLiteral("Tanpa tag"), {}, {}, 1);
    untagged.make();
    EXPECT_EQ(untagged.list->tagFilter(), nullptr);
}

TEST(NoteListViewTest, TagChipsFilterByOneTagUntilCleared) {
    NoteListRig rig;
    rig.real->saveNote(2, 286, QStringLiteral("Doa"), {QStringLiteral("Doa"), QStringLiteral("sabar")}, {}, 1);
    rig.real->saveNote(3, 200, QStringLiteral("Sabar"), {QStringLiteral("sabar")}, {}, 2);
    rig.make();
    // "sabar", carried by both notes, is expected before "Doa", carried by one, although "Doa" was
    // written first. The later clicks by index depend on this order.
    EXPECT_EQ(rig.chipTitles(), (std::vector<QString>{qtTrId("notes.filter.clear"), QStringLiteral("sabar"),
                                                      QStringLiteral("Doa")}));
    // With no filter set, the clearing chip is the selected one.
    EXPECT_EQ(rig.chipSelection(), (std::vector<bool>{true, false, false}));

    // The chips are fetched again for each click, so the test does not hold a pointer across a
    // change that may rebuild them.
    static_cast<QAbstractButton*>(rig.list->chipButtons()[2])->click();
    static_cast<QAbstractButton*>(rig.list->chipButtons()[2])->click();
    EXPECT_EQ(rig.list->tag(), QStringLiteral("Doa")) << "a second click keeps the filter";
    EXPECT_EQ(rig.chipSelection(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(rig.resultAyahs(), std::vector<qint64>{286});

    // The library's spelling of the tag changes only in case: the chip stays selected, the filter applies.
    rig.notes->save({2, 286}, QStringLiteral("Doa"), {QStringLiteral("DOA"), QStringLiteral("sabar")}, {});
    EXPECT_EQ(rig.chipTitles()[2], QStringLiteral("DOA"));
    EXPECT_EQ(rig.chipSelection(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(rig.resultAyahs(), std::vector<qint64>{286});

    // A tag no note carries any more keeps filtering: nothing matches and no chip is selected.
    rig.notes->save({2, 286}, QStringLiteral("Doa"), {QStringLiteral("sabar")}, {});
    EXPECT_EQ(rig.list->tag(), QStringLiteral("Doa"));
    // Two chips are left, clear and "sabar". The clearing chip must not look selected either,
    // since a filter is still in force.
    EXPECT_EQ(rig.chipSelection(), (std::vector<bool>{false, false}));
    EXPECT_EQ(rig.list->message()->text(), qtTrId("notes.noResults"));

    static_cast<QAbstractButton*>(rig.list->chipButtons()[0])->click();
    // Clearing leaves no tag at all, which is distinct from filtering by an empty one.
    EXPECT_EQ(rig.list->tag(), std::nullopt);
    EXPECT_EQ(rig.resultAyahs(), (std::vector<qint64>{286, 200}));
}

TEST(NoteListViewTest, RowsShowReferencePageTextAndTagsAndOpenTheirNote) {
    NoteListRig rig;
    // No text and one tag, so its height differs from the bare reference line by the tags line
    // alone.
    const AyahNote bare{7, 1, 7, QString(), {QStringLiteral("x")}, {}, 1, 1};
    struct Case {
        const char* name;
        AyahNote note;
        NoteListView::Row row;
    };
    // The page comes from the mushaf store: 49 for 2:286 and 1 for 1:7, while 2:200 has none and
    // so no detail. The markup in the first text must come through untouched, and the tags become
    // one string, "#doa #tutup".
    const Case cases[] = {
        {"all parts", {1, 2, 286, QStringLiteral("Doa <b>penutup</b>"), {QStringLiteral("doa"), QStringLiteral("tutup")}, {}, 1, 1},
         {QStringLiteral("QS. Al-Baqarah: 286"), qtTrId("notes.row.detail").arg(49),
          QStringLiteral("Doa <b>penutup</b>"), QStringLiteral("#doa #tutup")}},
        {"no page in this edition", {2, 2, 200, QStringLiteral("Teks"), {}, {}, 1, 1},
         {QStringLiteral("QS. Al-Baqarah: 200"), std::nullopt, QStringLiteral("Teks"), QString()}},
        {"empty text and no tags: only the reference line", {3, 1, 7, QString(), {}, {}, 1, 1},
         {QStringLiteral("QS. Al-Fatihah: 7"), qtTrId("notes.row.detail").arg(1), QString(), QString()}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(NoteListView::row(test.note, *rig.mushaf), test.row);
    }
    // A failing page lookup costs the row its detail, just as a missing page does, and must not
    // throw out of row().
    rig.mushaf->failing = {test::FaultyMushafStore::Operation::pageNumber};
    EXPECT_EQ(NoteListView::row(cases[0].note, *rig.mushaf).detail, std::nullopt);
    // The view built further down uses the same store, so the failure has to be lifted first.
    rig.mushaf->failing.clear();

    // Heights: the reference line alone, plus text lines (at most three), plus the tags line.
    const qreal referenceOnly = NoteResultsList::rowHeight(cases[2].note, 600);
    // Text alone and tags alone are measured separately, so each is shown to add height without
    // the other.
    EXPECT_GT(NoteResultsList::rowHeight(cases[1].note, 600), referenceOnly);
    EXPECT_GT(NoteResultsList::rowHeight(bare, 600), referenceOnly);
    AyahNote longNote = cases[1].note;
    // Turns 4000 letters into 1000 three-letter words. The spaces let the text wrap into far more
    // than three lines at a width of 600.
    longNote.text = QString(4000, QLatin1Char('a')).replace(QStringLiteral("aaaa"), QStringLiteral("aaa "));
    AyahNote threeLines = longNote;
    threeLines.text = QStringLiteral("satu\ndua\ntiga");
    // Equal heights mean the long text was cut at three lines, the number the explicit line breaks
    // give.
    EXPECT_EQ(NoteResultsList::rowHeight(longNote, 600), NoteResultsList::rowHeight(threeLines, 600));

    rig.real->saveNote(2, 286, QStringLiteral("Doa"), {}, {}, 1);
    rig.real->saveNote(1, 7, QString(), {QStringLiteral("x")}, {}, 2);
    rig.make();
    // Row widgets may appear only after events are processed, so this keeps the event loop running
    // until both exist.
    QTRY_COMPARE(rig.list->resultList()->rowWidgets().size(), 2u);
    const NoteResultsList::Geometry& geometry = rig.list->resultList()->geometry();
    EXPECT_EQ(geometry.tops[0], 0) << "no divider above the first row";
    // The 1 is the divider: a first row 40 high would put the second at 41.
    EXPECT_EQ(geometry.tops[1], geometry.heights[0] + 1) << "a divider above every later row";
    // The map is keyed by result index, and index 1 is 2:286, the note the callback must receive.
    static_cast<QAbstractButton*>(rig.list->resultList()->rowWidgets().at(1))->click();
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_EQ(rig.opened[0].ayah, 286);
}

TEST(NoteListViewTest, AVeryLongNoteIsFoundByAnyWordAndListedByItsBeginning) {
    NoteListRig rig;
    // Four megabytes of words, from a library another program wrote (the note editor takes far less).
    const QString long_ = QStringLiteral("kata panjang ").repeated(330'000) + QStringLiteral("penutup");
    // The filler is 13 characters times 330,000, so "penutup" starts at index 4,290,000. Finding
    // it there takes a search through the whole text, not just the part that is shown.
    rig.real->saveNote(2, 255, long_, {}, {}, 2);
    rig.real->saveNote(2, 286, QStringLiteral("Doa penutup"), {}, {}, 1);
    // content() reads `notes` directly and make() has not run yet, so the reload is done by hand.
    rig.notes->reload();
    // The query is in capitals and the notes are not, so this also covers matching regardless of
    // case.
    const NoteListView::Content found =
        NoteListView::content(*rig.notes, QStringLiteral("PENUTUP"), std::nullopt);
    ASSERT_EQ(found.results.size(), 2u);
    EXPECT_EQ(found.results[0].text, long_.left(NoteListView::previewLength));
    EXPECT_EQ(found.results[1].text, QStringLiteral("Doa penutup"));
    EXPECT_EQ(rig.notes->note({2, 255})->text, long_) << "only what the list shows is cut";

    rig.make();
    rig.list->setQuery(QStringLiteral("penutup"));
    QTRY_COMPARE(rig.list->resultList()->rowWidgets().size(), 2u);
    AyahNote threeLines = found.results[1];
    threeLines.text = QStringLiteral("satu\ndua\ntiga");
    // The expected height is taken at the viewport's width, which can be narrower than the list
    // when a scroll bar is present.
    EXPECT_EQ(rig.list->resultList()->geometry().heights[0],
              NoteResultsList::rowHeight(threeLines, rig.list->resultList()->viewport()->width()));
}

TEST(NoteListViewTest, OnlyTheRowsInViewAreMade) {
    NoteListRig rig;
    for (qint64 ayah = 1; ayah <= 200; ++ayah) {
        rig.real->saveNote(2, ayah, QStringLiteral("Catatan %1").arg(ayah), {}, {}, static_cast<double>(ayah));
    }
    rig.make();
    NoteResultsList* list = rig.list->resultList();
    ASSERT_EQ(list->results().size(), 200u);
    const std::size_t made = list->rowWidgets().size();
    EXPECT_GT(made, 0u);
    // A loose bound, since the exact number depends on the font; it is far below the 200 results.
    EXPECT_LT(made, 20u);
    EXPECT_EQ(list->rowWidgets().begin()->first, 0u);
    // The map is ordered by result index, so its last key is the lowest row that has a widget.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_EQ(list->rowWidgets().rbegin()->first, 199u);
    // Rows that scrolled out must give up their widgets, otherwise the count would grow while
    // scrolling.
    EXPECT_LT(list->rowWidgets().size(), 20u);
}

TEST(NoteListViewTest, NewResultsAreLaidOutBeforeTheListGoesBackToTheTop) {
    NoteListRig rig;
    // The text carries the id, so "Catatan 1" from the first batch and "Catatan 1000" from the
    // second can be told apart although both sit on ayah 1.
    const auto notes = [](int count, qint64 firstId) {
        std::vector<AyahNote> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(
                {firstId + i, 2, 1 + i, QStringLiteral("Catatan %1").arg(firstId + i), {}, {}, 1, 1});
        }
        return made;
    };
    // As high as the first three rows' tops and half of the third: three rows scroll, and every one of their
    // tops lies in view.
    const qreal row = NoteResultsList::rowHeight(notes(1, 1).front(), 600);
    // With rows 40 high the tops are 0, 41 and 82 and the height is 102. Three rows need 122,
    // which leaves about half a row to scroll.
    const int height = static_cast<int>(2 * (row + 1) + row / 2);
    struct Case {
        const char* name;
        int before;
        int after;
    };
    const Case cases[] = {
        {"three rows scrolled, then six", 3, 6},
        {"three rows scrolled, then two hundred", 3, 200},
        {"six rows scrolled, then three", 6, 3},
        {"six rows scrolled, then none", 6, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        NoteResultsList list(rig.mushaf, {});
        list.resize(600, height);
        list.show();
        list.setResults(notes(test.before, 1));
        // Without a scroll range the list would already be at 0, and the check for its return to
        // the top would prove nothing.
        ASSERT_GT(list.verticalScrollBar()->maximum(), 0) << "the first results scroll";
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());

        const std::vector<AyahNote> after = notes(test.after, 1000);
        // No events are processed between this call and the checks, so layout, scroll position and
        // row widgets must be settled when it returns.
        list.setResults(after);
        EXPECT_EQ(list.verticalScrollBar()->value(), 0);
        const NoteResultsList::Geometry& geometry = list.geometry();
        ASSERT_EQ(geometry.tops.size(), after.size());
        const std::map<std::size_t, QWidget*> rows = list.rowWidgets();
        std::size_t expected = 0;
        for (const auto& [index, widget] : rows) {
            // Counting up from 0 catches both a gap and a list that starts at a later row, as it
            // would if rows were chosen by the old scroll position.
            EXPECT_EQ(index, expected++) << "the rows in view, from the first";
            // Widget and layout positions can be compared directly only because the list is
            // scrolled to 0.
            EXPECT_EQ(widget->y(), static_cast<int>(geometry.tops[index]));
            EXPECT_EQ(widget->height(), static_cast<int>(geometry.heights[index]));
            // Catches a row left over from the first batch at an index that both batches have.
            EXPECT_TRUE(widget->accessibleDescription() == after[index].text) << index;
        }
        EXPECT_EQ(rows.empty(), after.empty());
        // rbegin() must not be dereferenced on an empty map, which is what the case without
        // results gives.
        if (!after.empty()) {
            EXPECT_GE(geometry.tops[rows.rbegin()->first] + geometry.heights[rows.rbegin()->first],
                      std::min<qreal>(geometry.total, list.viewport()->height()))
                << "the view is filled";
        }
    }
}

TEST(NoteListViewTest, ATagIsShownAsWrittenAndGivesItsChipNoShortcut) {
    struct Case {
        const char* tag;
        /// What Alt with this key would press if the tag were taken as a mnemonic.
        Qt::Key key;
    };
    // In Qt button text "&" turns the next letter into a shortcut and "&&" shows a single
    // ampersand, so a tag passed on unescaped would lose characters on screen.
    const Case cases[] = {{"Q&A", Qt::Key_A}, {"&doa", Qt::Key_D}, {"tanya&&jawab", Qt::Key_J}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        NoteListRig rig;
        const QString tag = QString::fromUtf8(c.tag);
        rig.real->saveNote(2, 286, QStringLiteral("Doa"), {tag}, {}, 1);
        rig.make();
        // Shortcuts fire only in the active window; without this wait the key press could do
        // nothing for the wrong reason.
        rig.list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(rig.list.get()));
        ASSERT_EQ(rig.chipTitles(), (std::vector<QString>{qtTrId("notes.filter.clear"), tag}));

        // A shortcut would press the chip at once (and click it a moment later).
        auto* chip = static_cast<QAbstractButton*>(rig.list->chipButtons()[1]);
        QTest::keyClick(rig.list.get(), c.key, Qt::AltModifier);
        EXPECT_FALSE(chip->isDown()) << "Alt with a letter of the tag presses nothing";
        EXPECT_TRUE(chip->shortcut().isEmpty());
        EXPECT_EQ(rig.list->tag(), std::nullopt);
        static_cast<QAbstractButton*>(rig.list->chipButtons()[1])->click();
        // The filter must hold the tag as written, not the form escaped for the button.
        EXPECT_EQ(rig.list->tag(), tag);
        EXPECT_EQ(rig.chipSelection(), (std::vector<bool>{false, true}));
    }
}
