/*
 * Tests the settings window from its parts up to the whole application. A SettingsNavigator
 * carries the request for a tab to the SettingsRoot, which shows the tab, gives it the keyboard
 * focus where needed and clears the request, so that each request acts once. The root's tests
 * build it on a SettingsRig, without an application. The window's tests go through SettingsApp, a
 * TarviloApp with a fixed release and an opener that records addresses. The application uses the
 * shared navigator, which outlives a single test, so SettingsApp clears it at its end.
 */
#include "../AppFolders.h"
#include "MainWindow.h"
#include "SettingsRig.h"
#include "TarviloApp.h"
#include "data/appupdate/AppUpdateModel.h"
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "navigation/ReadingLauncher.h"
#include "reader/navigation/LastReadStore.h"
#include "settings/AboutSettingsView.h"
#include "settings/AppUpdateCommands.h"
#include "settings/DownloadsSettingsView.h"
#include "settings/GeneralSettingsView.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsTabBar.h"
#include "settings/SettingsWindow.h"
#include "support/FixedReleaseClient.h"
#include "support/ReleaseFeeds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

TEST(SettingsNavigatorTest, OnlyARealChangeOfTheRequestNotifies) {
    SettingsNavigator navigator;
    QSignalSpy changes(&navigator, &SettingsNavigator::requestedTabChanged);
    // A new navigator has no request, so setting none is no change. About counts once although it
    // is set twice, which makes 1; Downloads and then none bring the count to 3.
    navigator.setRequestedTab(std::nullopt);
    navigator.setRequestedTab(SettingsTab::about);
    navigator.setRequestedTab(SettingsTab::about);
    EXPECT_EQ(changes.count(), 1);
    navigator.setRequestedTab(SettingsTab::downloads);
    navigator.setRequestedTab(std::nullopt);
    EXPECT_EQ(changes.count(), 3);

    for (const SettingsTab tab : SettingsTab::allCases()) {
        EXPECT_EQ(SettingsTab::fromRawValue(tab.rawValue()), tab);
    }
    // A raw value that matches no tab gives none, without falling back to a default. That holds
    // for the capitalised General and for the null string too.
    for (const QString& other : {QStringLiteral("General"), QStringLiteral("data"), QString()}) {
        EXPECT_EQ(SettingsTab::fromRawValue(other), std::nullopt) << other.toStdString();
    }
}

