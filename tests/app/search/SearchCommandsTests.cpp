/*
 * Checks that one search action serves two windows by following the focused values of the active
 * one. Both windows register the same open command, and each has its own FocusedValues where a
 * request is published or withdrawn. The test then watches the action's enabled state and two
 * counters. The stages build on each other, so the counts carry over from one to the next.
 */
#include "navigation/FocusedScene.h"
#include "reader/search/SearchRequest.h"
#include "search/SearchCommands.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// Two windows, each offering its own search request, and Ctrl+K over the focused scene.
TEST(SearchCommandsTest, CtrlKOpensSearchInTheActiveWindowOnly) {
    FocusedScene scene;
    SearchCommands commands(scene);
    EXPECT_EQ(commands.action()->text(), qtTrId("search.menu"));
    EXPECT_EQ(commands.action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));

    QMainWindow first;
    QMainWindow second;
    auto* firstValues = new FocusedValues(&first);
    auto* secondValues = new FocusedValues(&second);
    int firstOpened = 0;
    int secondOpened = 0;
    SearchRequest firstRequest([&] { ++firstOpened; });
    SearchRequest secondRequest([&] { ++secondOpened; });
    for (QMainWindow* window : {&first, &second}) {
        commands.open().addTo(window);
        window->show();
    }
    scene.attach(&first, firstValues);
    scene.attach(&second, secondValues);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&second));

    // The active window publishes nothing: disabled, Ctrl+K does nothing.
    QApplication::setActiveWindow(&first);
    // Activation arrives through the event loop, so the scene is polled. The later steps mean
    // nothing unless this window is the active one, hence ASSERT.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.active() == firstValues; }));
    secondValues->publish(QLatin1String(SearchRequest::focusKey), &secondRequest);
    EXPECT_FALSE(commands.action()->isEnabled());
    QTest::keyClick(&first, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(secondOpened, 0);

    firstValues->publish(QLatin1String(SearchRequest::focusKey), &firstRequest);
    // No events are processed after publish(), so the action has to be updated within that call.
    EXPECT_TRUE(commands.action()->isEnabled());
    EXPECT_EQ(commands.request(), &firstRequest);
    QTest::keyClick(&first, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(firstOpened, 1);
    EXPECT_EQ(secondOpened, 0);

    QApplication::setActiveWindow(&second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.active() == secondValues; }));
    commands.action()->trigger();
    EXPECT_EQ(firstOpened, 1);
    EXPECT_EQ(secondOpened, 1);

    // With the active window's request gone, perform() has nothing to run and reports false.
    secondValues->withdraw(QLatin1String(SearchRequest::focusKey));
    EXPECT_FALSE(commands.action()->isEnabled());
    EXPECT_FALSE(commands.open().perform());
}

} // namespace
