/*
 * Drives the onboarding overlay in real application windows, with the splash's wait replaced by a
 * fake that the tests fire by hand. A window starts in the splash phase, or hidden once the
 * completion flag is stored; firing the wait leads to the steps, skipping or starting leads to
 * hidden, and a replay goes from hidden straight to the steps. Windows of one rig share its
 * settings, data and defaults, while `rig.waits` holds one wait per window in opening order. Phase
 * changes are checked at once, but fades and deletions need the event loop, so those checks wait
 * or deliver the deletions themselves.
 */
#include "MainToolbar.h"
#include "OnboardingRig.h"
#include "RootView.h"
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloIconButton.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/FocusedValues.h"
#include "navigation/TableOfContentsCommands.h"
#include "navigation/TableOfContentsModel.h"
#include "onboarding/OnboardingCommands.h"
#include "onboarding/OnboardingPresenter.h"
#include "onboarding/OnboardingPreviewPane.h"
#include "onboarding/OnboardingRequest.h"
#include "onboarding/OnboardingSplashView.h"
#include "onboarding/OnboardingView.h"
#include "pagereader/FocusModeCommands.h"
#include "pagereader/MemorizationCommands.h"
#include "playback/PlaybackCommands.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/playback/AyahPlaybackController.h"
#include "reader/search/SearchModel.h"
#include "reader/search/SearchRequest.h"
#include "search/SearchCommands.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace std::chrono_literals;
using Phase = OnboardingSession::Phase;
using test::OnboardingRig;

namespace {

// How long a fade or a deferred step may take to settle on a machine busy with other tests: only a deadline, the
// waits end as soon as the state is reached.
constexpr int kSettleMs = 30000;

/// Whether the window's content shows to assistive technologies, as they read it.
bool contentIsAccessible(RootView& root) {
    // The query may yield null, which counts as hidden. An interface without children counts as
    // hidden too, since a reader of the tree would find nothing in it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&root);
    return face != nullptr && !face->state().invisible && face->childCount() > 0;
}

/// Clicks the option card at `index` of the steps.
void clickCard(OnboardingView& steps, std::size_t index) {
    // A fatal assertion leaves only this helper: with an index out of range no click is sent, and
    // the calling test runs on to its own checks.
    ASSERT_LT(index, steps.cards().size());
    QTest::mouseClick(steps.cards()[index], Qt::LeftButton);
}

TEST(OnboardingPresenterTest, AFirstRunShowsTheSplashThenTheStepsWithAFreshFlow) {
    OnboardingRig rig;
    MainWindow* window = rig.open();
    OnboardingPresenter& overlay = window->onboarding();
    EXPECT_EQ(overlay.session().phase(), Phase::splash);
    ASSERT_NE(overlay.splash(), nullptr);
    EXPECT_TRUE(overlay.isVisible());
    // It lies over the toolbar and the content, which take no input and are hidden from assistive technologies.
    EXPECT_EQ(overlay.geometry(), window->rootView().geometry() | window->toolbar().geometry());
    EXPECT_FALSE(window->rootView().isEnabled());
    EXPECT_FALSE(window->toolbar().isEnabled());
    EXPECT_FALSE(contentIsAccessible(window->rootView()));
    // No replay request is published while the overlay shows. After the skip further down, the
    // same key yields this overlay's own request.
    EXPECT_EQ(window->focusedValues().value(QLatin1String(OnboardingRequest::focusKey)), nullptr);
    ASSERT_EQ(rig.waits.size(), 1u);
    // Comparing the whole list also catches a second start: the wait must have begun exactly once,
    // with 1400 ms.
    EXPECT_EQ(rig.waits[0]->starts, std::vector<std::chrono::milliseconds>{1400ms});

    // The steps start from the preferences at the end of the splash, whatever the flow held before.
    rig.app->settings().update([](ReadingPreferences& p) {
        p.mushaf = MushafEdition::indopak15;
        p.translation = IndonesianTranslation::sabiq;
    });
    // Moves the flow off its first step, so that finding it on the mushaf step after the splash
    // proves it was built anew and not carried over.
    overlay.session().updateFlow([](OnboardingFlow& flow) { flow.next(); });
    // The fake runs the callback inside elapse(), so the new phase can be checked on the next line
    // without running the event loop. It returns false when no wait is pending.
    ASSERT_TRUE(rig.waits[0]->elapse());
    EXPECT_EQ(overlay.session().phase(), Phase::steps);
    ASSERT_NE(overlay.steps(), nullptr);
    EXPECT_EQ(overlay.session().flow(),
              OnboardingFlow(rig.app->settings().preferences(), rig.app->data().availableMushaf()));
    EXPECT_EQ(overlay.session().flow().step, OnboardingStep::mushaf);
    EXPECT_FALSE(window->rootView().isEnabled());
    EXPECT_FALSE(rig.flagStored());

    // Skipping ends it: the content is back, to input and to assistive technologies, and replay is offered.
    QTest::mouseClick(&overlay.steps()->skipButton(), Qt::LeftButton);
    // The phase changes within the click, while the widgets may stay for a fade; that is why input
    // is checked right away and the overlay's disappearance is waited for below.
    EXPECT_EQ(overlay.session().phase(), Phase::hidden);
    EXPECT_TRUE(window->rootView().isEnabled());
    EXPECT_TRUE(window->toolbar().isEnabled());
    EXPECT_TRUE(contentIsAccessible(window->rootView()));
    EXPECT_EQ(window->focusedValues().value(QLatin1String(OnboardingRequest::focusKey)), &overlay.request());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay.isVisible() && overlay.steps() == nullptr; }, kSettleMs));
    EXPECT_TRUE(rig.flagStored());
    window->close();
}

