/*
 * Drives the application's root view through real Qt widgets over sample data folders, checking
 * what each window shows and what reaches shared state. A harness builds one application with fake
 * outside services and then opens windows on it, so the settings, library, edition data and
 * launcher are common to them while the reading position and panels belong to one window. Opening
 * a window waits for its launch task, because contents, migrated progress and desktop search items
 * are ready only after that task. Tests then click, send keys or call the view directly; effects
 * expected at once are checked directly, and slides, loading and redraws are polled with a time
 * limit. Removing edition data takes effect for the application only after its data model is told
 * to look again.
 */
#include "AppFolders.h"
#include "MainToolbar.h"
#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "data/appupdate/AppUpdateService.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/translation/TranslationUpdateService.h"
#include "design/TarviloTheme.h"
#include "design/components/AyahMenuBar.h"
#include "design/components/AyahMenuBarButton.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloSheet.h"
#include "integrations/OutsideRequestRouter.h"
#include "integrations/SurahSpotlightIndexer.h"
#include "library/BookmarkScreen.h"
#include "library/BookmarkSheetPresenter.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/FocusedValues.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsPanel.h"
#include "pagereader/AyahMenuOverlay.h"
#include "pagereader/MemorizationBar.h"
#include "pagereader/MemorizationBarView.h"
#include "pagereader/MushafReaderView.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/RecitationPlayerBarView.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/NoteLibrary.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageInputs.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/search/SearchModel.h"
#include "reader/search/SearchRequest.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/AaMenuView.h"
#include "search/SearchPanel.h"
#include "search/SearchPresenter.h"
#include "settings/SettingsRoot.h"
#include "settings/SettingsWindow.h"
#include "share/PosterEditorModel.h"
#include "share/PosterPresenter.h"
#include "study/LongTextSizeControl.h"
#include "study/TadabburPanel.h"
#include "study/TadabburPanelPresenter.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/FakeSearchableIndex.h"
#include "support/LibraryDatabaseFile.h"
#include "support/LibraryLock.h"
#include "support/MushafDataRoots.h"
#include "surahinfo/SurahInfoPresenter.h"
#include "surahinfo/SurahInfoSheet.h"
#include "surahinfo/SurahInfoSheetModifier.h"
#include "versereader/AyahReaderView.h"
#include "versereader/SurahHeaderView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::MushafDataRoots;

namespace {

using Edition = MushafLayoutEdition;

/// Makes the application's desktop search index a fake, keeping the application's handlers, that `made` then
/// points at.
std::function<std::unique_ptr<SearchableIndex>(SearchableIndexHandlers)>
fakeSearchIndex(test::FakeSearchableIndex*& made) {
    // The factory keeps a reference to the caller's pointer, not a copy, so that pointer must
    // outlive every call of the factory. In the harness it is a member, which means the harness
    // has to stay at the same address.
    return [&made](SearchableIndexHandlers handlers) -> std::unique_ptr<SearchableIndex> {
        auto index = std::make_unique<test::FakeSearchableIndex>();
        // The handlers are kept in the fake so that a test could fire them as the desktop would.
        index->handlers = std::move(handlers);
        // The raw address is taken before ownership moves to the caller. It is a borrowed pointer
        // that dangles once the application destroys its index.
        made = index.get();
        return index;
    };
}

/// An application over sample folders, and windows made of a toolbar, focused values and a root view.
struct RootViewHarness {
    // Member order matters here. The launcher reads the folders' defaults, and the search index
    // pointer is set to null before the application's construction fills it; declared after the
    // application, that null would overwrite the address. Destruction runs backwards, so the
    // application goes before the launcher and folders it was given.
    test::AppFolders folders;
    // Shares the defaults store with the tests, which save a last-read position there and expect
    // the launcher to find it.
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    /// The desktop search index the application made, owned by it.
    test::FakeSearchableIndex* searchIndex = nullptr;
    // The initializer sets the fake factories and runs `beforeStart` in one comma expression ahead
    // of `make_unique`, because the environment and any prepared database must be in place before
    // the application's constructor looks at them.
    std::unique_ptr<TarviloApp> app;
    // This and the settings pointer are shortcuts into the application. They are initialized after
    // it and dangle once a test resets `app`.
    MushafDataModel* data = nullptr;
    ReadingSettings* settingsPointer = nullptr;

    /// `audio` makes the recitation's sound output; without one the windows cannot play. `beforeStart`
    /// receives the per-user folder of the databases before the application starts.
    explicit RootViewHarness(bool filled = true, RecitationPlayer::BackendFactory audio = {},
                             const std::function<void(const QString&)>& beforeStart = {})
        : folders(test::AppFolders::DataFolder::usable, filled, filled),
          app((folders.environment.makeAudioBackend = std::move(audio),
               folders.environment.makeSearchableIndex = fakeSearchIndex(searchIndex),
               beforeStart ? beforeStart(folders.folder.filePath(u"data/Tarvilo"_qs)) : void(),
               std::make_unique<TarviloApp>(folders.environment, &launcher))),
          data(&app->data()), settingsPointer(&app->settings()) {}

    ReadingSettings& settings() { return *settingsPointer; }

    // The toolbar and the root view are handed to the main window, which deletes them, so the raw
    // pointers are good only as long as this struct. The root view also works on the application,
    // so a window has to be destroyed before the application is.
    struct Window {
        QMainWindow window;
        MainToolbar* toolbar = nullptr;
        FocusedValues* focused = nullptr;
        RootView* root = nullptr;
    };

    /// A shown window whose launch task has finished.
    std::unique_ptr<Window> open() {
        // Builds the pieces in the order they depend on each other: the root view takes the
        // toolbar and the focused values by reference, so both exist first.
        auto made = std::make_unique<Window>();
        made->toolbar = new MainToolbar(&made->window);
        made->window.addToolBar(made->toolbar);
        made->focused = new FocusedValues(&made->window);
        made->root = new RootView(*app, *made->toolbar, *made->focused, &made->window);
        made->window.setCentralWidget(made->root);
        made->window.resize(900, 700);
        bool done = false;
        // Set before `show()`, so that a launch task which finishes while the window is being
        // shown is still noticed.
        made->root->onLaunchTaskDone = [&] { done = true; };
        made->window.show();
        // An EXPECT rather than an ASSERT, since a fatal assertion can only return from a void
        // function. After a timeout the window is still returned and the test carries on with a
        // recorded failure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
        // The callback refers to the local `done`. Left in place, a later launch task, such as one
        // after an edition change, would write to a variable that no longer exists.
        made->root->onLaunchTaskDone = nullptr;
        return made;
    }

    /// Removes an edition's data from the folders the application reads.
    void removeEdition(MushafLayoutEdition edition) {
        // Both the bundled and the writable root are cleared, since data left in either could
        // still serve the edition. Only the disk changes: callers follow with `reload()` or
        // `refreshAvailableEditions()` to make the application notice.
        const QString resources = folders.folder.filePath(u"resources/MushafData"_qs);
        const QString writable = folders.folder.filePath(u"data/Tarvilo/Data"_qs);
        for (const QString& root : {resources, writable}) {
            // An edition with a storage folder name lives under `editions/<name>`, so its whole
            // folder can go.
            if (const std::optional<QString> name = edition.storageFolderName()) {
                QDir(QDir(root).filePath(u"editions/"_qs + *name)).removeRecursively();
            } else {
                // An edition without a folder name lies directly in the root. Only plain files and
                // the fonts folder are removed, which leaves `editions/` and the other editions in
                // it untouched.
                for (const QString& file : QDir(root).entryList(QDir::Files)) {
                    QFile::remove(QDir(root).filePath(file));
                }
                QDir(QDir(root).filePath(u"fonts"_qs)).removeRecursively();
            }
        }
    }
};

// The harness argument `false` leaves both sample data sets out, so the window has no page source
// from its first moment.
TEST(RootViewTest, WithoutDataOnlyTheDataPanelAndTheReadingMenuAreThere) {
    RootViewHarness harness(false);
    auto window = harness.open();
    EXPECT_TRUE(window->root->showsDataPanel());
    EXPECT_EQ(window->root->readerContent(), nullptr);
    MainToolbar& toolbar = *window->toolbar;
    for (QWidget* item : std::initializer_list<QWidget*>{
             toolbar.tableOfContentsButton(), toolbar.searchButton(), toolbar.bookmarksButton(),
             toolbar.focusButton(), toolbar.readingModeSegment(ReadingMode::ayah)}) {
        EXPECT_FALSE(item->isEnabled());
    }
    // The reading menu stays usable because it does not depend on a page source, unlike the
    // buttons above.
    EXPECT_TRUE(toolbar.readingMenuButton()->isEnabled());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);
    EXPECT_FALSE(window->root->navigation().contents());
    // The window must have taken note of the data model's current generation even though there was
    // nothing to load.
    EXPECT_EQ(window->root->seenGeneration(), harness.data->generation());

