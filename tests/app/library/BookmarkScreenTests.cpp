/*
 * Drives a `BookmarkScreen` through a `LibraryScreenRig` and checks its sidebar, folder editor,
 * bookmark list, khatam map, notes mode and keyboard focus. Many of the tests are tables of named
 * cases, and each case gets a rig of its own so that nothing carries over. Rows written through
 * `rig.real` before `open()` are what the screen starts with. Where a later change redraws
 * widgets, the tests call `rig.settle()` and fetch the widgets again before reading them. A
 * request to close the screen shows up as a higher `rig.closes`, and the tests of the focus ring
 * need the window shown and active.
 */
#include "LibraryScreenRig.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloIconButton.h"
#include "library/BookmarkFolderDisplay.h"
#include "library/KhatamMapView.h"
#include "library/LibraryTextButton.h"
#include "library/NoteListView.h"
#include "library/NoteResultsList.h"
#include "navigation/ResumeCard.h"
#include "reader/library/AyahSnippetView.h"
#include "support/FakePageFonts.h"
#include "support/LibraryDatabaseFile.h"
#include "support/RenderOutput.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::LibraryScreenRig;
using LibraryOperation = test::FaultyLibraryStore::Operation;
using Kind = BookmarkScreen::SidebarRow::Kind;

namespace {

// Lists the menu's own entries in order and does not go into submenus, so a submenu has to be
// passed in separately.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* bookmarkMenuAction : menu.actions()) {
        texts.append(bookmarkMenuAction->text());
    }
    return texts;
}