TEST(OnboardingPresenterTest, ClosingDuringTheSplashLeavesTheFlagUnsetAndTheNextWindowStartsWithIt) {
    OnboardingRig rig;
    MainWindow* window = rig.open();
    ASSERT_TRUE(rig.waits[0]->active);
    window->close();
    // Nothing runs the event loop here, so deletions posted by the close would stay queued.
    // Delivering them destroys the window, and `window` must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rig.app->mainWindows().empty());
    // The rig shares ownership of the wait, so it can be read after the timer is gone. The test
    // has not called elapse(), so an inactive wait means that stop() was called.
    EXPECT_FALSE(rig.waits[0]->active) << "the splash's wait outlived its window";
    EXPECT_FALSE(rig.flagStored());

    MainWindow* next = rig.open();
    EXPECT_EQ(next->onboarding().session().phase(), Phase::splash);
    ASSERT_EQ(rig.waits.size(), 2u);
    EXPECT_TRUE(rig.waits[1]->active);
    next->close();
}

TEST(OnboardingPresenterTest, WindowsRunTheirOwnOnboardingAndALaterWindowOffersReplay) {
    OnboardingRig rig;
    MainWindow* first = rig.open();
    MainWindow* second = rig.open();
    // Fires the first window's wait alone. The second window keeps its own wait pending, which is
    // what lets the two phases differ below.
    ASSERT_TRUE(rig.waits[0]->elapse());
    EXPECT_EQ(first->onboarding().session().phase(), Phase::steps);
    EXPECT_EQ(second->onboarding().session().phase(), Phase::splash);

    // Through the steps of the first window: IndoPak, no translation, then start on the last step.
    OnboardingView* steps = first->onboarding().steps();
    ASSERT_NE(steps, nullptr);
    clickCard(*steps, 2);
    EXPECT_EQ(first->onboarding().session().flow().mushaf, MushafEdition::indopak15);
    QTest::mouseClick(&steps->primaryButton(), Qt::LeftButton);
    // The index counts the cards of the step now shown: 2 was the IndoPak mushaf on the first
    // step, and 3 is reading without a translation on this one.
    clickCard(*steps, 3);
    EXPECT_FALSE(first->onboarding().session().flow().showsTranslation);
    QTest::mouseClick(&steps->primaryButton(), Qt::LeftButton);
    ASSERT_EQ(first->onboarding().session().flow().step, OnboardingStep::qari);
    // The same button serves all the steps. On the last one its title changes and its click
    // finishes the onboarding instead of moving on.
    EXPECT_EQ(steps->primaryButton().title(), qtTrId("onboarding.start"));
    QTest::mouseClick(&steps->primaryButton(), Qt::LeftButton);
    EXPECT_EQ(first->onboarding().session().phase(), Phase::hidden);
    EXPECT_EQ(rig.app->settings().preferences().mushaf, MushafEdition::indopak15);
    EXPECT_FALSE(rig.app->settings().preferences().showsTranslationOnAyahTap);
    EXPECT_TRUE(rig.flagStored());
    // The flag is stored by now, yet it does not end an overlay that is already showing; it
    // decides the phase of windows opened later, such as the third one.
    EXPECT_EQ(second->onboarding().session().phase(), Phase::splash) << "the other window's overlay went too";

    // A window opened now starts hidden, and the replay command is there while it is the active window.
    MainWindow* third = rig.open();
    EXPECT_EQ(third->onboarding().session().phase(), Phase::hidden);
    EXPECT_FALSE(third->onboarding().isVisible());
    // A hidden window still gets a timer made for it, so there is a third entry; its empty list of
    // starts shows that the timer was not used.
    EXPECT_EQ(rig.waits.size(), 3u);
    EXPECT_TRUE(rig.waits[2]->starts.empty()) << "a hidden window waits for no splash";
    QAction* replay = rig.app->onboardingCommands().action();
    EXPECT_TRUE(third->menuBar()->actions().back()->menu()->actions().contains(replay)) << "not in the last menu";
    OnboardingRig::activate(*third);
    // Activation reaches the command through events, so the action becomes enabled some time after
    // the call and must be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return replay->isEnabled(); }, kSettleMs));

    // Replay: the steps at once, no splash, from the current preferences.
    rig.app->settings().update([](ReadingPreferences& p) { p.translation = IndonesianTranslation::kompleksRajaFahd; });
    replay->trigger();
    EXPECT_EQ(third->onboarding().session().phase(), Phase::steps);
    EXPECT_TRUE(rig.waits[2]->starts.empty());
    // The values come from two places: IndoPak and the absent translation were stored when the
    // first window finished, and the translation's edition was set by the update just before the
    // replay.
    const OnboardingFlow& flow = third->onboarding().session().flow();
    EXPECT_EQ(flow.step, OnboardingStep::mushaf);
    EXPECT_EQ(flow.mushaf, MushafEdition::indopak15);
    EXPECT_EQ(flow.translation, IndonesianTranslation::kompleksRajaFahd);
    EXPECT_FALSE(flow.showsTranslation);
    EXPECT_FALSE(replay->isEnabled()) << "replay is offered only while the overlay is hidden";
    for (MainWindow* window : {first, second, third}) {
        window->close();
    }
}

