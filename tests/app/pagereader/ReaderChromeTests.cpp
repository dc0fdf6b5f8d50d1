/*
 * Drives the small controls around the page reader as a user would and reads their state back: the
 * button that leaves focus mode, the focus mode command, the window's menu bar and the text size
 * steps. Each test builds its own objects on the stack and shares nothing with the others. Checks
 * that hang on the active window first wait for it to become active, and the menu bar checks run
 * the event loop, since that change arrives later than the call that asks for it.
 */
#include "design/components/TarviloIconButton.h"
#include "navigation/FocusedScene.h"
#include "navigation/FocusedValues.h"
#include "pagereader/FocusExitButton.h"
#include "pagereader/FocusModeCommands.h"
#include "pagereader/FocusWindowChrome.h"
#include "reader/focus/FocusMode.h"
#include "study/LongTextSizeControl.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(FocusExitButtonTest, ShowsWhileRevealedOrFocusedAndLeavesOnClick) {
    QWidget window;
    window.resize(400, 300);
    // Gives the keyboard focus somewhere else to sit, as a focused button would show without being
    // revealed.
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    auto* button = new FocusExitButton(&window);
    // With motion reduced the opacity jumps between 0 and 1, so it can be checked right after each
    // change.
    button->setReduceMotion(true);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    EXPECT_EQ(button->opacity(), 0);
    EXPECT_EQ(button->scene().size.height(), 30);
    button->setRevealed(true);
    EXPECT_EQ(button->opacity(), 1);
    button->setRevealed(false);
    EXPECT_EQ(button->opacity(), 0);
    // Revealing was just switched off, so the focus alone has to bring the button back.
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(button->opacity(), 1);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->toolTip(), qtTrId("focus.exit.help"));
    EXPECT_EQ(button->accessibleName(), qtTrId("focus.exit"));
}

TEST(FocusExitButtonTest, FadesOverTwoTenthsOfASecond) {
    FocusExitButton button;
    QElapsedTimer fading;
    fading.start();
    button.setRevealed(true);
    EXPECT_LT(button.opacity(), 1);
    // The 20 seconds are only a ceiling for a slow machine; the wait ends as soon as the opacity
    // reaches 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.opacity() == 1; }, 20000));
    // An animation never ends early, however busy the machine (half the time leaves room for the first tick).
    EXPECT_GE(fading.elapsed(), FocusExitButton::fadeMilliseconds / 2);
}

TEST(FocusModeCommandsTest, TogglesTheFocusModeOfTheActiveWindowOnly) {
    FocusedScene scene;
    FocusModeCommands commands(scene);
    EXPECT_FALSE(commands.action()->isEnabled());
    QWidget first;
    QWidget second;
    FocusedValues firstValues;
    FocusedValues secondValues;
    FocusMode firstFocus;
    FocusMode secondFocus;
    scene.attach(&first, &firstValues);
    scene.attach(&second, &secondValues);
    // Both windows publish under the same key, so only which window is active can decide whose
    // focus mode the command toggles.
    firstValues.publish(FocusModeCommands::focusKey, &firstFocus);
    secondValues.publish(FocusModeCommands::focusKey, &secondFocus);
    first.show();
    second.show();
    QApplication::setActiveWindow(&second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    EXPECT_TRUE(commands.action()->isEnabled());
    commands.action()->trigger();
    EXPECT_TRUE(secondFocus.isActive());
    EXPECT_FALSE(firstFocus.isActive());
    EXPECT_EQ(commands.action()->text(), qtTrId("focus.menu"));
    EXPECT_TRUE(commands.action()->shortcut().isEmpty());
    // The second window stays active and the first still publishes its value: the command must
    // turn off rather than fall back to the first.
    secondValues.withdraw(FocusModeCommands::focusKey);
    EXPECT_FALSE(commands.action()->isEnabled());
}

TEST(FocusWindowChromeTest, HidesTheMenuBarInFocusModeAndAlwaysShowsItOutside) {
    QMainWindow window;
    window.menuBar()->addMenu(u"View"_qs);
    auto* chrome = new FocusWindowChrome(false, &window);
    window.show();
    // Hidden by hand, so that only the chrome can have brought it back by the check below.
    window.menuBar()->hide();
    QCoreApplication::processEvents();
    // Shown for the first time outside focus mode: the menu bar comes back whatever it was.
    EXPECT_TRUE(window.menuBar()->isVisible());
    chrome->setFocused(true);
    // The call alone hides nothing yet; the bar goes on the next pass of the event loop.
    EXPECT_TRUE(window.menuBar()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.menuBar()->isVisible());
    // Three switches before the event loop runs: the last one decides, and the hide asked for in
    // between must not win.
    chrome->setFocused(false);
    chrome->setFocused(true);
    chrome->setFocused(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.menuBar()->isVisible());
}

TEST(LongTextSizeControlTest, StepsBetweenTheEndsWithAndWithoutShortcuts) {
    LongTextSizeControl control(ReadingTextSize::standard, false);
    std::vector<ReadingTextSize> changes;
    control.onChange = [&](ReadingTextSize size) { changes.push_back(size); };
    // Built without shortcuts, the control returns null for them, so callers must check before
    // use.
    EXPECT_EQ(control.decreaseShortcut(), nullptr);
    EXPECT_EQ(control.equalsShortcut(), nullptr);
    // Standard is three steps below the largest size, so the fourth click lands on a disabled
    // button and must report no change.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(control.increaseButton(), Qt::LeftButton);
    }
    EXPECT_EQ(changes, (std::vector<ReadingTextSize>{ReadingTextSize::large, ReadingTextSize::larger_,
                                                     ReadingTextSize::largest}));
    EXPECT_FALSE(control.increaseButton()->isEnabled());
    EXPECT_TRUE(control.decreaseButton()->isEnabled());
    EXPECT_EQ(control.decreaseButton()->toolTip(), qtTrId("aa.fontSize.decrease"));

    LongTextSizeControl small(ReadingTextSize::small, true);
    EXPECT_FALSE(small.decreaseButton()->isEnabled());
    EXPECT_FALSE(small.decreaseShortcut()->isEnabled());
    EXPECT_EQ(small.decreaseShortcut()->key(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(small.equalsShortcut()->key(), QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // Emitting the signal stands in for the key press, which would need an active window. Ctrl+=
    // steps up, here from small to standard.
    Q_EMIT small.equalsShortcut()->activated();
    EXPECT_EQ(small.size(), ReadingTextSize::standard);
    // A size set from code must update the shortcuts too: at the largest size both ways of
    // stepping up are off.
    small.setSize(ReadingTextSize::largest);
    EXPECT_FALSE(small.increaseShortcut()->isEnabled());
    EXPECT_FALSE(small.equalsShortcut()->isEnabled());
}

} // namespace