    toolbar.readingMenuButton()->click();
    ASSERT_NE(window->root->readingMenu(), nullptr);
    EXPECT_TRUE(window->root->readingMenu()->isVisible());
    // The same button closes an open menu, and the root view drops its pointer at once, so null is
    // expected without waiting.
    toolbar.readingMenuButton()->click();
    EXPECT_EQ(window->root->readingMenu(), nullptr);
}

// Walks one window through the toolbar's main actions in sequence. Each part begins from the state
// the previous one leaves, so the order of the blocks matters.
TEST(RootViewTest, WithDataTheLaunchTaskLoadsTheContentsAndTheToolbarActs) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    EXPECT_FALSE(root.showsDataPanel());
    ASSERT_NE(root.readerContent(), nullptr);
    ASSERT_TRUE(root.navigation().contents());
    // The page count comes from the loaded edition, which shows that the launch task passed the
    // data on to the position.
    EXPECT_EQ(root.position().pageCount(), MushafDataRoots::madinah1405Pages);
    EXPECT_TRUE(window->toolbar->tableOfContentsButton()->isEnabled());
    // With data and a library the bookmark button is there to press.
    EXPECT_TRUE(window->toolbar->bookmarksButton()->isEnabled());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), &root.navigation());

    // The panel opens from the toolbar; a click on the reader closes it and empties the filter.
    window->toolbar->tableOfContentsButton()->click();
    EXPECT_TRUE(root.navigation().isPresented());
    // A filter text is set first, so that the empty query after the click proves the dismissal
    // cleared it.
    root.navigation().setQuery(u"yasin"_qs);
    ASSERT_TRUE(root.panelDismissLayer()->isVisible());
    // The point is in the dismiss layer's own coordinates. The click goes to the layer itself,
    // which lies over the reader while the panel is open.
    QTest::mouseClick(root.panelDismissLayer(), Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_FALSE(root.navigation().isPresented());
    EXPECT_EQ(root.navigation().query(), QString());
    EXPECT_FALSE(root.panelDismissLayer()->isVisible());

    // With a writable data folder the reading menu offers the optional edition's download.
    ASSERT_NE(harness.app->editionDownloads(), nullptr);
    window->toolbar->readingMenuButton()->click();
    ASSERT_NE(root.readingMenu(), nullptr);
    const AaMenuView::Scene menu = root.readingMenu()->menu()->currentScene();
    // The card is looked up by its title key, so the test does not depend on the order of the
    // editions in the menu.
    const auto offered = std::find_if(menu.editions.begin(), menu.editions.end(), [](const auto& card) {
        return card.titleKey == u"aa.mushaf.madinah1441"_qs;
    });
    ASSERT_NE(offered, menu.editions.end());
    EXPECT_TRUE(offered->enabled);
    // Closed before the reading mode changes, so the next part starts with no menu open.
    root.closeReadingMenu();

    // The reading mode's segments swap the page reader for the verse reader and back; the position and its
    // selection stay with the window.
    ASSERT_TRUE(window->toolbar->readingModeSegment(ReadingMode::ayah)->isVisible());
    // Selected before the readers are swapped. The last lines of the test find 1:2 still selected,
    // which works only because the selection lives in the window's position and not in the reader
    // being destroyed.
    root.position().select({1, 2}, 1, false);
    window->toolbar->readingModeSegment(ReadingMode::ayah)->click();
    EXPECT_EQ(harness.settings().preferences().readingMode, ReadingMode::ayah);
    // Just one of the two readers exists at a time: choosing verse mode removes the page reader,
    // and choosing page mode below removes the verse reader.
    EXPECT_EQ(root.reader(), nullptr);
    ASSERT_NE(root.ayahReader(), nullptr);
    EXPECT_TRUE(root.ayahReader()->isVisible());
    EXPECT_EQ(root.ayahReader()->geometry(), root.readerContent()->rect());
    // A surah header's capsule there asks for the surah information sheet.
    SurahHeaderView* header = nullptr;
    // The predicate also stores what it finds. The header view for surah 1 may not exist yet right
    // after the switch, so it is polled until it does, and `header` then points at it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (header = root.ayahReader()->headerView(1)) != nullptr; }, 20000));
    ASSERT_TRUE(header->scene().capsule);
    // The click goes to the centre of the capsule as the header's own scene reports it, which
    // keeps the test independent of layout numbers.
    QTest::mouseClick(header, Qt::LeftButton, {}, header->scene().capsule->center().toPoint());
    ASSERT_TRUE(root.surahInfo().request());
    EXPECT_EQ(root.surahInfo().request()->surah, 1);
    ASSERT_NE(root.surahInfoSheet().sheet(), nullptr);
    // Escape in the sheet must clear the request as well, since an old request left behind would
    // still describe an open sheet.
    QTest::keyClick(root.surahInfoSheet().sheet(), Qt::Key_Escape);
    EXPECT_FALSE(root.surahInfo().request());
    window->toolbar->readingModeSegment(ReadingMode::mushaf)->click();
    EXPECT_EQ(root.ayahReader(), nullptr);
    ASSERT_NE(root.reader(), nullptr);
    ASSERT_TRUE(root.position().selection());
    EXPECT_EQ(root.position().selection()->ayah, MushafAyahKey(1, 2));
}

// `panelSlide()` is non-null while a slide runs and null when it is over, so the test uses it to
// tell the start of a movement from its end.
TEST(RootViewTest, TheContentsPanelSlidesInFromTheLeftAndOutBeforeHiding) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    TableOfContentsPanel* panel = root.tableOfContentsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());

    root.navigation().toggle();
    ASSERT_NE(root.panelSlide(), nullptr);
    EXPECT_TRUE(panel->isVisible());
    // At the moment of opening, the panel is visible but stands exactly one panel width left of
    // the window's edge, the slide's starting point.
    EXPECT_EQ(panel->x(), -TableOfContentsPanel::panelWidth);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.panelSlide() == nullptr; }, 20000));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_EQ(panel->height(), root.height());

    // Closing hides the dismiss layer at once; the panel stays visible while it slides out.
    root.navigation().close();
    EXPECT_FALSE(root.panelDismissLayer()->isVisible());
    ASSERT_NE(root.panelSlide(), nullptr);
    EXPECT_TRUE(panel->isVisible());
    // The slide out ends with the panel hidden, so visibility is what is awaited. Afterwards it is
    // back at its off-screen starting position, ready to slide in again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 20000));
    EXPECT_EQ(panel->x(), -TableOfContentsPanel::panelWidth);

    // Reopened while it slides out (at once, so that no machine is too slow to catch the slide), it comes back
    // and stays.
    root.navigation().toggle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.panelSlide() == nullptr; }, 20000));
    // Close and toggle follow each other with no event loop in between, so the second call is sure
    // to meet a running slide. The end of the first slide must not hide the panel that was just
    // reopened.
    root.navigation().close();
    ASSERT_NE(root.panelSlide(), nullptr);
    root.navigation().toggle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.panelSlide() == nullptr; }, 20000));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_TRUE(panel->isVisible());
}