TEST(OnboardingPresenterTest, ReplayShowsTheStepsOverTheDataPanel) {
    OnboardingRig rig(false, false);
    MainWindow* window = rig.open();
    // The precondition of the test: the window has the data panel in place of a reader, which is
    // also why the preview further down shows its card for missing data.
    ASSERT_TRUE(window->rootView().showsDataPanel());
    OnboardingPresenter& overlay = window->onboarding();
    EXPECT_EQ(overlay.session().phase(), Phase::hidden);
    // Asks the overlay's own request directly instead of going through the menu command, so the
    // window need not be activated first.
    overlay.request().replay();
    ASSERT_NE(overlay.steps(), nullptr);
    EXPECT_TRUE(overlay.steps()->isVisible());
    EXPECT_FALSE(window->rootView().isEnabled());
    EXPECT_EQ(overlay.steps()->preview().card(), OnboardingPreviewPane::Card::noData);
    window->close();
}

TEST(OnboardingPresenterTest, TheFlowFollowsTheAvailableEditionsAndTheOverlayTheTheme) {
    OnboardingRig rig;
    MainWindow* window = rig.open();
    OnboardingPresenter& overlay = window->onboarding();
    // Also during the splash the flow keeps up with the data.
    rig.app->data().leave(MushafLayoutEdition::madinah1441);
    EXPECT_FALSE(overlay.session().flow().isAvailable(MushafEdition::madinah1441));
    ASSERT_TRUE(rig.waits[0]->elapse());
    clickCard(*overlay.steps(), 2);
    ASSERT_EQ(overlay.session().flow().mushaf, MushafEdition::indopak15);
    rig.app->data().leave(MushafLayoutEdition::indopak15);
    // The chosen edition has just left. Madinah 1441 went during the splash and cannot stand in
    // for it, so the choice falls to Madinah 1405.
    EXPECT_EQ(overlay.session().flow().mushaf, MushafEdition::madinah1405);
    // The card of an edition that left keeps its place and is disabled, so the indexes of the
    // other cards do not shift.
    EXPECT_FALSE(overlay.steps()->cards()[2]->isEnabled());

    // Once faded in, the steps draw in the theme of the preferences.
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlay.fade() == nullptr; }, kSettleMs));
    // With two different themes in a row, at least one update is a real change, whatever theme the
    // preferences began with.
    for (const ReadingTheme theme : {ReadingTheme::dark, ReadingTheme::sepia}) {
        rig.app->settings().update([theme](ReadingPreferences& p) { p.theme = theme; });
        EXPECT_EQ(TarviloTheme::of(overlay.steps()), theme.designTheme());
        // The sample lies 4 pixels from the right edge at half height, where the steps show bare
        // paper. It is measured on the image itself, so it stays inside whatever the screen's
        // scale factor.
        const QImage image = overlay.steps()->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 4, image.height() / 2),
                  theme.designTheme().color(TarviloColorToken::paper));
    }
    window->close();
}