TEST(SettingsRootTest, ShowsEveryRequestOnceAndThenFollowsTheUser) {
    SettingsRig rig;
    // Asked while no window shows: the root shows the tab when it comes on screen.
    rig.navigator.setRequestedTab(SettingsTab::about);
    SettingsRoot root(rig.inputs());
    // Building the root leaves the request waiting and starts on General; the request is taken up
    // only by show.
    EXPECT_EQ(root.tab(), SettingsTab::general);
    root.show();
    EXPECT_EQ(root.tab(), SettingsTab::about);
    EXPECT_NE(qobject_cast<AboutSettingsView*>(root.tabView()), nullptr);
    EXPECT_EQ(rig.navigator.requestedTab(), std::nullopt);

    // Asked while shown: at once.
    rig.navigator.setRequestedTab(SettingsTab::downloads);
    EXPECT_EQ(root.tab(), SettingsTab::downloads);
    EXPECT_NE(qobject_cast<DownloadsSettingsView*>(root.tabView()), nullptr);
    EXPECT_EQ(rig.navigator.requestedTab(), std::nullopt);
    EXPECT_EQ(root.tabBar().selection(), SettingsTab::downloads);

    // A later switch by the user stays.
    QTest::mouseClick(root.tabBar().button(SettingsTab::general), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(root.tab(), SettingsTab::general);
    EXPECT_EQ(root.tabBar().focusedTab(), SettingsTab::general);
    // Kept to compare the pointer: the next request must leave this very view in place, not
    // replace it with a new one of the same type.
    const QWidget* general = root.tabView();
    EXPECT_NE(qobject_cast<const GeneralSettingsView*>(general), nullptr);

    // The tab already shown: it stays, with the same view, and the request is cleared.
    rig.navigator.setRequestedTab(SettingsTab::general);
    EXPECT_EQ(root.tabView(), general);
    EXPECT_EQ(rig.navigator.requestedTab(), std::nullopt);

    // The bar marks the selected tab for assistive technologies too.
    const SettingsTabBar::Scene bar = root.tabBar().currentScene();
    // The selected tab is the one with a fill; the others have no fill at all, not a transparent
    // one.
    for (const SettingsTabBar::Tab& tab : bar.tabs) {
        EXPECT_EQ(tab.selected, tab.tab == SettingsTab::general);
        EXPECT_EQ(tab.fill.has_value(), tab.selected);
    }
}

TEST(SettingsRootTest, TheReadingThemeRecoloursTheWholeWindowAtOnce) {
    SettingsRig rig;
    SettingsRoot root(rig.inputs(), SettingsTab::about);
    root.show();
    EXPECT_EQ(TarviloTheme::of(&root), TarviloTheme::light);

    // No events are processed between this and the checks, so the new theme has to reach the root,
    // the bar and the cards within the update.
    rig.settings.update([](ReadingPreferences& preferences) { preferences.theme = ReadingTheme::dark; });
    const TarviloTheme dark = TarviloTheme::dark;
    EXPECT_EQ(TarviloTheme::of(&root), dark);
    EXPECT_EQ(TarviloTheme::of(&root).colorScheme(), TarviloColorScheme::dark);
    EXPECT_EQ(root.palette().color(QPalette::Window), dark.color(TarviloColorToken::paper));
    const SettingsTabBar::Scene bar = root.tabBar().currentScene();
    EXPECT_EQ(bar.background, dark.color(TarviloColorToken::paperRaised));
    // The root was opened on About, which is last in the bar: the last tab therefore has the fill
    // of the selected one, and the first has the muted text of the others.
    EXPECT_EQ(bar.tabs.back().fill, dark.color(TarviloColorToken::border));
    EXPECT_EQ(bar.tabs.front().text, dark.color(TarviloColorToken::textMuted));
    const QList<SettingsCard*> cards = root.tabView()->findChildren<SettingsCard*>();
    // With no cards the loop below would pass without having checked anything.
    ASSERT_FALSE(cards.isEmpty());
    for (const SettingsCard* card : cards) {
        EXPECT_EQ(card->currentScene().fill, dark.color(TarviloColorToken::paperRaised));
        EXPECT_EQ(card->currentScene().border, dark.color(TarviloColorToken::border));
    }

    rig.settings.update([](ReadingPreferences& preferences) { preferences.theme = ReadingTheme::sepia; });
    // Sepia is a theme of its own but belongs to the light colour scheme, so the scheme has to
    // change back from dark here.
    EXPECT_EQ(TarviloTheme::of(&root), TarviloTheme::sepia);
    EXPECT_EQ(TarviloTheme::of(&root).colorScheme(), TarviloColorScheme::light);
}

TEST(SettingsRootTest, ContentTallerThanTheWindowScrolls) {
    SettingsRig rig;
    SettingsRoot root(rig.inputs(), SettingsTab::about);
    root.show();
    QCoreApplication::processEvents();
    // The height of 560 is the one the rig passes in its inputs.
    EXPECT_EQ(root.size(), QSize(640, 560));
    EXPECT_GT(root.tabView()->height(), root.scrollArea().viewport()->height());
    EXPECT_GT(root.scrollArea().verticalScrollBar()->maximum(), 0);
    // The column is 520 wide and centred.
    const QRect column(root.tabView()->mapTo(&root, QPoint(0, 0)), root.tabView()->size());
    EXPECT_EQ(column.width(), SettingsRoot::columnWidth);
    // The margins on both sides are equal up to one pixel, as an odd remainder cannot be halved.
    // QRect::right is left + width - 1, hence the extra 1: in a viewport 640 wide, a column of 520
    // has left 60 and right 579, and 640 - 579 - 1 is 60 again.
    EXPECT_NEAR(column.left(), root.scrollArea().viewport()->width() - column.right() - 1, 1);
}

/// An application over sample data whose update check always finds version 9.0.
struct SettingsApp {
    AppFolders folders{AppFolders::DataFolder::usable, true, false};
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::unique_ptr<TarviloApp> app;

    // The opener and the release client go into the environment first, because the application is
    // built from it. The test keeps its own share of the opener to read what was opened.
    SettingsApp() {
        folders.environment.urlOpener = opener;
        folders.environment.makeReleaseClient = [] {
            return std::make_shared<FixedReleaseClient>(AppRelease{
                QStringLiteral("9.0"), QStringLiteral("90"), std::nullopt, QUrl(ReleaseFeeds::downloadURL()),
                std::nullopt, std::nullopt});
        };
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
    }
    // A test that stops early may leave a request in the shared navigator, and the window of the
    // next test would then show it.
    ~SettingsApp() { SettingsNavigator::shared().setRequestedTab(std::nullopt); }
};

// Finds an action by the translated texts of its menu and of itself, so the texts must come from
// the catalogue the application uses. It looks one level deep and gives null when the menu or the
// action is not there.
QAction* menuAction(QMenuBar& bar, const char* menuKey, const char* actionKey) {
    for (QAction* menu : bar.actions()) {
        if (menu->text() == qtTrId(menuKey) && menu->menu()) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == qtTrId(actionKey)) {
                    return action;
                }
            }
        }
    }
    return nullptr;
}

