#include "MainWindow.h"
#include "data/download/BackgroundWork.h"
#include "navigation/FocusedScene.h"
#include "navigation/TableOfContentsCommands.h"
#include "navigation/TableOfContentsModel.h"
#include "support/FaultyMushafStore.h"
#include "support/TableOfContentsDataset.h"

#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// Waits until every queued load has come back to the GUI thread.
void finishLoads() {
    ASSERT_TRUE(QTest::qWaitFor([] { return BackgroundWork::shared()->activeCount() == 0; }, 30000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TableOfContents smallContents(qint64 surahs) {
    std::vector<TableOfContents::SurahEntry> entries;
    for (qint64 number = 1; number <= surahs; ++number) {
        entries.emplace_back(number, QStringLiteral("Surah %1").arg(number), QStringLiteral("سورة"), 7,
                             number, number);
    }
    return TableOfContents(std::move(entries), {TableOfContents::JuzEntry(1, 1, surahs)});
}

TEST(TableOfContentsModelTest, ToggleKeepsTheTabAndEmptiesTheFilterOnlyWhenClosing) {
    TableOfContentsModel model;
    QSignalSpy presented(&model, &TableOfContentsModel::isPresentedChanged);
    QSignalSpy query(&model, &TableOfContentsModel::queryChanged);

    // A closed panel whose filter holds text opens with that text.
    model.setQuery(QStringLiteral("baq"));
    model.setTab(TableOfContentsTab::juz);
    model.toggle();
    EXPECT_TRUE(model.isPresented());
    EXPECT_EQ(model.query(), QStringLiteral("baq"));

    // Closing empties it; reopening shows an empty field on the same tab.
    model.toggle();
    EXPECT_FALSE(model.isPresented());
    EXPECT_EQ(model.query(), QString());
    model.toggle();
    EXPECT_TRUE(model.isPresented());
    EXPECT_EQ(model.query(), QString());
    EXPECT_EQ(model.tab(), TableOfContentsTab::juz);
    EXPECT_EQ(presented.count(), 3);
    EXPECT_EQ(query.count(), 2);

    // Equal values signal nothing.
    model.setPresented(true);
    model.setQuery(QString());
    model.setTab(TableOfContentsTab::juz);
    EXPECT_EQ(presented.count(), 3);
    EXPECT_EQ(query.count(), 2);
}

TEST(TableOfContentsModelTest, LoadsOffTheGuiThreadAndClearsWithoutStoreOrOnFailure) {
    auto store = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
    TableOfContentsModel model;
    QSignalSpy changed(&model, &TableOfContentsModel::contentsChanged);
    bool done = false;

    model.load(store, [&] { done = true; });
    EXPECT_FALSE(model.contents().has_value()) << "assigned before the build ended";
    finishLoads();
    ASSERT_TRUE(done);
    ASSERT_TRUE(model.contents().has_value());
    EXPECT_EQ(model.contents()->surahs().size(), 114u);
    EXPECT_EQ(model.contents()->juz().size(), 30u);
    EXPECT_EQ(changed.count(), 1);

    // The same index again: stored without a signal.
    model.load(store);
    finishLoads();
    EXPECT_EQ(changed.count(), 1);

    // A failing build drops the earlier index when it ends.
    store->failing.insert(FaultyMushafStore::Operation::surahs);
    model.load(store);
    EXPECT_TRUE(model.contents().has_value()) << "the previous index stays until the build ends";
    finishLoads();
    EXPECT_FALSE(model.contents().has_value());
    EXPECT_EQ(changed.count(), 2);

    // No store: none at once.
    store->failing.clear();
    model.load(store);
    finishLoads();
    ASSERT_TRUE(model.contents().has_value());
    model.load(nullptr);
    EXPECT_FALSE(model.contents().has_value());
}

TEST(TableOfContentsModelTest, OverlappingLoadsKeepTheLatestCall) {
    auto first = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
    auto second = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
    std::mutex mutex;
    std::condition_variable released;
    bool releaseFirst = false;
    // The first call's build ends only after the second call's result is in.
    TableOfContentsModel model([&](MushafStore& store, const std::stop_token&) {
        if (&store == first.get()) {
            std::unique_lock<std::mutex> lock(mutex);
            released.wait(lock, [&] { return releaseFirst; });
            return smallContents(1);
        }
        return smallContents(2);
    });

    int doneCalls = 0;
    model.load(first, [&] { ++doneCalls; });
    model.load(second, [&] { ++doneCalls; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.contents().has_value(); }, 30000));
    EXPECT_EQ(model.contents(), smallContents(2));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        releaseFirst = true;
    }
    released.notify_all();
    finishLoads();
    EXPECT_EQ(model.contents(), smallContents(2)) << "the earlier call overwrote the later one";
    EXPECT_EQ(doneCalls, 2);
}

TEST(TableOfContentsModelTest, LoadFinishingAfterTheModelIsGoneDoesNothing) {
    auto store = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
    bool done = false;
    {
        TableOfContentsModel model;
        model.load(store, [&] { done = true; });
    }
    finishLoads();
    EXPECT_FALSE(done);
}

/// Two windows, each publishing its own model, and the command over the focused scene.
TEST(TableOfContentsCommandsTest, ActsOnlyOnTheFocusedWindowsPublishedModel) {
    FocusedScene scene;
    TableOfContentsCommands commands(scene);
    EXPECT_EQ(commands.action()->text(), qtTrId("toc.title"));
    EXPECT_EQ(commands.action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));

    QMainWindow first;
    QMainWindow second;
    auto* firstValues = new FocusedValues(&first);
    auto* secondValues = new FocusedValues(&second);
    TableOfContentsModel firstModel;
    TableOfContentsModel secondModel;
    for (QMainWindow* window : {&first, &second}) {
        commands.toggle().addTo(window);
        window->show();
    }
    scene.attach(&first, firstValues);
    scene.attach(&second, secondValues);
    // Let the platform finish activating the windows it has just shown: the last one shown ends up active.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&second));

    // No focused main window: disabled, and Ctrl+L does nothing.
    QApplication::setActiveWindow(nullptr);
    scene.refresh();
    EXPECT_FALSE(commands.action()->isEnabled());

    // Focused, but nothing published: still disabled.
    QApplication::setActiveWindow(&first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.active() == firstValues; }));
    EXPECT_FALSE(commands.action()->isEnabled());
    QTest::keyClick(&first, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(firstModel.isPresented());

    firstValues->publish(TableOfContentsModel::focusKey, &firstModel);
    secondValues->publish(TableOfContentsModel::focusKey, &secondModel);
    EXPECT_TRUE(commands.action()->isEnabled());
    EXPECT_EQ(commands.navigation(), &firstModel);
    QTest::keyClick(&first, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(firstModel.isPresented());
    EXPECT_FALSE(secondModel.isPresented());

    // Focus moves: the menu command now toggles the second window's panel only.
    QApplication::setActiveWindow(&second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.active() == secondValues; }));
    commands.action()->trigger();
    EXPECT_TRUE(secondModel.isPresented());
    EXPECT_TRUE(firstModel.isPresented());

    // Withdrawing (or destroying) the focused value disables the command again.
    secondValues->withdraw(TableOfContentsModel::focusKey);
    EXPECT_FALSE(commands.action()->isEnabled());
    {
        TableOfContentsModel shortLived;
        secondValues->publish(TableOfContentsModel::focusKey, &shortLived);
        EXPECT_TRUE(commands.action()->isEnabled());
    }
    EXPECT_FALSE(commands.action()->isEnabled());
    EXPECT_EQ(secondValues->value(TableOfContentsModel::focusKey), nullptr);
}

} // namespace