TEST(OnboardingPresenterTest, TheContentBeneathTakesNoClickAndOffersNoCommand) {
    OnboardingRig rig;
    MainWindow* window = rig.open();
    // Commands are offered for the active window. Without this, the checks for disabled commands
    // could pass for a reason that has nothing to do with the overlay.
    OnboardingRig::activate(*window);
    RootView& root = window->rootView();
    // The playback controller is null until it has been made, and the checks below dereference it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.playback() != nullptr; }, kSettleMs));
    // Every command of the window's content. Memorization is on with a line uncovered once the overlay is
    // gone, so that all three of its commands can act.
    const MemorizationCommands& memorization = rig.app->memorizationCommands();
    struct Command {
        const char* name;
        QAction* action;
    };
    const Command commands[] = {
        {"search", rig.app->searchCommands().action()},
        {"contents", rig.app->tableOfContentsCommands().action()},
        {"focus mode", rig.app->focusModeCommands().action()},
        {"memorization", memorization.toggle()},
        {"reveal the next line", memorization.revealNext()},
        {"cover every line", memorization.hideAll()},
        {"recitation", rig.app->playbackCommands().action()},
    };
    // The splash has to come first: the window opens in it, and the second pass fires its single
    // pending wait to reach the steps.
    for (const bool steps : {false, true}) {
        SCOPED_TRACE(steps ? "steps" : "splash");
        if (steps) {
            ASSERT_TRUE(rig.waits[0]->elapse());
        }
        // A click where the toolbar's contents button lies lands on the overlay.
        QWidget* button = window->toolbar().tableOfContentsButton();
        const QPoint centre = button->mapTo(window, button->rect().center());
        QWidget* hit = window->childAt(centre);
        ASSERT_NE(hit, nullptr);
        // isAncestorOf() is false for the widget itself, so a hit on the overlay's bare surface
        // needs the second half.
        EXPECT_TRUE(window->onboarding().isAncestorOf(hit) || hit == &window->onboarding());
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        EXPECT_FALSE(root.navigation().isPresented());
        // No command is offered, and triggered all the same, none reaches the content.
        for (const Command& command : commands) {
            EXPECT_FALSE(command.action->isEnabled()) << command.name;
            // A failed expectation does not end the loop, so an action wrongly left enabled is
            // still triggered, and the checks after the loop show whether it reached the content.
            command.action->trigger();
        }
        EXPECT_FALSE(root.navigation().isPresented());
        EXPECT_FALSE(root.search().isPresented());
        EXPECT_FALSE(root.focus().isActive());
        EXPECT_FALSE(root.memorization().isActive());
        EXPECT_FALSE(root.playback()->isPresented());
    }
    QTest::mouseClick(&window->onboarding().steps()->skipButton(), Qt::LeftButton);
    root.memorization().enter();
    // The predicate acts as well as asks: revealNext() fails until the page's lines are there, and
    // the wait ends at its first success. Exactly one line is therefore uncovered, as the next
    // assertion requires.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.memorization().revealNext(); }, kSettleMs))
        << "the page's lines never came";
    ASSERT_EQ(root.memorization().revealedCount(), 1);
    for (const Command& command : commands) {
        // The counterpart of the checks above: the same actions are enabled once the overlay has
        // gone, so it was the overlay that disabled them.
        EXPECT_TRUE(command.action->isEnabled()) << command.name << " once the overlay is gone";
    }

    // Shown again by the replay, over memorization: still nothing is offered or acts.
    rig.app->onboardingCommands().action()->trigger();
    ASSERT_EQ(window->onboarding().session().phase(), Phase::steps);
    for (const Command& command : commands) {
        EXPECT_FALSE(command.action->isEnabled()) << command.name << " under the replayed steps";
        command.action->trigger();
    }
    EXPECT_TRUE(root.memorization().isActive());
    // Any of the memorization commands acting would show: the toggle would leave the mode, another
    // line revealed would make the count 2, and covering them would make it 0.
    EXPECT_EQ(root.memorization().revealedCount(), 1);
    EXPECT_FALSE(root.playback()->isPresented());
    window->close();
}

