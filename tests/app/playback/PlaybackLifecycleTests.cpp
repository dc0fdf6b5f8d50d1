/*
 * Checks how a window's playback lifecycle ties its controller to the hub, to the focused toggle
 * command and to the window's closing, and how the toolbar button mirrors the player. Unlike a
 * bare rig, a Window here is wired up: when its player starts, the lifecycle registers the
 * controller with the shared hub, which pauses the one it displaces. The lifecycle also publishes
 * a toggle in the window's focused values, and the menu command acts on the toggle of the focused
 * window through the scene. The hub and scene are declared before the windows in each test, so
 * they outlive them.
 */
#include "PlaybackRig.h"
#include "navigation/FocusedScene.h"
#include "navigation/FocusedValues.h"
#include "playback/PlaybackCommands.h"
#include "playback/PlaybackHub.h"
#include "playback/PlaybackLifecycle.h"
#include "playback/PlaybackToggle.h"
#include "playback/PlaybackToolbarButton.h"
#include "support/RenderOutput.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using State = RecitationPlayer::State;

/// A main window as the lifecycle sees it: a top-level window, its content and its focused values.
struct Window {
    // The lifecycle is given references to values and content, which works because both are
    // declared, and so initialised, before it.
    explicit Window(PlaybackHub& hub, FocusedScene& scene) : lifecycle(hub, values, *content) {
        window.resize(400, 300);
        scene.attach(&window, &values);
        lifecycle.setStore(rig.store);
        lifecycle.setPlayback(rig.controller.get());
    }

    // The member order matters: destruction runs backwards, so the lifecycle goes before the
    // values, window and controller it works with.
    PlaybackRig rig;
    QWidget window;
    // Owned by the window through Qt's parent link, so it needs no delete of its own.
    QWidget* content = new QWidget(&window);
    FocusedValues values;
    PlaybackLifecycle lifecycle;
};

void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
    // window that never became active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(PlaybackLifecycleTest, TheCommandTogglesOnlyTheActiveWindow) {
    PlaybackHub hub;
    FocusedScene scene;
    PlaybackCommands commands(scene);
    EXPECT_EQ(commands.action()->text(), qtTrId("player.toggle.menu"));
    EXPECT_EQ(commands.action()->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    EXPECT_FALSE(commands.action()->isEnabled()) << "no main window is focused";

    Window a(hub, scene);
    Window b(hub, scene);
    // Window A is visible but not active, so the command has two windows to choose from and must
    // pick B.
    a.window.show();
    activate(b.window);
    EXPECT_TRUE(commands.action()->isEnabled());
    commands.action()->trigger();
    EXPECT_EQ(b.rig.controller->player().state(), State::playing) << "starts at the first ayah of the page";
    EXPECT_EQ(a.rig.controller->player().state(), State::idle);
    EXPECT_EQ(hub.active(), b.rig.controller.get());
    commands.action()->trigger();
    EXPECT_EQ(b.rig.controller->player().state(), State::paused);

    // A window without a controller offers nothing.
    b.lifecycle.setPlayback(nullptr);
    // A still publishes its toggle, yet the command goes dark, because it follows the focused
    // window B and does not fall back to another one.
    EXPECT_FALSE(commands.action()->isEnabled());
    EXPECT_EQ(b.values.value(PlaybackToggle::focusKey), nullptr);
    EXPECT_NE(a.values.value(PlaybackToggle::focusKey), nullptr);
}

TEST(PlaybackLifecycleTest, PlayingRegistersAndPausesTheOtherWindow) {
    PlaybackHub hub;
    FocusedScene scene;
    Window a(hub, scene);
    Window b(hub, scene);

    // No test code calls activate on the hub here; the registration comes from the lifecycle
    // seeing the player start.
    a.rig.play({1, 1});
    EXPECT_EQ(hub.active(), a.rig.controller.get());
    EXPECT_EQ(hub.store(), a.rig.store);
    b.rig.play({2, 1});
    EXPECT_EQ(hub.active(), b.rig.controller.get());
    EXPECT_EQ(a.rig.controller->player().state(), State::paused);

    // Pausing keeps the registration; so does finishing.
    b.rig.controller->player().pause();
    EXPECT_EQ(hub.active(), b.rig.controller.get());
    b.rig.controller->player().resume();
    EXPECT_EQ(hub.active(), b.rig.controller.get());

    // The focus action handed over raises the window of that moment.
    activate(a.window);
    b.window.show();
    hub.openPlayingPage();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&b.window));
}

TEST(PlaybackLifecycleTest, WithoutAStoreNothingIsRegistered) {
    PlaybackHub hub;
    FocusedScene scene;
    Window a(hub, scene);
    // Takes away the store that the Window constructor set. The recitation itself still runs, as
    // the rig's own check in play confirms; only the registration is left out.
    a.lifecycle.setStore(nullptr);
    a.rig.play({1, 1});
    EXPECT_EQ(hub.active(), nullptr);
}

TEST(PlaybackLifecycleTest, AControllerChangeReleasesOnlyAnActiveOldController) {
    PlaybackHub hub;
    FocusedScene scene;
    Window a(hub, scene);
    Window b(hub, scene);
    // Declared after the windows, this rig is destroyed before them, as is the other spare one
    // below.
    PlaybackRig replacement;

    a.rig.play({1, 1});
    ASSERT_EQ(hub.active(), a.rig.controller.get());
    a.lifecycle.setPlayback(replacement.controller.get());
    EXPECT_EQ(hub.active(), nullptr) << "the old active controller is released";
    EXPECT_EQ(a.values.value<PlaybackToggle>(PlaybackToggle::focusKey) != nullptr, true);

    b.rig.play({1, 1});
    PlaybackRig another;
    // A's current controller is the replacement, which never played and so is not the active one.
    // Swapping it out must leave B's registration alone.
    a.lifecycle.setPlayback(another.controller.get());
    EXPECT_EQ(hub.active(), b.rig.controller.get()) << "another window's controller stays";

    // The new controller registers when its player starts.
    another.play({1, 3});
    EXPECT_EQ(hub.active(), another.controller.get());
}