/// The ids of the ayah menu's enabled items once ayah 1:1 is selected; empty when no menu shows.
QStringList ayahMenuItems(RootView& root) {
    // Needs the page reader, so it must not be called in verse mode or without data. The menu is
    // read straight after the selection because it is made at once.
    root.position().select(MushafAyahKey(1, 1), 1, false);
    QStringList ids;
    if (AyahMenuOverlay* menu = root.reader()->ayahMenu()) {
        for (AyahMenuBarButton* button : menu->bar()->buttons()) {
            if (button->isEnabled()) {
                ids.append(button->id());
            }
        }
    }
    // Leaves the window without a selection. A selection the caller made earlier is lost too.
    root.position().dismissSelection();
    return ids;
}

// Compares two applications that differ only in whether a sound output factory is supplied.
TEST(RootViewTest, TheMemorizationBarAndTheAyahMenuReciteThroughTheWindowsRecitation) {
    // Without sound output neither the bar nor the ayah menu offers recitation.
    {
        // The inner block ends this application and its window before the second one is built, so
        // the two never exist together.
        RootViewHarness silent;
        auto window = silent.open();
        EXPECT_FALSE(ayahMenuItems(*window->root).contains(u"play"_qs));
        // Entering memorization is what creates the bar, even without sound. Only its listening
        // control is then unavailable.
        window->root->memorization().enter();
        ASSERT_NE(window->root->memorizationBar(), nullptr);
        EXPECT_FALSE(window->root->memorizationBar()->view()->content().canListen);
    }
    // Declared before the harness, so it is destroyed after the application that took its factory.
    test::FakeAudioPlaybackFactory audio;
    RootViewHarness harness(true, audio.factory());
    auto window = harness.open();
    RootView& root = *window->root;
    EXPECT_TRUE(ayahMenuItems(root).contains(u"play"_qs));
    root.memorization().enter();
    MemorizationBar* bar = root.memorizationBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->view()->content().canListen);
    // The repeat setting starts at once, and each `repeat()` moves it a step on: to three, then to
    // endless.
    EXPECT_EQ(bar->view()->content().repeatTitle, qtTrId("player.repeat.once"));
    bar->repeat();
    EXPECT_EQ(bar->view()->content().repeatTitle, qtTrId("player.repeat.three"));
    bar->repeat();
    EXPECT_EQ(bar->view()->content().repeatTitle, qtTrId("player.repeat.endless"));
}

// Opens the contents with a filter and then the reading menu first, so that each check after the
// focus button shows a real change.
TEST(RootViewTest, FocusModeClosesThePanelsAndHidesTheChrome) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    root.navigation().toggle();
    root.navigation().setQuery(u"al"_qs);
    window->toolbar->readingMenuButton()->click();
    ASSERT_NE(root.readingMenu(), nullptr);

    window->toolbar->focusButton()->click();
    EXPECT_TRUE(root.focus().isActive());
    EXPECT_FALSE(root.navigation().isPresented());
    EXPECT_EQ(root.navigation().query(), QString());
    EXPECT_EQ(root.readingMenu(), nullptr);
    EXPECT_FALSE(window->toolbar->isVisible());
    // In focus the window takes the paper colour instead of the desk colour. Leaving focus must
    // bring the desk colour back, as the last check requires.
    EXPECT_TRUE(root.usesPaperBackground());
    EXPECT_EQ(root.palette().color(QPalette::Window),
              TarviloTheme::of(&root).color(TarviloColorToken::paper));
    // The contents command is withdrawn while focus is active, so a menu that relies on the
    // focused value has nothing to act on.
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);

    root.focus().exit();
    EXPECT_TRUE(window->toolbar->isVisible());
    EXPECT_EQ(root.palette().color(QPalette::Window), TarviloTheme::of(&root).color(TarviloColorToken::desk));
}

TEST(RootViewTest, ThemePreferenceThemesTheWindow) {
    RootViewHarness harness;
    auto window = harness.open();
    // Goes through the shared settings, as a choice in any window would, and the window's palette
    // must follow without waiting.
    harness.settings().update([](ReadingPreferences& p) { p.theme = ReadingTheme::dark; });
    EXPECT_EQ(TarviloTheme::of(window->root), TarviloTheme::dark);
    EXPECT_EQ(window->root->palette().color(QPalette::Window),
              TarviloTheme::dark.color(TarviloColorToken::desk));
}

// The windows share one data model but each handles the preference change itself, so the second
// handler must accept an edition that is already selected.
TEST(RootViewTest, AnEditionChoiceSelectsItOrSnapsBackToTheShownOne) {
    RootViewHarness harness;
    auto first = harness.open();
    auto second = harness.open();
    // Read after both windows have opened, so only the change made by the edition choice is
    // counted.
    const qint64 before = harness.data->generation();

    // Both windows run the handler; the first selects, the second finds it selected. Each launch task
    // follows.
    bool firstDone = false;
    bool secondDone = false;
    first->root->onLaunchTaskDone = [&] { firstDone = true; };
    second->root->onLaunchTaskDone = [&] { secondDone = true; };
    harness.settings().update([](ReadingPreferences& p) { p.mushaf = MushafEdition::madinah1441; });
    EXPECT_EQ(harness.data->edition(), Edition::madinah1441);
    // Exactly one step, although two windows reacted: with a generation of 5 before, it must be 6
    // and not 7.
    EXPECT_EQ(harness.data->generation(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone && secondDone; }, 30000));
    EXPECT_EQ(first->root->position().pageCount(), MushafDataRoots::madinah1441Pages);
    EXPECT_EQ(second->root->seenGeneration(), harness.data->generation());

    // An edition without data cannot be shown: the preference snaps back.
    harness.removeEdition(Edition::indopak15);
    // Files removed from disk go unnoticed until the model lists its editions again. Without this
    // call the choice below would be judged by the old list.
    harness.data->refreshAvailableEditions();
    harness.settings().update([](ReadingPreferences& p) { p.mushaf = MushafEdition::indopak15; });
    EXPECT_EQ(harness.data->edition(), Edition::madinah1441);
    // The preference must return to the shown edition, or the settings would name an edition that
    // no window displays.
    EXPECT_EQ(harness.settings().preferences().mushaf, MushafEdition::madinah1441);
}