/// A window of the application with its own onboarding overlay over a reduce-motion setting the test sets.
struct MotionWindow {
    // Members are destroyed in reverse order, so the window and the widgets it owns go before this
    // preference and the wait. Keep both declared ahead of `window`.
    test::FakeMotionPreference motion;
    std::shared_ptr<test::FakeSplashTimer::Wait> wait = std::make_shared<test::FakeSplashTimer::Wait>();
    QMainWindow window;
    // The window owns the toolbar and the root view once they are added to it, so these plain
    // pointers are valid only as long as the window and are not deleted here.
    MainToolbar* toolbar;
    FocusedValues* focused;
    RootView* root;
    OnboardingPresenter* overlay;

    // Initialization follows the order of declaration, not of this list: `window` must stay
    // declared before `toolbar` and `focused`, which are built with its address.
    MotionWindow(TarviloApp& app, bool reduces)
        : motion(reduces), toolbar(new MainToolbar(&window)), focused(new FocusedValues(&window)) {
        window.addToolBar(toolbar);
        root = new RootView(app, *toolbar, *focused, &window);
        window.setCentralWidget(root);
        // The session reads the application's own defaults, where the rig has stored no flag, so
        // it begins with the splash and its start is recorded in `wait`.
        auto session = std::make_unique<OnboardingSession>(OnboardingStore(app.environment().defaults),
                                                           app.settings(), app.data(),
                                                           std::make_unique<test::FakeSplashTimer>(wait));
        overlay = new OnboardingPresenter({app.settings(), app.data(), app.editionDownloads(), motion},
                                          std::move(session), window, *root, toolbar, *focused);
        window.resize(1100, 800);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST(OnboardingPresenterTest, ScreensFadeOverAQuarterSecondUnlessMotionIsReduced) {
    OnboardingRig rig;
    {
        MotionWindow moving(*rig.app, false);
        // A QPointer turns null when its object is deleted, so the test can observe the end of the
        // splash and of the fade without touching freed memory.
        QPointer<OnboardingSplashView> splash = moving.overlay->splash();
        ASSERT_TRUE(moving.wait->elapse());
        QPointer<QPropertyAnimation> fade = moving.overlay->fade();
        ASSERT_TRUE(fade);
        EXPECT_EQ(fade->duration(), 250);
        EXPECT_EQ(fade->easingCurve().type(), QEasingCurve::InOutQuad);
        EXPECT_TRUE(splash) << "the splash fades out under the steps";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !splash && !fade; }, kSettleMs));
        EXPECT_EQ(moving.overlay->steps()->graphicsEffect(), nullptr) << "the steps keep their fade effect";
    }
    {
        MotionWindow still(*rig.app, true);
        QPointer<OnboardingSplashView> splash = still.overlay->splash();
        ASSERT_TRUE(splash);
        // A steady splash: its dots stand at 70 % and nothing pulses.
        for (const qreal opacity : splash->scene().dotOpacities) {
            EXPECT_DOUBLE_EQ(opacity, OnboardingSplashView::dotSteadyOpacity);
        }
        EXPECT_EQ(splash->dotAnimation(0), nullptr);
        ASSERT_TRUE(still.wait->elapse());
        EXPECT_EQ(still.overlay->fade(), nullptr);
        EXPECT_EQ(still.overlay->steps()->graphicsEffect(), nullptr);
        // Without a fade the splash is released at once, but its deletion is still a posted event
        // that must be delivered before the pointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(splash) << "the splash stayed under the steps";
        QTest::mouseClick(&still.overlay->steps()->skipButton(), Qt::LeftButton);
        // With reduced motion the overlay is hidden within the click, so no wait is needed here,
        // unlike after the skip in the first test.
        EXPECT_FALSE(still.overlay->isVisible());
    }
}