TEST(PlaybackLifecycleTest, ClosingStopsTheControllerAndReleasesOnlyIfActive) {
    PlaybackHub hub;
    FocusedScene scene;
    Window a(hub, scene);
    Window b(hub, scene);
    a.window.show();
    b.window.show();

    // A registered and paused; B played, paused, and was displaced by A: closing B stops it and leaves A.
    a.rig.play({1, 1});
    a.rig.controller->player().pause();
    b.rig.controller->play({2, 1});
    b.rig.controller->player().pause();
    // A is paused, so no start of its player would register it again; the test does it by hand to
    // make B the displaced window.
    hub.activate(*a.rig.controller, a.rig.store);
    b.window.close();
    EXPECT_EQ(b.rig.controller->player().state(), State::idle);
    EXPECT_FALSE(b.rig.controller->isPresented());
    EXPECT_EQ(hub.active(), a.rig.controller.get());

    // Now the closing window is the active one, so the same step that left the hub alone for B has
    // to empty it.
    a.window.close();
    EXPECT_EQ(a.rig.controller->player().state(), State::idle);
    EXPECT_EQ(hub.active(), nullptr);
}

TEST(PlaybackLifecycleTest, ADestroyedControllerWithdrawsTheToggle) {
    PlaybackHub hub;
    FocusedScene scene;
    Window a(hub, scene);
    ASSERT_NE(a.values.value(PlaybackToggle::focusKey), nullptr);
    a.rig.play({1, 1});
    // The lifecycle was never told to let go of this controller. It has to notice the destruction,
    // clear its own pointer and withdraw the toggle, or the command would act on a dead object.
    a.rig.controller.reset();
    EXPECT_EQ(a.values.value(PlaybackToggle::focusKey), nullptr);
    EXPECT_EQ(a.lifecycle.playback(), nullptr);
    EXPECT_EQ(hub.active(), nullptr);
}

TEST(PlaybackLifecycleTest, AReciterPreferenceChangeReachesAnExistingControllerOnly) {
    PlaybackHub hub;
    FocusedScene scene;
    Window a(hub, scene);
    const QString second = Reciter::qariBMurattal().id;
    a.lifecycle.setReciterId(second);
    EXPECT_EQ(a.rig.controller->preferredReciterID(), std::optional<QString>(second));

    a.lifecycle.setPlayback(nullptr);
    a.lifecycle.setReciterId(Reciter::qariCMurattal().id);
    // The rig still owns the detached controller, which keeps the second reciter because the later
    // change had no controller to go to.
    EXPECT_EQ(a.rig.controller->preferredReciterID(), std::optional<QString>(second));
}

TEST(PlaybackToolbarButtonTest, ShowsPlayOrPauseAndIsEnabledOnlyWithDataAndController) {
    PlaybackRig rig;
    PlaybackToolbarButton button;
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), qtTrId("player.page.help"));

    button.setPlayback(rig.controller.get());
    EXPECT_FALSE(button.isEnabled()) << "no mushaf data";
    button.setDataAvailable(true);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.systemImage(), u"play.fill"_qs);
    EXPECT_EQ(button.accessibleName(), qtTrId("player.play"));
    // A fixed size before the first rendering gives both images the same dimensions, so a
    // difference between them comes from what is drawn.
    button.resize(button.sizeHint());
    const QImage idle = renderWidget(button, Qt::white);
    writeRender(idle, u"playback-toolbar-play"_qs);

    button.click();
    EXPECT_EQ(rig.controller->player().state(), State::playing);
    EXPECT_EQ(button.systemImage(), u"pause.fill"_qs);
    EXPECT_EQ(button.accessibleName(), qtTrId("player.pause"));
    const QImage playing = renderWidget(button, Qt::white);
    writeRender(playing, u"playback-toolbar-pause"_qs);
    EXPECT_NE(idle, playing);

    struct Case {
        const char* name;
        std::function<void()> change;
        const char* symbol;
    };
    // The cases run in order and build on each other: the click above left the player playing,
    // then it is paused, resumed and ended.
    const Case cases[] = {
        {"paused", [&] { rig.controller->player().pause(); }, "play.fill"},
        {"resumed", [&] { rig.controller->player().resume(); }, "pause.fill"},
        {"ended",
         [&] {
             // Ayah 7 is the last of the sample surah, so nothing follows it. The fake backend is
             // ended by hand and the player refreshed, which reaches the end without waiting for
             // real audio.
             rig.controller->play({2, 7});
             rig.backends.last().end();
             rig.controller->player().refresh();
         },
         "play.fill"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(button.systemImage(), QString::fromLatin1(c.symbol)) << c.name;
    }

    button.setDataAvailable(false);
    EXPECT_FALSE(button.isEnabled()) << "disabled without data even with a controller";
    button.setDataAvailable(true);
    // Without a controller the button also falls back to the play symbol, whatever was shown
    // before.
    button.setPlayback(nullptr);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.systemImage(), u"play.fill"_qs);
}

} // namespace