/// The ayah menu button of the selected ayah with `id`; null without one.
AyahMenuBarButton* ayahMenuButton(RootView& root, const QString& id) {
    // The button belongs to the menu that exists now. Bookmarking builds the menu anew, so callers
    // fetch the button again afterwards and do not keep the pointer. Disabled buttons are returned
    // too, unlike in `ayahMenuItems`.
    AyahMenuOverlay* menu = root.reader()->ayahMenu();
    if (!menu) {
        return nullptr;
    }
    for (AyahMenuBarButton* button : menu->bar()->buttons()) {
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

/// The bookmark marker the displayed pages are told to draw for `ayah`; none without one (or without a
/// lookup).
std::optional<TarviloBookmarkFolderToken> marker(RootView& root, const MushafAyahKey& ayah) {
    // Looks at the inputs of the spread's right page, so it answers only for the lookup given to
    // that page. Both an absent lookup and an ayah without a bookmark give none.
    const MushafPageInputs& inputs = root.reader()->spreadView()->rightPage()->inputs();
    return inputs.bookmarkToken ? inputs.bookmarkToken(ayah) : std::nullopt;
}

// Prepares a database with old page-based progress before the application starts, then checks that
// the first window's launch task turns it into ayahs.
TEST(RootViewTest, TheLaunchTaskMigratesLegacyProgressAndIndexesTheLibrarysPages) {
    // An earlier version counted page 1 of the reference edition as read.
    RootViewHarness harness(true, {}, [](const QString& userFolder) {
        // The user folder does not exist this early, and the database cannot be created without
        // it.
        ASSERT_TRUE(QDir().mkpath(userFolder));
        const QString path = QDir(userFolder).filePath(QLatin1String(SQLiteLibraryStore::fileName));
        // Creates the database file with its tables and closes it again at the end of the
        // statement. The braces matter: with parentheses the line would declare a variable named
        // `path` instead of making a temporary.
        SQLiteLibraryStore{path};
        // The row is written with plain SQL after the store has closed.
        test::LibraryDatabaseFile(path).execute(u"INSERT INTO read_page (page, read_at) VALUES (1, 100)"_qs);
    });
    BookmarkLibrary* library = harness.app->library();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->hasLegacyProgress());
    // Before the launch task the old page is known only as a page. No ayah counts as read until
    // the library has an index that tells which ayahs stand on it.
    EXPECT_TRUE(library->readAyahs().empty());

    auto window = harness.open();
    EXPECT_FALSE(library->hasLegacyProgress());
    ASSERT_TRUE(library->pageIndex());
    const std::vector<MushafAyahKey> page = library->pageIndex()->ayahsOnPages(PageRange::single(1));
    // Guards the comparison below: with an empty page, two empty sets would match and prove
    // nothing.
    ASSERT_FALSE(page.empty());
    // The migrated progress must be precisely the ayahs of page 1, with nothing added from
    // neighbouring pages.
    EXPECT_EQ(library->readAyahs(), std::set<MushafAyahKey>(page.begin(), page.end()));
    EXPECT_EQ(library->readPages(), std::set<qint64>{1});
}

TEST(RootViewTest, CommittedPagesAreMarkedReadInTheLibrary) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    BookmarkLibrary& library = *harness.app->library();
    ASSERT_TRUE(library.readAyahs().empty());

    // Recording the page without counting it (the window went inactive) marks nothing.
    root.position().commitCurrentPage(false);
    EXPECT_TRUE(library.readAyahs().empty());

    // Taken before the commit, so the comparison uses the pages that were in view when they were
    // counted.
    const PageRange visible = root.position().visiblePages();
    root.position().commitCurrentPage(true);
    const std::vector<MushafAyahKey> read = library.pageIndex()->ayahsOnPages(visible);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(library.readAyahs(), std::set<MushafAyahKey>(read.begin(), read.end()));
    // The page itself must also count as read, which follows from its ayahs being read.
    EXPECT_TRUE(library.readPages().contains(visible.lower));
}

// Reading progress and a note are both made while another connection holds the database, and both
// must survive until they can be written.
TEST(RootViewTest, ReadingAndANoteThatALockKeptOutAreWrittenAtQuitOnceTheLockIsGone) {
    RootViewHarness harness;
    // The same file the application opened, since the lock has to be on its database and the final
    // check reads it directly.
    const QString path = harness.folders.folder.filePath(u"data/Tarvilo/"_qs) + QLatin1String(SQLiteLibraryStore::fileName);
    auto window = harness.open();
    BookmarkLibrary& library = *harness.app->library();
    NoteLibrary& notes = *harness.app->notes();
    // Held through a pointer so that the lock can be released in the middle of the test. It is
    // taken after the window has opened, so start-up itself is not blocked.
    auto lock = std::make_unique<test::LibraryLock>(path, test::LibraryLock::Kind::exclusive);
    const PageRange visible = window->root->position().visiblePages();
    window->root->position().commitCurrentPage(true);
    const std::vector<MushafAyahKey> read = library.pageIndex()->ayahsOnPages(visible);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(library.readAyahs(), std::set<MushafAyahKey>(read.begin(), read.end())) << "shown at once";
    // A false result means the note is not on disk yet, not that it is lost. It remains as a
    // pending write.
    EXPECT_FALSE(notes.save({1, 1}, u"Pembuka"_qs, {}, {}));

    // Still locked, the last try gives up within its wait and keeps both.
    EXPECT_FALSE(harness.app->finishLibraryWrites(std::chrono::milliseconds(50)));
    EXPECT_TRUE(library.hasPendingWrites());
    EXPECT_TRUE(notes.hasPendingWrites());

    // The lock goes; quitting (the windows first, then the application) writes both.
    lock.reset();
    // The window goes first because its root view works with the application. Destroying the
    // application then makes the last attempt to write, this time without a lock.
    window.reset();
    harness.app.reset();
    // A new store opened after the application is gone sees only what reached the file, so a value
    // held in memory cannot pass for a saved one.
    SQLiteLibraryStore stored(path);
    EXPECT_EQ(stored.readAyahs().size(), read.size());
    ASSERT_TRUE(stored.note(1, 1));
    EXPECT_EQ(stored.note(1, 1)->text, u"Pembuka"_qs);
}

// Follows one bookmark from storage to the page and another from the ayah menu to storage, the
// page and the menu's own title.
TEST(RootViewTest, StoredBookmarksShowOnThePageAndTheAyahMenuTogglesThem) {
    RootViewHarness harness;
    BookmarkLibrary& library = *harness.app->library();
    ASSERT_TRUE(harness.data->pageIndex());
    const std::vector<MushafAyahKey> page = harness.data->pageIndex()->ayahsOnPages(PageRange::single(1));
    ASSERT_GE(page.size(), 2U);
    // A bookmark stored before the window opens, in the memorization folder.
    ASSERT_TRUE(library.toggleBookmark(page[0]));
    // Moved to another folder so that its marker differs from the one a new bookmark gets from the
    // menu further down.
    library.move(*library.bookmark(page[0]), library.folders().front());

    auto window = harness.open();
    RootView& root = *window->root;
    // The marker lookup is read from the displayed pages, so the reader must have a spread on
    // screen first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.reader()->displayed().has_value(); }, 30000));
    EXPECT_EQ(marker(root, page[0]), TarviloBookmarkFolderToken::bookmarkFolderMemorization);
    EXPECT_EQ(marker(root, page[1]), std::nullopt);

    // The ayah menu bookmarks through the library; the pages are drawn again and the menu follows.
    root.position().select(page[1], 1, false);
    AyahMenuBarButton* bookmark = ayahMenuButton(root, u"bookmark"_qs);
    ASSERT_NE(bookmark, nullptr);
    EXPECT_EQ(bookmark->title(), qtTrId("ayahmenu.bookmark"));
    // Copied before the click, because the click replaces the menu and its geometry could not be
    // asked for afterwards.
    const QRect placed = root.reader()->ayahMenu()->geometry();
    bookmark->click();
    EXPECT_TRUE(library.isBookmarked(page[1]));
    // The lookup answers with the new state at once, before the page has been drawn again.
    EXPECT_EQ(marker(root, page[1]), TarviloBookmarkFolderToken::bookmarkFolderCustom);
    MushafPageView* shown = root.reader()->spreadView()->rightPage();
    // Read after the click on purpose. The inputs have changed but the new scene comes later, so a
    // higher number proves that the page was really redrawn with the marker.
    const quint64 scenes = shown->sceneGeneration();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->sceneGeneration() > scenes; }, 10000));
    ASSERT_NE(ayahMenuButton(root, u"bookmark"_qs), nullptr);
    EXPECT_EQ(ayahMenuButton(root, u"bookmark"_qs)->title(), qtTrId("ayahmenu.bookmark.remove"));
    // The menu made anew stays where it was, centred above the page's bottom.
    const QRect replaced = root.reader()->ayahMenu()->geometry();
    EXPECT_EQ(replaced.bottom(), placed.bottom());
    // The new title may change the menu's width, and the centre of an integer rectangle can then
    // move by a pixel through rounding.
    EXPECT_LE(std::abs(replaced.center().x() - placed.center().x()), 1);
    // A fresh lookup is needed here too, since `bookmark` belonged to the menu that was replaced.
    ayahMenuButton(root, u"bookmark"_qs)->click();
    EXPECT_FALSE(library.isBookmarked(page[1]));
    EXPECT_EQ(marker(root, page[1]), std::nullopt);
}

