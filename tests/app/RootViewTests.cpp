#include "AppFolders.h"
#include "MainToolbar.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "data/MushafDataModel.h"
#include "design/TarviloTheme.h"
#include "design/components/AyahMenuBar.h"
#include "design/components/AyahMenuBarButton.h"
#include "design/components/TarviloIconButton.h"
#include "integrations/SurahSpotlightIndexer.h"
#include "navigation/FocusedValues.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsPanel.h"
#include "reader/AyahMenuOverlay.h"
#include "reader/MemorizationBar.h"
#include "reader/MemorizationBarView.h"
#include "reader/MushafReaderView.h"
#include "reader/ReadingSettings.h"
#include "reader/TableOfContentsModel.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/AaMenuView.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/FakeSearchableIndex.h"
#include "support/MushafDataRoots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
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
    return [&made](SearchableIndexHandlers handlers) -> std::unique_ptr<SearchableIndex> {
        auto index = std::make_unique<test::FakeSearchableIndex>();
        index->handlers = std::move(handlers);
        made = index.get();
        return index;
    };
}

/// An application over sample folders, and windows made of a toolbar, focused values and a root view.
struct Harness {
    test::AppFolders folders;
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    /// The desktop search index the application made, owned by it.
    test::FakeSearchableIndex* searchIndex = nullptr;
    std::unique_ptr<TarviloApp> app;
    MushafDataModel* data = nullptr;
    ReadingSettings* settingsPointer = nullptr;

    /// `audio` makes the recitation's sound output; without one the windows cannot play.
    explicit Harness(bool filled = true, RecitationPlayer::BackendFactory audio = {})
        : folders(test::AppFolders::DataFolder::usable, filled, filled),
          app((folders.environment.makeAudioBackend = std::move(audio),
               folders.environment.makeSearchableIndex = fakeSearchIndex(searchIndex),
               std::make_unique<TarviloApp>(folders.environment, &launcher))),
          data(&app->data()), settingsPointer(&app->settings()) {}

    ReadingSettings& settings() { return *settingsPointer; }

    struct Window {
        QMainWindow window;
        MainToolbar* toolbar = nullptr;
        FocusedValues* focused = nullptr;
        RootView* root = nullptr;
    };

    /// A shown window whose launch task has finished.
    std::unique_ptr<Window> open() {
        auto made = std::make_unique<Window>();
        made->toolbar = new MainToolbar(&made->window);
        made->window.addToolBar(made->toolbar);
        made->focused = new FocusedValues(&made->window);
        made->root = new RootView(*app, *made->toolbar, *made->focused, &made->window);
        made->window.setCentralWidget(made->root);
        made->window.resize(900, 700);
        bool done = false;
        made->root->onLaunchTaskDone = [&] { done = true; };
        made->window.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
        made->root->onLaunchTaskDone = nullptr;
        return made;
    }

    /// Removes an edition's data from the folders the application reads.
    void removeEdition(MushafLayoutEdition edition) {
        const QString resources = folders.folder.filePath(u"resources/MushafData"_qs);
        const QString writable = folders.folder.filePath(u"data/Tarvilo/Data"_qs);
        for (const QString& root : {resources, writable}) {
            if (const std::optional<QString> name = edition.storageFolderName()) {
                QDir(QDir(root).filePath(u"editions/"_qs + *name)).removeRecursively();
            } else {
                for (const QString& file : QDir(root).entryList(QDir::Files)) {
                    QFile::remove(QDir(root).filePath(file));
                }
                QDir(QDir(root).filePath(u"fonts"_qs)).removeRecursively();
            }
        }
    }
};

TEST(RootViewTest, WithoutDataOnlyTheDataPanelAndTheReadingMenuAreThere) {
    Harness harness(false);
    auto window = harness.open();
    EXPECT_TRUE(window->root->showsDataPanel());
    EXPECT_EQ(window->root->readerContent(), nullptr);
    MainToolbar& toolbar = *window->toolbar;
    for (QWidget* item : std::initializer_list<QWidget*>{
             toolbar.tableOfContentsButton(), toolbar.searchButton(), toolbar.bookmarksButton(),
             toolbar.focusButton(), toolbar.readingModeSegment(ReadingMode::ayah)}) {
        EXPECT_FALSE(item->isEnabled());
    }
    EXPECT_TRUE(toolbar.readingMenuButton()->isEnabled());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);
    EXPECT_FALSE(window->root->navigation().contents());
    EXPECT_EQ(window->root->seenGeneration(), harness.data->generation());

    toolbar.readingMenuButton()->click();
    ASSERT_NE(window->root->readingMenu(), nullptr);
    EXPECT_TRUE(window->root->readingMenu()->isVisible());
    toolbar.readingMenuButton()->click();
    EXPECT_EQ(window->root->readingMenu(), nullptr);
}