TEST(SettingsWindowTest, TheMenusOpenOneSettingsWindowAndTheUpdateItemShowsTheAboutTab) {
    SettingsApp made;
    MainWindow* window = made.app->newMainWindow();
    // The settings window is made when it is first opened; a main window alone does not create it.
    EXPECT_EQ(made.app->settingsWindow(), nullptr);
    ASSERT_NE(made.app->sourceUpdates(), nullptr);

    QAction* settings = menuAction(*window->menuBar(), "menu.edit", "settings.menu");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->trigger();
    SettingsWindow* opened = made.app->settingsWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowTitle(), qtTrId("settings.window.title"));
    EXPECT_EQ(opened->size(), QSize(640, 560));
    EXPECT_EQ(opened->root().tab(), SettingsTab::general);

    // Help is the last menu; its update items end it, the release item only while a release is known.
    QAction* help = window->menuBar()->actions().back();
    EXPECT_EQ(help->text(), qtTrId("menu.help"));
    QAction* check = menuAction(*window->menuBar(), "menu.help", "update.menu.check");
    ASSERT_NE(check, nullptr);
    // The release item is in the menu from the start and only hidden, so it can be found as the
    // last one before any release is known.
    QAction* release = made.app->appUpdateCommands().openRelease();
    EXPECT_EQ(help->menu()->actions().back(), release);
    EXPECT_FALSE(release->isVisible());

    opened->close();
    EXPECT_FALSE(opened->isVisible());
    // The window was closed on General. The update item has to bring back the same window, not a
    // second one, on About, and the request is already cleared when the trigger returns.
    check->trigger();
    EXPECT_EQ(made.app->settingsWindow(), opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->root().tab(), SettingsTab::about);
    EXPECT_EQ(SettingsNavigator::shared().requestedTab(), std::nullopt);
    // The answer of the check comes later than the click, so the item is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return release->isVisible(); }, 10000));
    EXPECT_EQ(release->text(), qtTrId("update.menu.available").arg(QStringLiteral("9.0")));
    release->trigger();
    // Exactly one address may be opened, and the recorder receives it in place of a browser.
    ASSERT_EQ(made.opener->opened.size(), 1u);
    EXPECT_EQ(made.opener->opened.front(), QUrl(ReleaseFeeds::downloadURL()));
}