TEST(RootViewTest, ALibraryThatCannotOpenLeavesTheReaderWithoutBookmarks) {
    // A folder stands where the library database should be.
    RootViewHarness harness(true, {}, [](const QString& userFolder) {
        // `mkpath` makes a directory with the database's file name. SQLite cannot open a directory
        // as a database, so opening the library fails every time.
        ASSERT_TRUE(QDir().mkpath(QDir(userFolder).filePath(QLatin1String(SQLiteLibraryStore::fileName))));
    });
    ASSERT_EQ(harness.app->library(), nullptr);
    // Notes are kept in the same database, so they are unavailable together with the library.
    EXPECT_EQ(harness.app->notes(), nullptr);
    auto window = harness.open();
    RootView& root = *window->root;
    ASSERT_NE(root.reader(), nullptr);
    EXPECT_TRUE(root.navigation().contents());
    EXPECT_EQ(root.position().pageCount(), MushafDataRoots::madinah1405Pages);
    const QStringList items = ayahMenuItems(root);
    // The menu itself still has to appear. Otherwise the missing items below would only show that
    // there is no menu.
    EXPECT_FALSE(items.isEmpty());
    EXPECT_FALSE(items.contains(u"bookmark"_qs));
    EXPECT_FALSE(items.contains(u"tafsir"_qs)) << "the study panel needs the note library";
    // Committing a page must cope with a null library; reaching the next line is the check.
    root.position().commitCurrentPage(true);
    EXPECT_FALSE(window->toolbar->bookmarksButton()->isEnabled());
}

TEST(RootViewTest, TheBookmarkButtonOpensTheSheetWhichEveryWayOutCloses) {
    RootViewHarness harness;
    BookmarkLibrary& library = *harness.app->library();
    // Page 2 is used because the window starts elsewhere, so the row clicked later has to move the
    // reader.
    const std::vector<MushafAyahKey> page = harness.data->pageIndex()->ayahsOnPages(PageRange::single(2));
    ASSERT_FALSE(page.empty());
    // Stored before the window opens, which gives the sheet exactly one row, as checked before it
    // is clicked.
    library.toggleBookmark(page.front());
    auto window = harness.open();
    RootView& root = *window->root;
    BookmarkSheetPresenter* sheets = root.bookmarkSheet();
    ASSERT_NE(sheets, nullptr);
    EXPECT_FALSE(sheets->showsBookmarks());

    window->toolbar->bookmarksButton()->click();
    ASSERT_TRUE(sheets->showsBookmarks());
    ASSERT_NE(sheets->sheet(), nullptr);
    EXPECT_TRUE(sheets->sheet()->isVisible());
    EXPECT_EQ(sheets->sheet()->parentWidget(), &window->window);
    // Window modal, so the sheet blocks only the window it belongs to and other reading windows
    // stay usable.
    EXPECT_EQ(sheets->sheet()->windowModality(), Qt::WindowModal);
    ASSERT_NE(sheets->screen(), nullptr);
    ASSERT_TRUE(sheets->screen()->khatamMap()) << "the window's table of contents reaches the screen";
    EXPECT_FALSE(sheets->screen()->snippets().empty()) << "the edition's glyphs reach the rows";

    // Escape closes the sheet.
    QTest::keyClick(sheets->screen(), Qt::Key_Escape);
    EXPECT_FALSE(sheets->showsBookmarks());
    // The presented state changes at once but the sheet widget is let go later, so this part is
    // polled.
    QTRY_VERIFY(sheets->sheet() == nullptr);

    // The window manager's close asks the same.
    window->toolbar->bookmarksButton()->click();
    QCloseEvent close;
    // Sends the event that Qt delivers when a window is closed from outside, without needing a
    // window manager in the test.
    QCoreApplication::sendEvent(sheets->sheet(), &close);
    EXPECT_FALSE(sheets->showsBookmarks());

    // A bookmark row moves the reader to its page and closes the sheet.
    window->toolbar->bookmarksButton()->click();
    ASSERT_EQ(sheets->screen()->bookmarkButtons().size(), 1u);
    sheets->screen()->bookmarkButtons().front()->click();
    EXPECT_FALSE(sheets->showsBookmarks());
    EXPECT_EQ(root.position().page(), 2);

    // Losing the page source closes an open sheet.
    window->toolbar->bookmarksButton()->click();
    // The sheet's rows and map depend on the page source, so it cannot stay open without one.
    sheets->setSource(std::nullopt);
    EXPECT_FALSE(sheets->showsBookmarks());
    sheets->open();
    EXPECT_FALSE(sheets->showsBookmarks()) << "no page source, no sheet";
}

// Covers the study panel's whole life and then the surah sheet, both of which are reached from the
// page reader.
TEST(RootViewTest, TheAyahMenuOpensTheStudyPanelBesideTheReaderAndFramesTheSurahSheet) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    TadabburPanelPresenter& study = root.studyPanel();
    // The width before the panel opens is the reference for the narrowing and for the recovery at
    // the end.
    const int fullWidth = root.readerContent()->width();
    EXPECT_EQ(study.panel(), nullptr);

    root.position().select(MushafAyahKey(1, 2), 1, false);
    AyahMenuBarButton* tafsir = ayahMenuButton(root, u"tafsir"_qs);
    ASSERT_NE(tafsir, nullptr);
    tafsir->click();
    TadabburPanel* panel = study.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->inputs().ayah, MushafAyahKey(1, 2));
    EXPECT_EQ(panel->inputs().reference, u"QS. Al-Fatihah: 2"_qs);
    EXPECT_EQ(panel->inputs().openCount, 1);
    // Sizes are compared only after the slide has ended, as the reader's width is not settled
    // while it runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return study.slide() == nullptr; }, 20000));
    // The reader narrows by the panel, which stands at the right edge.
    EXPECT_EQ(root.readerContent()->width(), fullWidth - 400);
    // `QRect::right()` is the left edge plus the width minus one. With a full width of 900 the
    // reader gets 500, the panel starts at 500 and its right edge is 500 + 399 = 899.
    EXPECT_EQ(panel->geometry().right(), root.readerContent()->width() + 399);
    EXPECT_EQ(panel->height(), root.readerContent()->height());

    // The panel's choices reach the reading preferences and come back as inputs.
    panel->chooseTafsir(u"mokhtasar"_qs);
    panel->changeTextSize(ReadingTextSize::larger_);
    EXPECT_EQ(harness.settings().preferences().tafsirId, u"mokhtasar"_qs);
    EXPECT_EQ(panel->inputs().tafsirId, u"mokhtasar"_qs);
    EXPECT_EQ(panel->inputs().textSize, ReadingTextSize::larger_);
    // A link to an ayah the edition places moves the reader there and the panel with it.
    panel->openLink({1, 5});
    EXPECT_EQ(root.position().selection()->ayah, MushafAyahKey(1, 5));
    EXPECT_EQ(panel->inputs().ayah, MushafAyahKey(1, 5));
    // Following a link moves the open panel to another ayah and is not a new opening, so the count
    // stays at 1.
    EXPECT_EQ(panel->inputs().openCount, 1);
    // Surah 114 has six ayahs, so no page holds 114:9 and the panel must stay at 1:5.
    panel->openLink({114, 9});
    EXPECT_EQ(panel->inputs().ayah, MushafAyahKey(1, 5)) << "an ayah with no page opens nothing";

    // Escape in the panel closes it; it slides out and the reader takes its width back.
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(root.position().tadabburAyah());
    // The presenter gives up the panel at once, while the reader regains its width only when the
    // slide out is over. That is why only the width is awaited.
    EXPECT_EQ(study.panel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.readerContent()->width() == fullWidth; }, 20000));

    // A surah frame asks for the information sheet; every request makes a fresh sheet.
    root.reader()->onSurahInfo(2);
    ASSERT_TRUE(root.surahInfo().request());
    EXPECT_EQ(root.surahInfo().request()->surah, 2);
    SurahInfoSheetModifier& sheets = root.surahInfoSheet();
    ASSERT_NE(sheets.sheet(), nullptr);
    EXPECT_EQ(sheets.sheet()->size(), QSize(520, 600));
    SurahInfoSheet* first = sheets.content();
    ASSERT_NE(first, nullptr);
    // The content loads in the background. Waiting for any phase but loading lets a failed load
    // show up in the next check instead of as a timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->phase() != SurahInfoSheet::Phase::loading; }, 20000));
    EXPECT_EQ(first->phase(), SurahInfoSheet::Phase::loaded);
    // The same surah is asked for again on purpose: the request must not be ignored as unchanged,
    // and the new sheet starts loading from the beginning.
    root.reader()->onSurahInfo(2);
    ASSERT_NE(sheets.content(), nullptr);
    EXPECT_NE(sheets.content(), first);
    EXPECT_EQ(sheets.content()->phase(), SurahInfoSheet::Phase::loading);
    // Its size buttons write the long-text size of the preferences; Escape clears the request.
    sheets.content()->sizeControl()->decrease();
    // One step down from the initial size gives `large`. The value is read from the preferences,
    // not from the sheet.
    EXPECT_EQ(harness.settings().preferences().longTextSize, ReadingTextSize::large);
    QTest::keyClick(sheets.sheet(), Qt::Key_Escape);
    EXPECT_FALSE(root.surahInfo().request());
    EXPECT_EQ(sheets.sheet(), nullptr);
}

