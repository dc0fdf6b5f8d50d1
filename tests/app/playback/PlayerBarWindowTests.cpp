/*
 * Builds the main window around a RootView over a fake audio backend, waits for its launch task,
 * and then works the recitation bar with clicks on the toolbar's play button and the bar's own
 * close button. The steps build on each other: the notice left by the play click keeps the bar up
 * while the places of the capsule, the reader and the memorization bar are measured, and the close
 * at the end must give the reader its full height back.
 */
#include "MainToolbar.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "app/AppFolders.h"
#include "navigation/FocusedValues.h"
#include "navigation/ReadingLauncher.h"
#include "pagereader/MemorizationBar.h"
#include "pagereader/MushafReaderView.h"
#include "playback/PlaybackToolbarButton.h"
#include "playback/PlayerSceneText.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/RecitationPlayerBarView.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"

#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(PlayerBarWindowTest, TheBarSitsUnderTheReaderWhileTheRecitationIsPresented) {
    test::AppFolders folders(test::AppFolders::DataFolder::usable, true, true);
    test::FakeAudioPlaybackFactory audio;
    folders.environment.makeAudioBackend = audio.factory();
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    TarviloApp app(folders.environment, &launcher);
    QMainWindow window;
    auto* toolbar = new MainToolbar(&window);
    window.addToolBar(toolbar);
    auto* focused = new FocusedValues(&window);
    auto* root = new RootView(app, *toolbar, *focused, &window);
    window.setCentralWidget(root);
    window.resize(900, 700);
    bool launched = false;
    // Set before show(), so that a launch task that ends early is not missed.
    root->onLaunchTaskDone = [&] { launched = true; };
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return launched; }, 30000));
    // `launched` is declared after the window and so is destroyed before it; a call during the
    // window's teardown would write to a dead variable.
    root->onLaunchTaskDone = nullptr;

    RecitationPlayerBar* bar = root->playerBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(root->playback(), nullptr);
    QWidget* content = root->readerContent();
    EXPECT_FALSE(bar->isShown());
    EXPECT_TRUE(bar->view()->isHidden());
    // A hidden bar takes no room from the reader.
    EXPECT_EQ(root->reader()->height(), content->height());

    // The sample data has no recitation audio: the toolbar's play leaves a notice, and the bar shows it.
    root->playbackButton()->click();
    ASSERT_TRUE(root->playback()->notice().has_value());
    ASSERT_TRUE(bar->isShown());
    // Presence reaches 1 when the fade-in is over; the places are measured only then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->presence() == 1; }, 5000));
    // Where the build downloads no reciter audio, the notice says the audio is not available and offers no
    // way to the downloads.
    const bool downloadsAudio = app.audioDownloads() != nullptr;
    std::vector<QString> texts;
    for (const PlayerSceneText* text : bar->view()->textElements()) {
        texts.push_back(text->accessibleName());
    }
    EXPECT_EQ(texts, std::vector<QString>{qtTrId(downloadsAudio ? "player.notice.notDownloaded"
                                                                : "player.notice.unavailable")});
    EXPECT_EQ(bar->view()->control(PlayerScene::Control::openDownloads) != nullptr, downloadsAudio);
    const QRectF capsule = bar->view()->capsule().translated(bar->view()->pos());
    EXPECT_EQ(capsule.bottom(), content->height() - RecitationPlayerBar::spaceBelow);
    // QRect::bottom() is the last row inside, QRectF::bottom() the edge itself. A reader at top 0
    // with height 600 reports 599, hence the + 1 here and none for the capsule.
    EXPECT_EQ(root->reader()->geometry().bottom() + 1, capsule.top() - RecitationPlayerBar::spaceAbove);
    EXPECT_NEAR(capsule.center().x(), content->width() / 2.0, 1);

    // The memorization bar sits right on it: no room of its own below.
    root->memorization().enter();
    MemorizationBar* memorization = root->memorizationBar();
    ASSERT_TRUE(memorization->isVisible());
    EXPECT_EQ(memorization->geometry().bottom() + 1, capsule.top() - RecitationPlayerBar::spaceAbove);
    root->memorization().exit();

    // Closing stops the recitation; the bar fades out and the reader takes the room back.
    QTest::mouseClick(bar->view()->control(PlayerScene::Control::close), Qt::LeftButton);
    // The playback state changes with the click, while the view stays until its fade is over, so
    // only the view is waited for.
    EXPECT_FALSE(root->playback()->isPresented());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->presence() == 0 && bar->view()->isHidden(); }, 5000));
    EXPECT_EQ(root->reader()->height(), content->height());
}

} // namespace