// Searches depth first and returns null when no entry has the text. Looking for the review folder
// in a bookmark's menu, for example, passes "move", goes into its submenu and finds the entry
// there. The callers use the result directly, so the text must exist in the menu. Entries are
// compared as the menu holds them, with any ampersand doubled.
QAction* bookmarkMenuAction(QMenu& menu, const QString& text) {
    for (QAction* candidate : menu.actions()) {
        if (candidate->text() == text) {
            return candidate;
        }
        if (candidate->menu() != nullptr) {
            if (QAction* found = bookmarkMenuAction(*candidate->menu(), text)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Creates the folder the way a user does, through the button, the name field and Return, so a
// blank name takes the same path as a good one.
void typeFolder(BookmarkScreen& screen, const QString& name) {
    screen.newFolderButton()->click();
    QTest::keyClicks(screen.folderNameField(), name);
    QTest::keyClick(screen.folderNameField(), Qt::Key_Return);
}

} // namespace

TEST(BookmarkScreenTest, TheSidebarListsAllFoldersAndNotes) {
    LibraryScreenRig rig;
    const BookmarkFolder custom = rig.real->addFolder(QStringLiteral("Kajian \u0627\u0644\u0641\u062C\u0631"),
                                                      BookmarkFolderColor::gold);
    rig.real->addBookmark(2, 142, std::nullopt, 1);
    rig.real->addBookmark(2, 286, custom.id, 2);
    rig.real->saveNote(1, 7, QStringLiteral("Penutup"), {}, {}, 3);
    BookmarkScreen& screen = rig.open();

    using Token = TarviloBookmarkFolderToken;
    // The last three values of a row are its count, whether it is selected and whether it can be
    // deleted. "All" counts 2 because the bookmark without a folder is included, the custom folder
    // counts its one bookmark, and the notes row counts notes rather than bookmarks. The gold
    // custom folder takes the reflection token, since the token follows the colour.
    const std::vector<BookmarkScreen::SidebarRow> expected = {
        {Kind::all, std::nullopt, qtTrId("bookmark.all"), std::nullopt, 2, true, false},
        {Kind::folder, rig.library->folders()[0], qtTrId("bookmark.folder.memorization"),
         Token::bookmarkFolderMemorization, 0, false, false},
        {Kind::folder, rig.library->folders()[1], qtTrId("bookmark.folder.reflection"),
         Token::bookmarkFolderReflection, 0, false, false},
        {Kind::folder, rig.library->folders()[2], qtTrId("bookmark.folder.review"), Token::bookmarkFolderReview, 0,
         false, false},
        {Kind::folder, custom, custom.name.value(), Token::bookmarkFolderReflection, 1, false, true},
        {Kind::notes, std::nullopt, qtTrId("notes.title"), std::nullopt, 1, false, false},
    };
    EXPECT_EQ(screen.shownSidebar(), expected);
    // There is one button per row in the same order, which is what lets other tests use a row's
    // index to pick its button.
    EXPECT_EQ(screen.sidebarButtons().size(), expected.size());
    // `isVisibleTo` tells whether the button would show if the screen did, so the check does not
    // need the screen to be on display.
    EXPECT_TRUE(screen.newFolderButton()->isVisibleTo(&screen));
    EXPECT_FALSE(screen.isAddingFolder());

    // Without a note library there is no notes entry.
    LibraryScreenRig bare(false);
    bare.open();
    EXPECT_EQ(bare.sidebarTitles(),
              (std::vector<QString>{qtTrId("bookmark.all"), qtTrId("bookmark.folder.memorization"),
                                    qtTrId("bookmark.folder.reflection"), qtTrId("bookmark.folder.review")}));
}

TEST(BookmarkScreenTest, FolderEditingScenarios) {
    struct Case {
        const char* name;
        std::function<void(LibraryScreenRig&)> run;
    };
    const Case cases[] = {
        {"custom folders cycle through the four colours",
         [](LibraryScreenRig& rig) {
             // The number of custom folders already there picks the colour: 0 gives sage, 1 gold,
             // 2 ribbon and 3 the muted text colour. F5 finds four and starts again at sage.
             for (int i = 1; i <= 5; ++i) {
                 typeFolder(*rig.screen, QStringLiteral("F%1").arg(i));
             }
             std::vector<BookmarkFolderColor> colors;
             for (const BookmarkFolder& folder : rig.library->folders()) {
                 // The built-in folders have colours as well, but they take no part in the cycle.
                 if (!folder.preset) {
                     colors.push_back(folder.color);
                 }
             }
             using C = BookmarkFolderColor;
             EXPECT_EQ(colors, (std::vector<BookmarkFolderColor>{C::sage, C::gold, C::ribbon, C::textMuted, C::sage}));
             EXPECT_EQ(rig.selectedTitles(), std::vector<QString>{QStringLiteral("F5")}) << "the new folder is chosen";
         }},
        {"after a deletion the count decides: sage and gold, sage deleted, the next is gold again",
         [](LibraryScreenRig& rig) {
             typeFolder(*rig.screen, QStringLiteral("Satu"));
             typeFolder(*rig.screen, QStringLiteral("Dua"));
             // Index 3 is the first folder after the three built-in ones, here "Satu" in sage.
             // Once it is gone one custom folder is left, so "Tiga" gets the second colour, gold,
             // although sage is free and "Dua" is gold already.
             rig.screen->deleteFolder(*BookmarkScreen::folder(*rig.library, rig.library->folders()[3].id));
             typeFolder(*rig.screen, QStringLiteral("Tiga"));
             EXPECT_EQ(rig.library->folders().back().color, BookmarkFolderColor::gold);
             // "Dua" has moved up to index 3, so both custom folders are now gold.
             EXPECT_EQ(rig.library->folders()[3].color, BookmarkFolderColor::gold);
         }},
        {"a blank name creates nothing, closes the editor and keeps the selection",
         [](LibraryScreenRig& rig) {
             // A folder is chosen first, because with "All" chosen a selection that was reset
             // could not be told from one that was kept.
             rig.screen->selectFolder(rig.library->folders()[1].id);
             typeFolder(*rig.screen, QStringLiteral("   "));
             EXPECT_EQ(rig.library->folders().size(), 3u);
             EXPECT_FALSE(rig.screen->isAddingFolder());
             EXPECT_TRUE(rig.screen->folderNameField()->text().isEmpty());
             EXPECT_EQ(rig.screen->selection().folderID, rig.library->folders()[1].id);
             // The blank name is turned down before the store is asked; a store that refused it
             // would leave a count of 1.
             EXPECT_EQ(rig.store->calls[LibraryOperation::addFolder], 0);
         }},
        {"Escape in the name field cancels; Escape elsewhere closes the screen",
         [](LibraryScreenRig& rig) {
             rig.screen->newFolderButton()->click();
             EXPECT_TRUE(rig.screen->isAddingFolder());
             EXPECT_TRUE(rig.screen->folderNameField()->isVisibleTo(rig.screen.get()));
             QTest::keyClicks(rig.screen->folderNameField(), QStringLiteral("Batal"));
             // Escape works on two levels. In the editor it only drops the typed name and the
             // close count stays 0; on a sidebar row, with the editor gone, the next Escape closes
             // the screen.
             QTest::keyClick(rig.screen->folderNameField(), Qt::Key_Escape);
             EXPECT_FALSE(rig.screen->isAddingFolder());
             EXPECT_EQ(rig.closes, 0);
             EXPECT_EQ(rig.library->folders().size(), 3u);
             QTest::keyClick(rig.screen->sidebarButtons().front(), Qt::Key_Escape);
             EXPECT_EQ(rig.closes, 1);
         }},
        {"Escape on the editor's Create button cancels the folder and leaves the screen open",
         [](LibraryScreenRig& rig) {
             rig.screen->newFolderButton()->click();
             QTest::keyClicks(rig.screen->folderNameField(), QStringLiteral("Batal"));
             // The key goes to the button and not to the name field, so cancelling has to work for
             // the editor as a whole.
             QTest::keyClick(rig.screen->createFolderButton(), Qt::Key_Escape);
             EXPECT_FALSE(rig.screen->isAddingFolder());
             EXPECT_TRUE(rig.screen->folderNameField()->text().isEmpty());
             EXPECT_TRUE(rig.screen->newFolderButton()->isVisibleTo(rig.screen.get()));
             EXPECT_EQ(rig.closes, 0);
             EXPECT_EQ(rig.library->folders().size(), 3u);
         }},
        {"only custom folders offer deletion; deleting the selected one selects All, another keeps it",
         [](LibraryScreenRig& rig) {
             typeFolder(*rig.screen, QStringLiteral("Satu"));
             typeFolder(*rig.screen, QStringLiteral("Dua"));
             for (const BookmarkScreen::SidebarRow& row : rig.screen->shownSidebar()) {
                 QMenu menu;
                 rig.screen->fillFolderActions(menu, row);
                 EXPECT_EQ(actionTexts(menu),
                           row.deletable ? QStringList{qtTrId("bookmark.folder.delete")} : QStringList{})
                     << row.title.toStdString();
                 // Deletion depends on two things: the row must be a folder row, and its folder
                 // must have no preset. The kind is tested first because the "All" and notes rows
                 // hold no folder to look into.
                 EXPECT_EQ(row.deletable, row.kind == Kind::folder && !row.folder->preset);
             }
             // Looks the row up at the time of the call and returns a copy, which stays usable
             // when the deletion changes the sidebar. A title that is not there gives a default
             // row.
             const auto rowTitled = [&rig](const QString& title) {
                 for (const BookmarkScreen::SidebarRow& row : rig.screen->shownSidebar()) {
                     if (row.title == title) {
                         return row;
                     }
                 }
                 return BookmarkScreen::SidebarRow{};
             };
             QMenu deleteOther;
             rig.screen->fillFolderActions(deleteOther, rowTitled(QStringLiteral("Satu")));
             // "Dua" was created last and is therefore the chosen folder, so deleting "Satu" must
             // leave the selection alone.
             deleteOther.actions().front()->trigger();
             EXPECT_EQ(rig.selectedTitles(), std::vector<QString>{QStringLiteral("Dua")});
             QMenu deleteSelected;
             rig.screen->fillFolderActions(deleteSelected, rowTitled(QStringLiteral("Dua")));
             deleteSelected.actions().front()->trigger();
             EXPECT_EQ(rig.selectedTitles(), std::vector<QString>{qtTrId("bookmark.all")});
             EXPECT_EQ(rig.library->folders().size(), 3u);
         }},
        {"the notes row keeps the folder; All or a folder row leaves notes mode",
         [](LibraryScreenRig& rig) {
             // Button 0 is "All" and the built-in folders follow, so button 2 belongs to
             // `folders()[1]`, the reflection folder.
             rig.screen->sidebarButtons()[2]->click();
             const qint64 reflection = rig.library->folders()[1].id;
             EXPECT_EQ(rig.screen->selection(), (BookmarkScreen::Selection{reflection, false}));
             rig.screen->sidebarButtons().back()->click();
             // Notes mode is a flag beside the folder id and does not replace it: the id stays,
             // while only the notes row is highlighted.
             EXPECT_EQ(rig.screen->selection(), (BookmarkScreen::Selection{reflection, true}));
             EXPECT_EQ(rig.selectedTitles(), std::vector<QString>{qtTrId("notes.title")});
             EXPECT_TRUE(rig.screen->noteList());
             EXPECT_EQ(rig.screen->titleLabel()->text(), qtTrId("notes.title"));
             // "All" clears both parts of the selection, the folder id and the notes flag, and the
             // note list goes with the flag.
             rig.screen->sidebarButtons().front()->click();
             EXPECT_EQ(rig.screen->selection(), (BookmarkScreen::Selection{std::nullopt, false}));
             EXPECT_FALSE(rig.screen->noteList());
             EXPECT_EQ(rig.screen->titleLabel()->text(), qtTrId("bookmark.title"));
         }},
        {"creating a folder in notes mode keeps the note list and highlights only the notes row",
         [](LibraryScreenRig& rig) {
             rig.screen->selectNotes();
             typeFolder(*rig.screen, QStringLiteral("Baru"));
             // The new folder becomes the chosen one underneath, but the notes flag stays set. The
             // selection therefore names the new folder while the sidebar highlights the notes
             // row.
             EXPECT_TRUE(rig.screen->selection().showsNotes);
             EXPECT_EQ(rig.screen->selection().folderID, rig.library->folders().back().id);
             EXPECT_EQ(rig.selectedTitles(), std::vector<QString>{qtTrId("notes.title")});
             EXPECT_TRUE(rig.screen->noteList());
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LibraryScreenRig rig;
        // The screen is open before the case runs, so these cases start with the three built-in
        // folders and no others.
        rig.open();
        test.run(rig);
    }
}

TEST(BookmarkScreenTest, BookmarkListScenarios) {
    struct Case {
        const char* name;
        std::function<void(LibraryScreenRig&)> run;
    };
    const Case cases[] = {
        {"no bookmarks: the title and the empty text; one bookmark: one row",
         [](LibraryScreenRig& rig) {
             rig.open();
             EXPECT_EQ(rig.screen->listTitle()->text(), qtTrId("bookmark.list.all"));
             ASSERT_TRUE(rig.screen->emptyText());
             EXPECT_EQ(rig.screen->emptyText()->text(), qtTrId("bookmark.empty"));
             // The bookmark is added while the screen is open, so this also checks that the list
             // follows the library without being opened again.
             rig.library->toggleBookmark({2, 142});
             rig.settle();
             EXPECT_FALSE(rig.screen->emptyText());
             EXPECT_EQ(rig.screen->bookmarkButtons().size(), 1u);
         }},
        {"rows: newest first, a folder's dot and detail, no folder in border, a note marker",
         [](LibraryScreenRig& rig) {
             const BookmarkFolder kajian = rig.real->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::ribbon);
             // The last argument is the time of creation. Times 1, 2 and 3 put the rows in the
             // order 3:200, 2:286, 2:142.
             rig.real->addBookmark(2, 142, std::nullopt, 1);
             rig.real->addBookmark(2, 286, kajian.id, 2);
             rig.real->addBookmark(3, 200, 1, 3);
             rig.real->saveNote(2, 286, QStringLiteral("Doa"), {}, {}, 4);
             rig.open();
             const auto& rows = rig.screen->shownBookmarks();
             ASSERT_EQ(rows.size(), 3u);
             EXPECT_EQ(rows[0].reference, QStringLiteral("QS. Ali 'Imran: 200"));
             EXPECT_EQ(rows[0].dot, TarviloBookmarkFolderToken::bookmarkFolderMemorization);
             // The folder name sits between U+2068 and U+2069, the Unicode marks that isolate a
             // piece of text by direction. A name in Arabic script then cannot reorder the words
             // and the page number around it.
             EXPECT_EQ(rows[0].detail, qtTrId("bookmark.row.detail.folder")
                                           .arg(u"\u2068"_qs + qtTrId("bookmark.folder.memorization") +
                                                u"\u2069"_qs)
                                           .arg(rows[0].page.value()));
             // A custom folder in ribbon shows the same dot as the built-in review folder.
             EXPECT_EQ(rows[1].dot, TarviloBookmarkFolderToken::bookmarkFolderReview);
             // The parts are put together in a fixed order: the folder and page 49 first, then a
             // middle dot and the note marker.
             EXPECT_EQ(rows[1].detail, qtTrId("bookmark.row.detail.folder").arg(QStringLiteral("\u2068Kajian\u2069")).arg(49) +
                                           QStringLiteral(" \u00B7 ") + qtTrId("bookmark.row.hasNote"));
             // A bookmark without a folder has no dot token and uses the shorter detail text,
             // which has room for the page only.
             EXPECT_EQ(rows[2].dot, std::nullopt);
             EXPECT_EQ(rows[2].detail, qtTrId("bookmark.row.detail").arg(22));
             // A folder chosen: its name as the title and only its bookmarks.
             rig.screen->selectFolder(kajian.id);
             EXPECT_EQ(rig.screen->listTitle()->text(), QStringLiteral("Kajian"));
             ASSERT_EQ(rig.screen->shownBookmarks().size(), 1u);
             EXPECT_EQ(rig.screen->shownBookmarks()[0].bookmark.ayah, 286);
         }},
        {"without a note library the row carries no note marker",
         [](LibraryScreenRig& rig) {
             // The note library is dropped before the screen opens. The note itself is still
             // written to the store, so the missing marker comes from the missing library and not
             // from a missing note.
             rig.notes.reset();
             rig.real->addBookmark(2, 286, std::nullopt, 1);
             rig.real->saveNote(2, 286, QStringLiteral("Doa"), {}, {}, 2);
             rig.open();
             EXPECT_EQ(rig.screen->shownBookmarks().at(0).detail, qtTrId("bookmark.row.detail").arg(49));
         }},
        {"a row without a page: no detail, a press does nothing, its menu still moves it",
         [](LibraryScreenRig& rig) {
             // The rig's Mushaf has no page for 2:200. The bookmark is still listed, with neither
             // a page nor a detail line.
             rig.real->addBookmark(2, 200, std::nullopt, 1);
             rig.open();
             const BookmarkScreen::BookmarkRow row = rig.screen->shownBookmarks().at(0);
             EXPECT_EQ(row.page, std::nullopt);
             EXPECT_EQ(row.detail, std::nullopt);
             rig.screen->bookmarkButtons().at(0)->click();
             // Both the close count and the page are checked, since a press that only closed the
             // screen would be wrong too.
             EXPECT_EQ(rig.closes, 0);
             EXPECT_EQ(rig.position.page(), 1);
             QMenu menu;
             rig.screen->fillActions(menu, row.bookmark);
             // The folder entries are in the submenu of the move entry, and the search goes down
             // into it.
             bookmarkMenuAction(menu, qtTrId("bookmark.folder.review"))->trigger();
             EXPECT_EQ(rig.library->bookmarks().at(0).folderID, rig.library->folders()[2].id);
         }},
        {"a failing page lookup counts as no page",
         [](LibraryScreenRig& rig) {
             rig.real->addBookmark(2, 142, std::nullopt, 1);
             // 2:142 does have a page, 22, so only the failing lookup can empty the detail. The
             // fault is set before `open()` so that it is in place when the rows are made.
             rig.mushaf->failing = {test::FaultyMushafStore::Operation::pageNumber};
             rig.open();
             EXPECT_EQ(rig.screen->shownBookmarks().at(0).detail, std::nullopt);
             rig.mushaf->failing.clear();
         }},
        {"the menu: move to no folder, every folder, remove last; no folder still asks the library",
         [](LibraryScreenRig& rig) {
             rig.real->addBookmark(2, 142, std::nullopt, 1);
             rig.open();
             QMenu menu;
             rig.screen->fillActions(menu, rig.screen->shownBookmarks().at(0).bookmark);
             // The top level holds just two entries, the move submenu and the removal, and the
             // folders are listed one level down.
             ASSERT_EQ(menu.actions().size(), 2);
             EXPECT_EQ(menu.actions()[0]->text(), qtTrId("bookmark.move"));
             EXPECT_EQ(menu.actions()[1]->text(), qtTrId("bookmark.remove"));
             EXPECT_EQ(actionTexts(*menu.actions()[0]->menu()),
                       (QStringList{qtTrId("bookmark.move.none"), qtTrId("bookmark.folder.memorization"),
                                    qtTrId("bookmark.folder.reflection"), qtTrId("bookmark.folder.review")}));
             // The bookmark has no folder to begin with, so this move changes nothing, yet the
             // store still receives exactly one call.
             bookmarkMenuAction(menu, qtTrId("bookmark.move.none"))->trigger();
             EXPECT_EQ(rig.store->calls[LibraryOperation::moveBookmark], 1);
         }},
        {"a folder name of any length and with ampersands stays plain text and fits the screen",
         [](LibraryScreenRig& rig) {
             // The 2000 Arabic letters have no space between them, so the line cannot wrap at a
             // word. The beginning holds an ampersand and a tag that must show as typed.
             const QString name = QStringLiteral("Tafsir & <b>tadabbur</b> ") + QString(2000, QChar(0x0639));
             const BookmarkFolder folder = rig.real->addFolder(name, BookmarkFolderColor::gold);
             rig.real->addBookmark(2, 142, folder.id, 1);
             rig.open();
             rig.screen->selectFolder(folder.id);
             // The title label keeps the whole name; only the menu entry further down is
             // shortened.
             EXPECT_EQ(rig.screen->listTitle()->text(), name);
             EXPECT_EQ(rig.screen->listTitle()->textFormat(), Qt::PlainText);
             EXPECT_EQ(rig.screen->width(), BookmarkScreen::minimumWidth);
             // The column's content must fit in what the sidebar leaves of the minimum width, less
             // one pixel. A larger minimum size would mean that the long name had pushed the
             // column wider.
             EXPECT_LE(rig.screen->bookmarkColumn()->widget()->minimumSizeHint().width(),
                       BookmarkScreen::minimumWidth - BookmarkScreen::sidebarWidth - 1);
             QMenu menu;
             rig.screen->fillActions(menu, rig.screen->shownBookmarks().at(0).bookmark);
             // Custom folders come after the built-in ones in the submenu, so the last entry is
             // the long name.
             const QString shown = menu.actions()[0]->menu()->actions().back()->text();
             // Qt reads a single ampersand in a menu text as the mark of a shortcut letter, so a
             // real one has to be doubled.
             EXPECT_TRUE(shown.startsWith(QStringLiteral("Tafsir && <b>"))) << shown.toStdString();
             EXPECT_LT(shown.size(), 200);
         }},
        {"a row's detail line takes the row's width, the snippet giving way before it",
         [](LibraryScreenRig& rig) {
             const BookmarkFolder kajian = rig.real->addFolder(
                 QStringLiteral("Kajian Subuh bersama keluarga"), BookmarkFolderColor::sage);
             rig.real->addBookmark(2, 286, kajian.id, 1);
             rig.real->addBookmark(2, 142, std::nullopt, 2);
             rig.real->saveNote(2, 286, QStringLiteral("Doa"), {}, {}, 3);
             // Fonts for pages 22 and 49, the pages of the two bookmarks, so that both rows get a
             // snippet.
             test::FakePageFonts fonts({22, 49});
             rig.open(MushafGlyphSource{rig.mushaf, fonts.registry(), MushafLayoutEdition::madinah1405});
             // The widths compared below come from the layout, so the screen has to be shown and
             // its pending events handled first.
             rig.screen->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.screen.get()));
             QCoreApplication::processEvents();
             const std::vector<QAbstractButton*> buttons = rig.screen->bookmarkButtons();
             const std::vector<AyahSnippetView*> snippets = rig.screen->snippets();
             ASSERT_EQ(buttons.size(), 2u);
             ASSERT_EQ(snippets.size(), 2u);
             for (std::size_t i = 0; i < buttons.size(); ++i) {
                 const QList<QLabel*> texts = buttons[i]->findChildren<QLabel*>();
                 ASSERT_EQ(texts.size(), 2) << "the reference and the detail";
                 // Takes the reference to be the first label created in the row and the detail to
                 // be the second; another order would measure the wrong text.
                 const QLabel* detail = texts[1];
                 SCOPED_TRACE(detail->text().toStdString());
                 // The width of the text is a fraction while widgets have whole pixels, hence the
                 // rounding up. A text of 120.3 needs a label of at least 121.
                 const qreal needed = QFontMetricsF(detail->font()).horizontalAdvance(detail->text());
                 EXPECT_GE(detail->width(), std::ceil(needed)) << "the whole detail shows";
                 // The snippet's position is converted to the button's coordinates so that it can
                 // be compared with the detail label, which is converted the same way.
                 const QRect snippet(snippets[i]->mapTo(buttons[i], QPoint(0, 0)), snippets[i]->size());
                 EXPECT_GE(snippet.left(), detail->mapTo(buttons[i], QPoint(0, 0)).x() + std::ceil(needed))
                     << "the snippet lies beside the detail, not over it";
                 EXPECT_LE(snippet.width(), BookmarkScreen::snippetMaximumWidth);
                 // `QRect::right()` is the left edge plus the width minus one, so the last pixel
                 // of a row 400 wide is 399. One pixel either way is accepted.
                 EXPECT_NEAR(snippet.right(), buttons[i]->width() - 1, 1) << "at the row's trailing end";
             }
             // Newest first: 2:142 with its short detail, then 2:286 in the folder, with a note.
             EXPECT_LT(snippets[1]->width(), snippets[0]->width()) << "the longer detail leaves less room";
         }},
        {"removing the last bookmark of the chosen folder shows the empty text at once",
         [](LibraryScreenRig& rig) {
             // Folder 2 is the built-in reflection folder, the same one that `folders()[1]`
             // chooses below.
             rig.real->addBookmark(2, 142, 2, 1);
             rig.open();
             rig.screen->selectFolder(rig.library->folders()[1].id);
             QMenu menu;
             rig.screen->fillActions(menu, rig.screen->shownBookmarks().at(0).bookmark);
             bookmarkMenuAction(menu, qtTrId("bookmark.remove"))->trigger();
             rig.settle();
             EXPECT_TRUE(rig.screen->emptyText());
             EXPECT_EQ(rig.closes, 0);
         }},
        {"a bookmark row jumps to its page and closes the screen",
         [](LibraryScreenRig& rig) {
             rig.real->addBookmark(2, 286, std::nullopt, 1);
             rig.open();
             // An ayah is selected beforehand, because otherwise an empty selection after the jump
             // would prove nothing.
             rig.position.select({2, 1}, 1, false);
             rig.screen->bookmarkButtons().at(0)->click();
             EXPECT_EQ(rig.position.page(), 49);
             EXPECT_EQ(rig.position.selection(), std::nullopt) << "a jump clears the selection";
             EXPECT_EQ(rig.closes, 1);
         }},
        {"a juz jumps to its first page and closes, even when done",
         [](LibraryScreenRig& rig) {
             rig.open();
             ASSERT_TRUE(rig.screen->khatamMap());
             // The cells follow the order of the table of contents, so cell 1 belongs to
             // `juz()[1]`, the second juz.
             static_cast<QAbstractButton*>(rig.screen->khatamMap()->cellButtons().at(1))->click();
             EXPECT_EQ(rig.position.page(), rig.contents.juz()[1].startPage);
             EXPECT_EQ(rig.closes, 1);
         }},
        {"a note with a page reveals and selects its ayah and closes; one without a page does nothing",
         [](LibraryScreenRig& rig) {
             rig.open();
             // The notes are built here and never saved, so what happens depends on the ayah in
             // the note alone: 2:200 has no page and 2:286 is on page 49.
             rig.screen->openNote(AyahNote{1, 2, 200, QStringLiteral("tanpa halaman"), {}, {}, 1, 1});
             EXPECT_EQ(rig.closes, 0);
             rig.screen->openNote(AyahNote{2, 2, 286, QStringLiteral("Doa"), {}, {}, 1, 1});
             EXPECT_EQ(rig.position.page(), 49);
             EXPECT_EQ(rig.position.selection(), (AyahSelection{{2, 286}, 49}));
             // Opening a note does more than jump: it selects the ayah and also leaves a request
             // to bring it into view. A bookmark row, by contrast, clears the selection.
             EXPECT_TRUE(rig.position.revealRequest());
             EXPECT_EQ(rig.closes, 1);
         }},
        {"the resume card appears with a last-read position and jumps there",
         [](LibraryScreenRig& rig) {
             rig.open();
             EXPECT_FALSE(rig.screen->resumeCard());
             rig.position.record({2, 142}, 22, LastReadSource::wordTap);
             rig.settle();
             ASSERT_TRUE(rig.screen->resumeCard());
             // The reader is moved away to page 300 first, so being on page 22 afterwards is the
             // work of the card.
             rig.position.jump(300);
             rig.screen->resumeCard()->click();
             EXPECT_EQ(rig.position.page(), 22);
             EXPECT_EQ(rig.closes, 1);
         }},
        {"without a table of contents: no resume card, no khatam map, the list all the same",
         [](LibraryScreenRig& rig) {
             rig.real->addBookmark(2, 142, std::nullopt, 1);
             // The second argument leaves out the table of contents. The card and the map are then
             // missing, while the bookmark list does without it.
             rig.open(std::nullopt, false);
             EXPECT_FALSE(rig.screen->khatamMap());
             EXPECT_FALSE(rig.screen->resumeCard());
             EXPECT_EQ(rig.screen->bookmarkButtons().size(), 1u);
         }},
        {"the close button closes",
         [](LibraryScreenRig& rig) {
             rig.open();
             rig.screen->closeButton()->click();
             EXPECT_EQ(rig.closes, 1);
             EXPECT_EQ(rig.screen->closeButton()->accessibleName(), qtTrId("common.close"));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LibraryScreenRig rig;
        // These cases open the screen themselves, because many of them have to fill the store or
        // change the rig before the screen is built.
        test.run(rig);
    }
}

TEST(BookmarkScreenTest, StartingTheNextKhatamRaisesTheCountAndClearsTheMap) {
    LibraryScreenRig rig;
    // One juz on page 22 only, so reading that page completes the khatam.
    rig.contents = TableOfContents(rig.contents.surahs(), {TableOfContents::JuzEntry(1, 22, 22)});
    rig.library->setPageIndex(MushafPageAyahIndex::load(*rig.mushaf));
    // Page 22 is the only page of the only juz, so this one call makes the khatam complete and
    // brings up the button for the next one.
    rig.library->markRead(PageRange::single(22));
    rig.open();
    ASSERT_TRUE(rig.screen->khatamMap());
    ASSERT_TRUE(rig.screen->khatamMap()->startNextButton());
    rig.screen->khatamMap()->startNextButton()->click();
    rig.settle();
    EXPECT_EQ(rig.library->khatamCount(), 1);
    // One khatam is finished, so the title is the one for a count of 1. The button is gone because
    // the new khatam starts with nothing read.
    EXPECT_EQ(rig.screen->khatamMap()->titleLabel()->text(), KhatamMapView::title(1));
    EXPECT_FALSE(rig.screen->khatamMap()->startNextButton());
    EXPECT_EQ(rig.closes, 0);
}

TEST(BookmarkScreenTest, AKhatamCountThatNoLongerReadsIsShownAndCountedAgainFromZero) {
    LibraryScreenRig rig;
    rig.contents = TableOfContents(rig.contents.surahs(), {TableOfContents::JuzEntry(1, 22, 22)});
    rig.library->setPageIndex(MushafPageAyahIndex::load(*rig.mushaf));
    rig.library->markRead(PageRange::single(22));
    // Puts a word where the count is expected, through a separate connection, so the value does
    // not pass through the library's own way of writing it.
    test::LibraryDatabaseFile(rig.folder.filePath(QStringLiteral("library.sqlite")))
        .execute(QStringLiteral("INSERT INTO library_meta (name, value) VALUES ('khatam_count', 'tiga')"));
    rig.open();
    ASSERT_TRUE(rig.screen->khatamMap() && rig.screen->khatamMap()->startNextButton());
    // The map does not complain when it opens; the unreadable count matters only once the next
    // khatam is started.
    EXPECT_FALSE(rig.screen->khatamMap()->refusedLabel());

    // Refused: the map says so, and the reading stays.
    rig.screen->khatamMap()->startNextButton()->click();
    rig.settle();
    // The map is fetched again after settling, since a redraw may have replaced the widget.
    KhatamMapView* map = rig.screen->khatamMap();
    ASSERT_TRUE(map && map->refusedLabel() && map->restartButton());
    EXPECT_EQ(map->refusedLabel()->text(), qtTrId("khatam.countUnreadable"));
    EXPECT_EQ(map->restartButton()->accessibleName(), qtTrId("khatam.countRestart"));
    // The button for the next khatam is still there, which shows that the refusal did not clear
    // the pages read.
    EXPECT_TRUE(map->startNextButton());
    test::writeRender(rig.screen->grab().toImage(), QStringLiteral("bookmarkScreen-khatamRefused"));

    // Counting again from zero records this khatam as the first.
    map->restartButton()->click();
    rig.settle();
    // Starting from zero and adding the khatam just finished gives 1, not 0.
    EXPECT_EQ(rig.library->khatamCount(), 1);
    ASSERT_TRUE(rig.screen->khatamMap());
    EXPECT_FALSE(rig.screen->khatamMap()->refusedLabel());
    EXPECT_FALSE(rig.screen->khatamMap()->startNextButton());
    EXPECT_EQ(rig.screen->khatamMap()->titleLabel()->text(), KhatamMapView::title(1));
}

namespace {

/// The focus ring that follows `target` in the screen; null when there is none.
const TarviloFocusRing* ringOf(const QWidget& screen, const QWidget* target) {
    // The search covers all descendants of the screen, so a ring is found whichever widget is its
    // parent.
    for (const TarviloFocusRing* ring : screen.findChildren<TarviloFocusRing*>()) {
        if (ring->target() == target) {
            return ring;
        }
    }
    return nullptr;
}

/// Notes mode, once the note list shows with its rows laid out at its height.
bool showNotes(LibraryScreenRig& rig) {
    rig.screen->selectNotes();
    // Keeps handling events until the first note row is visible, and gives up with false after ten
    // seconds. The order of the conditions matters: the list may still be null, and `begin()` may
    // only be followed once there is a row.
    return QTest::qWaitFor(
        [&rig] {
            NoteListView* list = rig.screen->noteList();
            return list != nullptr && list->isVisible() && !list->resultList()->rowWidgets().empty() &&
                   list->resultList()->rowWidgets().begin()->second->isVisible();
        },
        10000);
}

/// `target`'s rectangle in the coordinates of `ring`'s parent.
QRect targetInHost(const TarviloFocusRing& ring, const QWidget& target) {
    // A ring's geometry is given in the coordinates of its parent, so the target has to be
    // converted to compare the two. `mapTo` requires that parent to be an ancestor of the target.
    return QRect(target.mapTo(ring.parentWidget(), QPoint(0, 0)), target.size());
}

} // namespace

TEST(BookmarkScreenTest, EveryButtonOfTheScreenShowsTheFocusRingWhileItHasTheKeyboardFocus) {
    struct Case {
        const char* name;
        /// The button, once the screen shows what holds it.
        std::function<QWidget*(LibraryScreenRig&)> button;
        /// The ring lies inside the button rather than around it.
        bool inside = false;
    };
    const Case cases[] = {
        {"a sidebar row", [](LibraryScreenRig& rig) { return rig.screen->sidebarButtons().at(1); }},
        {"the new-folder button", [](LibraryScreenRig& rig) { return rig.screen->newFolderButton(); }},
        {"the editor's Create button",
         [](LibraryScreenRig& rig) {
             rig.screen->startNewFolder();
             return rig.screen->createFolderButton();
         }},
        {"a bookmark row", [](LibraryScreenRig& rig) { return rig.screen->bookmarkButtons().at(0); }},
        {"the first khatam cell, at the grid's corner",
         [](LibraryScreenRig& rig) { return rig.screen->khatamMap()->cellButtons().at(0); }},
        {"the clear chip of the notes, at the row's start",
         [](LibraryScreenRig& rig) -> QWidget* {
             // Null when the notes did not appear in time; the test then stops at its null check
             // instead of using the pointer.
             return showNotes(rig) ? rig.screen->noteList()->chipButtons().at(0) : nullptr;
         }},
        {"a note row",
         [](LibraryScreenRig& rig) -> QWidget* {
             return showNotes(rig) ? rig.screen->noteList()->resultList()->rowWidgets().begin()->second
                                   : nullptr;
         },
         true},
    };
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + " in " + theme.id.rawValue().toStdString());
            LibraryScreenRig rig;
            // The bookmark gives the list a row, and the tagged note gives notes mode both a row
            // and its chips.
            rig.real->addBookmark(2, 142, std::nullopt, 1);
            rig.real->saveNote(2, 142, QStringLiteral("Kiblat"), {QStringLiteral("kiblat")}, {}, 2);
            rig.open();
            // The theme is set on a screen that is already built, so the colour check below also
            // shows that the rings follow a change of theme.
            TarviloTheme::set(*rig.screen, theme);
            rig.screen->show();
            rig.screen->activateWindow();
            // A widget has the keyboard focus only while its window is the active one, so without
            // this wait `hasFocus()` could be false.
            ASSERT_TRUE(QTest::qWaitForWindowActive(rig.screen.get()));
            QWidget* button = test.button(rig);
            ASSERT_NE(button, nullptr);
            const TarviloFocusRing* ring = ringOf(*rig.screen, button);
            ASSERT_NE(ring, nullptr);
            // The button may have been given the focus while the screen was being prepared, so it
            // is taken away to start from a hidden ring.
            button->clearFocus();
            EXPECT_FALSE(ring->isVisible());

            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            EXPECT_TRUE(ring->isVisible());
            EXPECT_EQ(ring->color(), theme.color(TarviloColorToken::sageInk));
            const QRect target = targetInHost(*ring, *button);
            if (test.inside) {
                // A ring drawn inside must not leave the button at any edge.
                EXPECT_TRUE(target.contains(ring->geometry()));
            } else {
                // A ring drawn around must reach at least two pixels past each edge. For a button
                // of 100 by 30 at (10, 10) it has to cover 104 by 34 from (8, 8).
                EXPECT_TRUE(ring->geometry().contains(target.adjusted(-2, -2, 2, 2)));
            }
            // Qt clips a child widget to its parent, so a ring reaching past the parent would lose
            // an edge. Buttons at a corner or at the start of a row are the likely ones to run
            // into this.
            EXPECT_TRUE(ring->parentWidget()->rect().contains(ring->geometry())) << "the ring is not cut off";

            rig.screen->closeButton()->setFocus(Qt::TabFocusReason);
            EXPECT_FALSE(ring->isVisible());
        }
    }
}

TEST(BookmarkScreenTest, ChoosingASidebarRowMovesTheKeyboardFocusToIt) {
    struct Case {
        const char* name;
        /// Index of the row chosen in the sidebar ("All", the three presets, the custom folder, the notes).
        std::size_t row;
        /// By the keyboard (Space on the focused row) rather than the pointer.
        bool keyboard = false;
    };
    const Case cases[] = {
        {"a preset folder by the pointer", 2}, {"the custom folder by the pointer", 4},
        {"the notes by the pointer", 5},       {"All by the keyboard, from another folder", 0, true},
        {"a folder by the keyboard", 3, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LibraryScreenRig rig;
        rig.real->addFolder(QStringLiteral("Kajian"), BookmarkFolderColor::sage);
        rig.open();
        rig.screen->show();
        rig.screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(rig.screen.get()));
        // Starts from the first built-in folder, row 1, which none of the cases chooses, so each
        // case really changes the selection.
        rig.screen->selectFolder(rig.library->folders()[0].id);
        ASSERT_EQ(rig.screen->sidebarButtons().size(), 6u);

        QAbstractButton* chosen = rig.screen->sidebarButtons().at(test.row);
        if (test.keyboard) {
            chosen->setFocus(Qt::TabFocusReason);
            // Space presses the focused button, so the row is chosen without the pointer.
            QTest::keyClick(chosen, Qt::Key_Space);
        } else {
            QTest::mouseClick(chosen, Qt::LeftButton);
        }
        rig.settle();
        // Choosing a row may redraw the sidebar, so the buttons are fetched again and `chosen` is
        // not used from here on.
        std::vector<QAbstractButton*> buttons = rig.screen->sidebarButtons();
        ASSERT_EQ(buttons.size(), 6u);
        EXPECT_TRUE(rig.screen->shownSidebar().at(test.row).selected);
        EXPECT_TRUE(buttons[test.row]->hasFocus()) << "the chosen row holds the focus";
        const TarviloFocusRing* ring = ringOf(*rig.screen, buttons[test.row]);
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());

        // A change of the library that redraws the sidebar (a new bookmark counted) leaves the focus there.
        rig.library->toggleBookmark({2, 142});
        rig.settle();
        EXPECT_EQ(rig.screen->shownSidebar().front().count, 1);
        EXPECT_TRUE(rig.screen->sidebarButtons().at(test.row)->hasFocus());
    }
}