TEST(RootViewTest, TheStudyPanelAndThePlayerBarOpenTheSettingsWindow) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    // The settings window is created on first demand, so none exists before a button asks for it.
    EXPECT_EQ(harness.app->settingsWindow(), nullptr);

    // The study panel's settings buttons open the settings window.
    root.position().select(MushafAyahKey(1, 2), 1, false);
    AyahMenuBarButton* tafsir = ayahMenuButton(root, u"tafsir"_qs);
    ASSERT_NE(tafsir, nullptr);
    tafsir->click();
    TadabburPanel* panel = root.studyPanel().panel();
    ASSERT_NE(panel, nullptr);
    // Checks that the window connected the callback before the panel is asked to use it.
    ASSERT_TRUE(panel->callbacks().openSettings);
    panel->openSettings();
    SettingsWindow* settings = harness.app->settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());

    // The player bar's notice asks for the reciter downloads.
    settings->hide();
    RecitationPlayerBar* bar = root.playerBar();
    ASSERT_NE(bar, nullptr);
    // An empty `std::function` would throw when called, so its presence is asserted first.
    ASSERT_TRUE(bar->view()->onOpenDownloads);
    bar->view()->onOpenDownloads();
    EXPECT_EQ(harness.app->settingsWindow(), settings) << "one settings window";
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->root().tab(), SettingsTab::downloads);
}

// Start-up registers the two checks without scheduling them; the first window to appear does that
// for the whole application.
TEST(RootViewTest, TheDailyChecksAreScheduledOnceWhenTheFirstWindowAppears) {
    RootViewHarness harness;
    // A reference to the fakes kept by the sample folders, so the counts below are live values.
    std::map<QString, std::shared_ptr<test::FakeBackgroundActivity>>& activities = harness.folders.activities;
    const QString checks[] = {QLatin1String(TranslationUpdateService::backgroundActivityIdentifier),
                              QLatin1String(AppUpdateService::backgroundActivityIdentifier)};
    for (const QString& check : checks) {
        ASSERT_EQ(activities.count(check), 1U) << check.toStdString();
        EXPECT_EQ(activities.at(check)->scheduleCount, 0) << "start-up scheduled " << check.toStdString();
    }
    auto first = harness.open();
    auto second = harness.open();
    // A second window and a window shown again are both new occasions to schedule. The counts must
    // still be 1 afterwards.
    first->window.hide();
    first->window.show();
    for (const QString& check : checks) {
        EXPECT_EQ(activities.at(check)->scheduleCount, 1) << check.toStdString();
        EXPECT_TRUE(activities.at(check)->scheduled) << check.toStdString();
    }
}

/// Opens the window's search as its panel would, without preparing an engine.
void presentSearch(RootView& root, const ReadingSettings& settings) {
    // With null in place of the engine's parts, only the presented state and what depends on it
    // are under test. A failed assertion here ends just this helper, not the calling test.
    root.search().present(nullptr, nullptr, std::nullopt, settings.preferences().translation, nullptr);
    ASSERT_TRUE(root.search().isPresented());
}

/// Sends Escape to the reader, as when it has the keyboard focus; true when some view took it.
bool pressEscape(RootView& root) {
    // Qt offers a key event that a widget leaves alone to its parent widgets in turn, so a view
    // above the reader can take it. The accepted flag then tells whether one did.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(root.reader(), &press);
    return press.isAccepted();
}

TEST(RootViewTest, SearchCoversTheReaderAndClosesOnEveryWayOut) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    EXPECT_NE(root.search().index(), nullptr);
    EXPECT_FALSE(root.search().isPresented());

    // While search is open the reader behaves as covered and the contents command is withdrawn.
    presentSearch(root, harness.settings());
    EXPECT_TRUE(root.reader()->isNavigationPanelOpen());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);

    // Escape passes the reader by and closes search; with search closed nobody takes it.
    EXPECT_TRUE(pressEscape(root));
    EXPECT_FALSE(root.search().isPresented());
    EXPECT_FALSE(root.reader()->isNavigationPanelOpen());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), &root.navigation());
    // With nothing left to close, the key must remain unaccepted. A view that swallowed it
    // regardless would fail here.
    EXPECT_FALSE(pressEscape(root));

    presentSearch(root, harness.settings());
    window->toolbar->focusButton()->click();
    EXPECT_TRUE(root.focus().isActive());
    EXPECT_FALSE(root.search().isPresented());
    root.focus().exit();

    presentSearch(root, harness.settings());
    bool done = false;
    root.onLaunchTaskDone = [&] { done = true; };
    root.runLaunchTask();
    // Checked before waiting, because the launch task closes search as it starts and not when it
    // ends.
    EXPECT_FALSE(root.search().isPresented());
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    root.onLaunchTaskDone = nullptr;
}

TEST(RootViewTest, TheToolbarAndTheSearchCommandOpenSearchAndAResultMovesToItsPage) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    // The command object is found through the window's focused values, the same way a menu command
    // would find it.
    auto* request = window->focused->value<SearchRequest>(QLatin1String(SearchRequest::focusKey));
    ASSERT_NE(request, nullptr) << "a window with data offers search";

    // Opening search closes the contents and empties their filter, and shows the panel.
    root.navigation().setPresented(true);
    root.navigation().setQuery(u"yasin"_qs);
    window->toolbar->searchButton()->click();
    EXPECT_TRUE(root.search().isPresented());
    EXPECT_FALSE(root.navigation().isPresented());
    EXPECT_EQ(root.navigation().query(), QString());
    ASSERT_NE(root.searchPresenter().panel(), nullptr);
    EXPECT_TRUE(root.searchPresenter().panel()->isVisible());
    // Checked right after the click: the panel must be there while the search engine is still
    // being prepared.
    EXPECT_TRUE(root.search().isPreparing());
    // A second request while it is open changes nothing.
    request->open();
    EXPECT_TRUE(root.search().isPresented());

    // A chosen surah moves the reading position to its start page, selects nothing and closes search.
    root.position().select({1, 1}, 1, false);
    root.searchPresenter().panel()->open(SearchItem(SearchItem::Surah{{2, u"Al-Baqarah"_qs, u"البقرة"_qs, 286, 2, 2}}));
    EXPECT_EQ(root.position().page(), 2);
    EXPECT_FALSE(root.position().selection());
    EXPECT_FALSE(root.search().isPresented());

    // Without a page source the request is withdrawn.
    harness.removeEdition(MushafLayoutEdition::madinah1405);
    // The reload finds the shown edition gone, so the window loses its page source and the command
    // with it.
    harness.data->reload();
    EXPECT_EQ(window->focused->value(QLatin1String(SearchRequest::focusKey)), nullptr);
    // The view's own entry point must refuse as well, because the toolbar and the command are not
    // the only ways to call it.
    root.openSearch();
    EXPECT_FALSE(root.search().isPresented());
}