TEST(RootViewTest, WithDataTheLaunchTaskLoadsTheContentsAndTheToolbarActs) {
    Harness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    EXPECT_FALSE(root.showsDataPanel());
    ASSERT_NE(root.readerContent(), nullptr);
    ASSERT_TRUE(root.navigation().contents());
    EXPECT_EQ(root.position().pageCount(), MushafDataRoots::madinah1405Pages);
    EXPECT_TRUE(window->toolbar->tableOfContentsButton()->isEnabled());
    // No bookmark library yet: its button stays disabled.
    EXPECT_FALSE(window->toolbar->bookmarksButton()->isEnabled());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), &root.navigation());

    // The panel opens from the toolbar; a click on the reader closes it and empties the filter.
    window->toolbar->tableOfContentsButton()->click();
    EXPECT_TRUE(root.navigation().isPresented());
    root.navigation().setQuery(u"yasin"_qs);
    ASSERT_TRUE(root.panelDismissLayer()->isVisible());
    QTest::mouseClick(root.panelDismissLayer(), Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_FALSE(root.navigation().isPresented());
    EXPECT_EQ(root.navigation().query(), QString());
    EXPECT_FALSE(root.panelDismissLayer()->isVisible());

    // With a writable data folder the reading menu offers the optional edition's download.
    ASSERT_NE(harness.app->editionDownloads(), nullptr);
    window->toolbar->readingMenuButton()->click();
    ASSERT_NE(root.readingMenu(), nullptr);
    const AaMenuView::Scene menu = root.readingMenu()->menu()->currentScene();
    const auto offered = std::find_if(menu.editions.begin(), menu.editions.end(), [](const auto& card) {
        return card.titleKey == u"aa.mushaf.madinah1441"_qs;
    });
    ASSERT_NE(offered, menu.editions.end());
    EXPECT_TRUE(offered->enabled);
    root.closeReadingMenu();

    // Only the page reader exists: the reading mode is not offered on the toolbar, yet its segments still
    // write.
    EXPECT_FALSE(window->toolbar->readingModeSegment(ReadingMode::ayah)->isVisible());
    window->toolbar->readingModeSegment(ReadingMode::ayah)->click();
    EXPECT_EQ(harness.settings().preferences().readingMode, ReadingMode::ayah);
}

TEST(RootViewTest, TheContentsPanelSlidesInFromTheLeftAndOutBeforeHiding) {
    Harness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    TableOfContentsPanel* panel = root.tableOfContentsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());

    root.navigation().toggle();
    ASSERT_NE(root.panelSlide(), nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->x(), -TableOfContentsPanel::panelWidth);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.panelSlide() == nullptr; }, 20000));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_EQ(panel->height(), root.height());

    // Closing hides the dismiss layer at once; the panel stays visible while it slides out.
    root.navigation().close();
    EXPECT_FALSE(root.panelDismissLayer()->isVisible());
    ASSERT_NE(root.panelSlide(), nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 20000));
    EXPECT_EQ(panel->x(), -TableOfContentsPanel::panelWidth);

    // Reopened while it slides out, it comes back and stays.
    root.navigation().toggle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.panelSlide() == nullptr; }, 20000));
    root.navigation().close();
    QTest::qWait(60);
    root.navigation().toggle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.panelSlide() == nullptr; }, 20000));
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_TRUE(panel->isVisible());
}

/// The ids of the ayah menu's enabled items once ayah 1:1 is selected; empty when no menu shows.
QStringList ayahMenuItems(RootView& root) {
    root.position().select(MushafAyahKey(1, 1), 1, false);
    QStringList ids;
    if (AyahMenuOverlay* menu = root.reader()->ayahMenu()) {
        for (AyahMenuBarButton* button : menu->bar()->buttons()) {
            if (button->isEnabled()) {
                ids.append(button->id());
            }
        }
    }
    root.position().dismissSelection();
    return ids;
}

TEST(RootViewTest, TheMemorizationBarAndTheAyahMenuReciteThroughTheWindowsRecitation) {
    // Without sound output neither the bar nor the ayah menu offers recitation.
    {
        Harness silent;
        auto window = silent.open();
        EXPECT_FALSE(ayahMenuItems(*window->root).contains(u"play"_qs));
        window->root->memorization().enter();
        ASSERT_NE(window->root->memorizationBar(), nullptr);
        EXPECT_FALSE(window->root->memorizationBar()->view()->content().canListen);
    }
    test::FakeAudioPlaybackFactory audio;
    Harness harness(true, audio.factory());
    auto window = harness.open();
    RootView& root = *window->root;
    EXPECT_TRUE(ayahMenuItems(root).contains(u"play"_qs));
    root.memorization().enter();
    MemorizationBar* bar = root.memorizationBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->view()->content().canListen);
    EXPECT_EQ(bar->view()->content().repeatTitle, qtTrId("player.repeat.once"));
    bar->repeat();
    EXPECT_EQ(bar->view()->content().repeatTitle, qtTrId("player.repeat.three"));
    bar->repeat();
    EXPECT_EQ(bar->view()->content().repeatTitle, qtTrId("player.repeat.endless"));
}