TEST(OnboardingSessionTest, FinishingWritesOnlyTheChoicesAndTheFlag) {
    OnboardingRig rig;
    ReadingSettings& settings = rig.app->settings();
    // Sets preferences that the onboarding does not offer, so that a finish that overwrote them
    // with defaults would show in the comparison below.
    settings.update([](ReadingPreferences& p) {
        p.theme = ReadingTheme::sepia;
        p.readingMode = ReadingMode::ayah;
        p.reciterId = u"reciter"_qs;
        p.setFontScale(1.2);
    });
    const ReadingPreferences before = settings.preferences();
    auto wait = std::make_shared<test::FakeSplashTimer::Wait>();
    OnboardingSession session(OnboardingStore(rig.folders.defaults), settings, rig.app->data(),
                              std::make_unique<test::FakeSplashTimer>(wait));
    ASSERT_EQ(session.phase(), Phase::splash);
    ASSERT_TRUE(wait->elapse());
    session.updateFlow([](OnboardingFlow& flow) {
        flow.selectMushaf(MushafEdition::madinah1441);
        flow.selectTranslation(IndonesianTranslation::kompleksRajaFahd);
    });
    // Drops the writes made by the setup, so that the list holds what finish() writes and nothing
    // before it.
    rig.folders.defaults->writes.clear();
    session.finish();

    ReadingPreferences expected = before;
    expected.mushaf = MushafEdition::madinah1441;
    expected.translation = IndonesianTranslation::kompleksRajaFahd;
    // Choosing a translation also turns on showing it on a tap, just as choosing none turns it
    // off.
    expected.showsTranslationOnAyahTap = true;
    EXPECT_EQ(settings.preferences(), expected);
    // The order counts: the preferences are written before the flag. If the program stopped
    // between the two, the flag would still be unset and the next window would start with the
    // onboarding again.
    EXPECT_EQ(rig.folders.defaults->writes,
              (QStringList{u"reading.preferences.v1"_qs, u"onboarding.completed.v1"_qs}));
    EXPECT_EQ(session.phase(), Phase::hidden);
    EXPECT_TRUE(session.store().isCompleted());
    EXPECT_FALSE(wait->active);

    // A finish with nothing changed writes the flag again and nothing else.
    session.replay();
    // The replayed flow starts from the current preferences and is left untouched, so finishing
    // has no choice to store and the list ends with one entry.
    rig.folders.defaults->writes.clear();
    session.finish();
    EXPECT_EQ(rig.folders.defaults->writes, QStringList{u"onboarding.completed.v1"_qs});
}

} // namespace