TEST(RootViewTest, LosingThePageSourceEndsFocusAndMemorizationAndShowsTheDataPanel) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    presentSearch(root, harness.settings());
    root.focus().enter();
    root.memorization().enter();
    // Every edition is removed, so the data model has none left to fall back on when it reloads.
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        harness.removeEdition(edition);
    }
    harness.data->reload();
    ASSERT_FALSE(harness.data->source());
    // Focus hides the toolbar, so staying in it without pages would leave the data panel with no
    // controls around it.
    EXPECT_FALSE(root.focus().isActive());
    EXPECT_FALSE(root.memorization().isActive());
    EXPECT_FALSE(root.search().isPresented());
    EXPECT_TRUE(root.showsDataPanel());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);
}

TEST(RootViewTest, AnOutsideAyahLinkClosesThePanelsThenRevealsAndSelectsTheAyah) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    // Opens every panel that can cover the reader, so that the link has all of them to close.
    root.navigation().toggle();
    root.navigation().setQuery(u"baqarah"_qs);
    root.toggleReadingMenu();
    ASSERT_NE(root.readingMenu(), nullptr);
    // Panels close in order: the table of contents before its filter empties, then search, then the menu.
    std::vector<QString> order;
    QObject::connect(&root.navigation(), &TableOfContentsModel::isPresentedChanged,
                     [&] { order.push_back(u"presented:"_qs + root.navigation().query()); });
    // Each entry records the state of something that should close later, which makes the order
    // visible from within the signal.
    QObject::connect(&root.search(), &SearchModel::isPresentedChanged, [&] {
        order.push_back(root.readingMenu() ? u"search, menu open"_qs : u"search, menu closed"_qs);
    });
    presentSearch(root, harness.settings());
    // Opening search above emitted a signal too. Only what the link causes should be in the list.
    order.clear();

    root.openUrl(QUrl(u"tarvilo://ayah/2/3"_qs));
    EXPECT_FALSE(root.navigation().isPresented());
    EXPECT_EQ(root.navigation().query(), QString());
    EXPECT_FALSE(root.search().isPresented());
    // The first entry holds the query, so the contents closed before their filter was emptied. The
    // second says the menu was still open when search closed.
    EXPECT_EQ(order, (std::vector<QString>{u"presented:baqarah"_qs, u"search, menu open"_qs}));
    EXPECT_EQ(root.readingMenu(), nullptr);
    EXPECT_EQ(root.position().page(), 2);
    ASSERT_TRUE(root.position().selection());
    EXPECT_EQ(root.position().selection()->ayah, (MushafAyahKey{2, 3}));
    // Selecting alone would not bring the ayah into view, so the link must also leave a request to
    // reveal it.
    EXPECT_TRUE(root.position().revealRequest());
    EXPECT_FALSE(harness.launcher.pending());
}

TEST(RootViewTest, OtherOutsideRequestsOnlyJumpAndBadOnesChangeNothing) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;

    using Error = std::optional<ReadingIntentError>;
    // Wraps a call that reports no error in the signature the table uses. It always returns an
    // empty error, which fits the silent failure expected of desktop search items.
    const auto spotlight = [&](const QString& identifier) {
        root.continueSpotlightItem(identifier);
        return Error();
    };
    const auto link = [&](const char* url) { return root.openUrl(QUrl(QString::fromLatin1(url))); };
    struct Case {
        const char* name;
        std::function<Error()> request;
        /// The page the window then shows; none when nothing may move or close.
        std::optional<qint64> page;
        /// Why a link cannot be opened; the desktop's own search items fail silently.
        Error error = std::nullopt;
    };
    const ReadingIntentError unrecognized(ReadingIntentError::Kind::unrecognizedReference);
    // The cases cover each way in and each reason to refuse. Surah numbers end at 114, so 115 is
    // out of range, and surah 1 has seven ayahs, so `ayah/1/8` has the right form but no page.
    const Case cases[] = {
        {"continue reading naming an ayah",
         [&] {
             harness.launcher.continueReading();
             return Error();
         },
         2},
        {"surah item", [&] { return spotlight(u"com.brenmoor.tarvilo.surah.2"_qs); }, 2},
        {"continue link", [&] { return link("tarvilo://continue"); }, 2},
        {"surah outside the table", [&] { return spotlight(u"com.brenmoor.tarvilo.surah.115"_qs); },
         std::nullopt},
        {"surah item of another prefix", [&] { return spotlight(u"com.other.surah.2"_qs); }, std::nullopt},
        {"surah item with trailing text", [&] { return spotlight(u"com.brenmoor.tarvilo.surah.2x"_qs); },
         std::nullopt},
        {"empty identifier", [&] { return spotlight(QString()); }, std::nullopt},
        {"link of no accepted form", [&] { return link("tarvilo://ayah/115/1"); }, std::nullopt,
         unrecognized},
        {"link to an ayah the surah lacks", [&] { return link("tarvilo://ayah/999/1"); }, std::nullopt,
         unrecognized},
        {"link of another scheme", [&] { return link("file:///etc/passwd"); }, std::nullopt, unrecognized},
        {"ayah without a page", [&] { return link("tarvilo://ayah/1/8"); }, std::nullopt, unrecognized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state: page 1 with 1:1 selected, the contents open and
        // page 2 saved as last read. A request that works ends on page 2, so it can be told from
        // one that did nothing.
        root.position().jump(1);
        root.position().select(MushafAyahKey{1, 1}, 1, false);
        // The saved position names ayah 2:3, yet continuing must only jump to its page. The check
        // for no selection below depends on that.
        LastReadStore(harness.folders.defaults).save(LastReadPosition(2, MushafAyahKey{2, 3}));
        root.navigation().setPresented(true);
        EXPECT_EQ(c.request(), c.error);
        if (c.page) {
            EXPECT_EQ(root.position().page(), *c.page);
            EXPECT_FALSE(root.position().selection());
            EXPECT_FALSE(root.navigation().isPresented());
        } else {
            // A refused request must be refused before anything closes. Page, selection and
            // contents are all as they were set.
            EXPECT_EQ(root.position().page(), 1);
            EXPECT_TRUE(root.position().selection());
            EXPECT_TRUE(root.navigation().isPresented());
        }
        // Holds for both outcomes. A bad request left pending would be tried again by the next
        // window.
        EXPECT_FALSE(harness.launcher.pending());
    }
}

TEST(RootViewTest, ARequestMadeBeforeAnyWindowIsAppliedByTheFirstOne) {
    RootViewHarness harness;
    // With no window to take it, the launcher keeps the request until one opens.
    harness.launcher.open(QUrl(u"tarvilo://ayah/2/3"_qs));
    ASSERT_TRUE(harness.launcher.pending());
    auto window = harness.open();
    EXPECT_FALSE(harness.launcher.pending());
    // Being on page 2 with 2:3 selected shows that the request was applied in addition to the
    // normal start of the window.
    EXPECT_EQ(window->root->position().page(), 2);
    ASSERT_TRUE(window->root->position().selection());
    EXPECT_EQ(window->root->position().selection()->ayah, (MushafAyahKey{2, 3}));

    // A second window finds nothing left to apply: it only restores the last-read page, selecting nothing.
    auto second = harness.open();
    EXPECT_FALSE(second->root->position().selection());
}

// The request must outlive a window that cannot place it, so that it can still be honoured once
// data is there.
TEST(RootViewTest, AWindowWithoutDataLeavesTheRequestPending) {
    RootViewHarness harness;
    harness.launcher.open(QUrl(u"tarvilo://ayah/2/3"_qs));
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        harness.removeEdition(edition);
    }
    harness.data->reload();
    ASSERT_FALSE(harness.data->source());
    auto window = harness.open();
    // An explicit second attempt, after the one the opening window may have made, must not use up
    // the request either.
    window->root->applyPendingDestination();
    EXPECT_TRUE(window->root->showsDataPanel());
    EXPECT_TRUE(harness.launcher.pending());
}

/// Makes `window` the active one and waits until the application has seen it.
void activateMainWindow(MainWindow& window) {
    // Activation passes through the windowing system and is not immediate, so the focus is polled.
    // The application judges which window was active last from what it has seen, not from this
    // call.
    window.activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 5000));
}