TEST(RootViewTest, FocusModeClosesThePanelsAndHidesTheChrome) {
    Harness harness;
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
    EXPECT_TRUE(root.usesPaperBackground());
    EXPECT_EQ(root.palette().color(QPalette::Window),
              TarviloTheme::of(&root).color(TarviloColorToken::paper));
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);

    root.focus().exit();
    EXPECT_TRUE(window->toolbar->isVisible());
    EXPECT_EQ(root.palette().color(QPalette::Window), TarviloTheme::of(&root).color(TarviloColorToken::desk));
}

TEST(RootViewTest, ThemePreferenceThemesTheWindow) {
    Harness harness;
    auto window = harness.open();
    harness.settings().update([](ReadingPreferences& p) { p.theme = ReadingTheme::dark; });
    EXPECT_EQ(TarviloTheme::of(window->root), TarviloTheme::dark);
    EXPECT_EQ(window->root->palette().color(QPalette::Window),
              TarviloTheme::dark.color(TarviloColorToken::desk));
}

TEST(RootViewTest, AnEditionChoiceSelectsItOrSnapsBackToTheShownOne) {
    Harness harness;
    auto first = harness.open();
    auto second = harness.open();
    const qint64 before = harness.data->generation();

    // Both windows run the handler; the first selects, the second finds it selected. Each launch task
    // follows.
    bool firstDone = false;
    bool secondDone = false;
    first->root->onLaunchTaskDone = [&] { firstDone = true; };
    second->root->onLaunchTaskDone = [&] { secondDone = true; };
    harness.settings().update([](ReadingPreferences& p) { p.mushaf = MushafEdition::madinah1441; });
    EXPECT_EQ(harness.data->edition(), Edition::madinah1441);
    EXPECT_EQ(harness.data->generation(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone && secondDone; }, 30000));
    EXPECT_EQ(first->root->position().pageCount(), MushafDataRoots::madinah1441Pages);
    EXPECT_EQ(second->root->seenGeneration(), harness.data->generation());

    // An edition without data cannot be shown: the preference snaps back.
    harness.removeEdition(Edition::indopak15);
    harness.data->refreshAvailableEditions();
    harness.settings().update([](ReadingPreferences& p) { p.mushaf = MushafEdition::indopak15; });
    EXPECT_EQ(harness.data->edition(), Edition::madinah1441);
    EXPECT_EQ(harness.settings().preferences().mushaf, MushafEdition::madinah1441);
}

TEST(RootViewTest, LosingThePageSourceEndsFocusAndMemorizationAndShowsTheDataPanel) {
    Harness harness;
    auto window = harness.open();
    RootView& root = *window->root;
    root.focus().enter();
    root.memorization().enter();
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        harness.removeEdition(edition);
    }
    harness.data->reload();
    ASSERT_FALSE(harness.data->source());
    EXPECT_FALSE(root.focus().isActive());
    EXPECT_FALSE(root.memorization().isActive());
    EXPECT_TRUE(root.showsDataPanel());
    EXPECT_EQ(window->focused->value(TableOfContentsModel::focusKey), nullptr);
}

TEST(RootViewTest, EachLaunchTaskPutsTheLoadedSurahsIntoTheDesktopSearch) {
    Harness harness;
    ASSERT_NE(harness.searchIndex, nullptr);
    EXPECT_EQ(harness.app->searchableIndex(), harness.searchIndex);
    EXPECT_TRUE(harness.searchIndex->calls.empty());

    auto window = harness.open();
    RootView& root = *window->root;
    ASSERT_TRUE(root.navigation().contents());
    ASSERT_FALSE(root.navigation().contents()->surahs().empty());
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
    EXPECT_EQ(harness.searchIndex->items, second);
}

TEST(RootViewTest, ASurahPickedInTheDesktopSearchIsQueuedAndAWindowComesForward) {
    Harness harness;
    ASSERT_NE(harness.searchIndex, nullptr);
    const SearchableIndexHandlers& handlers = harness.searchIndex->handlers;
    ASSERT_TRUE(handlers.continueItem);
    ASSERT_TRUE(handlers.launchSearch);

    const QString prefix = SurahSpotlightIdentifier::prefix;
    for (const QString& bad : {prefix + u"0"_qs, prefix + u"115"_qs, prefix + u"2x"_qs, u"elsewhere.2"_qs}) {
        handlers.continueItem(bad);
    }
    EXPECT_FALSE(harness.launcher.pending());
    EXPECT_TRUE(harness.app->mainWindows().empty());

    handlers.continueItem(SurahSpotlightIdentifier::identifier(2));
    ASSERT_TRUE(harness.launcher.pending());
    EXPECT_EQ(harness.launcher.pending()->destination.kind, ReadingDestination::Kind::surah);
    EXPECT_EQ(harness.launcher.pending()->destination.surah, 2);
    EXPECT_EQ(harness.app->mainWindows().size(), 1u);

    // Searching in the application brings the open window forward rather than opening another.
    handlers.launchSearch();
    EXPECT_EQ(harness.app->mainWindows().size(), 1u);
}

} // namespace