// The key goes to the widget that has the focus, not to the window, so the window must react to
// keys that arrive at its children.
TEST(SettingsWindowTest, EscapeAndCtrlWCloseTheWindowFromWhereverTheFocusIs) {
    struct Case {
        const char* name;
        /// Where the keyboard focus is when the key comes.
        std::function<QWidget*(SettingsWindow&)> focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // A function and not a widget, because the button is looked up anew in each round, once the
    // window is open.
    const auto tabButton = [](SettingsWindow& window) -> QWidget* {
        return window.root().tabBar().button(SettingsTab::general);
    };
    const auto card = [](SettingsWindow& window) -> QWidget* {
        const QList<OptionCard*> cards = window.root().tabView()->findChildren<OptionCard*>();
        // Without a card the result is null, which the loop reports before it uses the widget.
        return cards.isEmpty() ? nullptr : cards.front();
    };
    const Case cases[] = {
        {"Escape on a tab", tabButton, Qt::Key_Escape, Qt::NoModifier},
        {"Escape on a card of the tab", card, Qt::Key_Escape, Qt::NoModifier},
        {"Ctrl+W on a tab", tabButton, Qt::Key_W, Qt::ControlModifier},
        {"Ctrl+W on a card of the tab", card, Qt::Key_W, Qt::ControlModifier},
    };
    SettingsApp made;
    made.app->newMainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.app->openSettings();
        SettingsWindow* window = made.app->settingsWindow();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        // A widget takes the keyboard focus only in an active window, so this wait comes before
        // setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* focus = c.focus(*window);
        ASSERT_NE(focus, nullptr);
        focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focus->hasFocus());
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(made.app->settingsWindow(), window) << "closed, it only hides";
    }
    // Other keys leave it open.
    made.app->openSettings();
    SettingsWindow* window = made.app->settingsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Escape with Shift and a plain Q: the window closes for its own keys with their own
    // modifiers, not for any key that reaches it.
    QTest::keyClick(window->root().tabBar().button(SettingsTab::general), Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(window->root().tabBar().button(SettingsTab::general), Qt::Key_Q);
    EXPECT_TRUE(window->isVisible());
    window->close();
}

// Each case compares the focus before and after a request. When the view is replaced, the card
// that had the focus goes with it, so the focus has to move to the button of the requested tab or
// the keyboard user would lose their place.
TEST(SettingsRootTest, ARequestedTabTakesTheKeyboardFocusFromTheBarOrFromTheViewItReplaces) {
    struct Case {
        const char* name;
        /// Where the focus is before the request: a tab, a card of the shown view, or nowhere yet.
        enum class From { tab, view, nowhere } from;
        SettingsTab requested;
        /// The tab button that holds the focus afterwards; none: the focus stays where it was.
        std::optional<SettingsTab> focused;
    };
    const Case cases[] = {
        {"from General's tab to Downloads", Case::From::tab, SettingsTab::downloads, SettingsTab::downloads},
        {"from a card of General to About", Case::From::view, SettingsTab::about, SettingsTab::about},
        {"before the window first activates", Case::From::nowhere, SettingsTab::sources,
         SettingsTab::sources},
        {"the tab already shown: the focus stays on its card", Case::From::view, SettingsTab::general,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRig rig;
        SettingsRoot root(rig.inputs());
        QWidget* before = nullptr;
        // The order differs by case. With a tab or a card, the root is shown and focused before
        // the request comes; with nowhere, the request waits until the root is shown for the first
        // time.
        if (c.from != Case::From::nowhere) {
            root.show();
            root.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
            // The root starts on General, so the card is one of that view's. With no card,
            // value(0) gives null, which is reported next. The casts give both branches the one
            // type the conditional needs.
            before = c.from == Case::From::tab
                         ? static_cast<QWidget*>(root.tabBar().button(SettingsTab::general))
                         : static_cast<QWidget*>(root.tabView()->findChildren<OptionCard*>().value(0));
            ASSERT_NE(before, nullptr);
            before->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(before->hasFocus());
        }
        rig.navigator.setRequestedTab(c.requested);
        if (c.from == Case::From::nowhere) {
            root.show();
            root.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
        }
        EXPECT_EQ(root.tab(), c.requested);
        // In the nowhere case before is still null, but that case names the tab to be focused, so
        // the null is not used. A new case from nowhere has to name one too.
        QWidget* expected = c.focused ? root.tabBar().button(*c.focused) : before;
        // The focus may move only after the request returns, so it is waited for; on failure the
        // message names the widget that has it instead.
        EXPECT_TRUE(QTest::qWaitFor([&] { return expected->hasFocus(); }, 5000))
            << "focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString()
                                            : std::string("nothing"));
    }
}

} // namespace