TEST(RootViewTest, TheRouterOpensAWindowWhenNoneIsOpen) {
    RootViewHarness harness;
    ASSERT_TRUE(harness.app->mainWindows().empty());
    // The router makes the window itself and the request is applied before the call returns, so
    // the checks below need no waiting.
    harness.app->outsideRequests().openUrl(QUrl(u"tarvilo://ayah/2/3"_qs));
    ASSERT_EQ(harness.app->mainWindows().size(), 1u);
    MainWindow* window = harness.app->mainWindows().front();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->rootView().position().page(), 2);
    ASSERT_TRUE(window->rootView().position().selection());
    EXPECT_EQ(window->rootView().position().selection()->ayah, (MushafAyahKey{2, 3}));
    EXPECT_FALSE(harness.launcher.pending());
}

TEST(RootViewTest, OnlyTheWindowTheRouterRaisesTakesTheRequest) {
    RootViewHarness harness;
    OutsideRequestRouter& router = harness.app->outsideRequests();
    MainWindow* older = harness.app->newMainWindow();
    MainWindow* newer = harness.app->newMainWindow();
    // Both windows must have finished loading, or a page jump in the table below could be undone
    // by a launch task still running.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return older->rootView().navigation().contents() && newer->rootView().navigation().contents();
        },
        30000));

    struct Case {
        const char* name;
        /// The window that was active last: the older one or the newer one.
        bool olderActive;
        std::function<void()> request;
        qint64 page;
        /// The ayah an ayah request selects; none for requests that only jump.
        std::optional<MushafAyahKey> selects;
    };
    // The active window alternates between newer and older, so a router that always picked the
    // first or the last window would fail. A false result from a router action means that no error
    // was returned.
    const Case cases[] = {
        {"link", false, [&] { router.openUrl(QUrl(u"tarvilo://ayah/1/2"_qs)); }, 1, MushafAyahKey{1, 2}},
        {"desktop search pick", true,
         [&] { router.continueSpotlightItem(u"com.brenmoor.tarvilo.surah.2"_qs); }, 2, std::nullopt},
        {"open-ayah action", false, [&] { EXPECT_FALSE(router.openAyah(u"1:3"_qs)); }, 1,
         MushafAyahKey{1, 3}},
        {"continue-reading action", true,
         [&] {
             LastReadStore(harness.folders.defaults).save(LastReadPosition(2, MushafAyahKey{2, 1}));
             EXPECT_FALSE(router.continueReading());
         },
         2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow* active = c.olderActive ? older : newer;
        MainWindow* other = c.olderActive ? newer : older;
        // Two windows on different pages: the active one away from where the request leads, the other one
        // there already with its table of contents open, which a request taken by it would close.
        active->rootView().position().jump(c.page == 1 ? 2 : 1);
        other->rootView().position().jump(c.page);
        other->rootView().navigation().setPresented(true);
        // Done after both windows are arranged, so that nothing in the preparation changes which
        // one was active last.
        activateMainWindow(*active);
        c.request();
        EXPECT_EQ(&router.raiseWindow(), active);
        EXPECT_EQ(active->rootView().position().page(), c.page);
        if (c.selects) {
            ASSERT_TRUE(active->rootView().position().selection());
            EXPECT_EQ(active->rootView().position().selection()->ayah, *c.selects);
        } else {
            EXPECT_FALSE(active->rootView().position().selection());
        }
        EXPECT_EQ(other->rootView().position().page(), c.page);
        EXPECT_FALSE(other->rootView().position().selection());
        // The contents still being open is the actual proof for the other window, which was
        // already on the target page and would otherwise look the same.
        EXPECT_TRUE(other->rootView().navigation().isPresented());
        // Resets the other window, which may be the active one in the next case.
        other->rootView().navigation().close();
        EXPECT_FALSE(harness.launcher.pending());
    }

    // A request addressed to a window that closes before taking it is left to any other window.
    {
        // While this object lives, requests are addressed to the newer window's root view. It ends
        // with the block, but the request keeps its address.
        const ReadingLauncher::Addressing forNewer(harness.launcher, &newer->rootView());
        older->rootView().position().jump(1);
        // With the launcher's signals blocked, no window hears of the request and it stays
        // pending. The address alone then decides who may take it.
        QSignalBlocker quiet(&harness.launcher);
        harness.launcher.open(QUrl(u"tarvilo://ayah/2/4"_qs));
    }
    // The older window asks for the request and is turned away, as the window it is addressed to
    // still exists.
    older->rootView().applyPendingDestination();
    EXPECT_TRUE(harness.launcher.pending());
    EXPECT_EQ(older->rootView().position().page(), 1);
    // Destroying the addressee frees the request. The same call that had no effect before now
    // moves the older window to page 2.
    delete newer;
    older->rootView().applyPendingDestination();
    EXPECT_FALSE(harness.launcher.pending());
    EXPECT_EQ(older->rootView().position().page(), 2);
    EXPECT_EQ(&router.raiseWindow(), older);
}

TEST(RootViewTest, EachLaunchTaskPutsTheLoadedSurahsIntoTheDesktopSearch) {
    RootViewHarness harness;
    ASSERT_NE(harness.searchIndex, nullptr);
    EXPECT_EQ(harness.app->searchableIndex(), harness.searchIndex);
    // Making the index adds nothing to it. Items come from a window's launch task.
    EXPECT_TRUE(harness.searchIndex->calls.empty());

    auto window = harness.open();
    RootView& root = *window->root;
    ASSERT_TRUE(root.navigation().contents());
    ASSERT_FALSE(root.navigation().contents()->surahs().empty());
    // One indexing run makes two calls on the index, so the count is 2 after the first launch
    // task, 4 after the edition change and still 4 after the run without data.
    EXPECT_EQ(harness.searchIndex->calls.size(), 2u);
    const std::vector<SearchableItem> first = SurahSpotlightIndexer::items(*root.navigation().contents());
    EXPECT_EQ(harness.searchIndex->items, first);

    // Another edition: its launch task replaces the surah items with that edition's, a left-over one too.
    SearchableItem leftOver = first.back();
    leftOver.uniqueIdentifier = SurahSpotlightIdentifier::identifier(114);
    harness.searchIndex->items.push_back(leftOver);
    bool done = false;
    root.onLaunchTaskDone = [&] { done = true; };
    harness.settings().update([](ReadingPreferences& p) { p.mushaf = MushafEdition::madinah1441; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    ASSERT_EQ(harness.data->edition(), Edition::madinah1441);
    ASSERT_TRUE(root.navigation().contents());
    EXPECT_EQ(harness.searchIndex->calls.size(), 4u);
    const std::vector<SearchableItem> second = SurahSpotlightIndexer::items(*root.navigation().contents());
    EXPECT_EQ(harness.searchIndex->items, second);

    // Without edition data there are no contents and nothing is indexed.
    done = false;
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        harness.removeEdition(edition);
    }
    harness.data->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    EXPECT_FALSE(root.navigation().contents());
    EXPECT_EQ(harness.searchIndex->calls.size(), 4u);
    // The items of the last good edition stay as they were. Losing the data does not empty the
    // desktop search.
    EXPECT_EQ(harness.searchIndex->items, second);
}

} // namespace

// Stands after the unnamed namespace but can still use its harness and helpers, since those names
// are visible throughout this source file.
TEST(RootViewTest, TheAyahMenusShareActionOpensThePosterEditorForTheAyah) {
    RootViewHarness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    // The reader must be showing its pages before the share action is used on an ayah of them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.reader()->displayed().has_value(); }, 30000));
    const MushafAyahKey ayah{1, 2};
    root.position().select(ayah, 1, false);
    AyahMenuBarButton* share = ayahMenuButton(root, u"share"_qs);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isEnabled());
    share->click();
    ASSERT_TRUE(root.poster().request());
    EXPECT_EQ(root.poster().request()->ayah, ayah);
    ASSERT_NE(root.poster().model(), nullptr);
    EXPECT_EQ(root.poster().model()->ayah(), ayah);
    // Clears the request so that the poster editor is not still asked for when the window and the
    // application are destroyed.
    root.poster().setRequest(std::nullopt);
}
