#pragma once

#include "../AppFolders.h"
#include "FakeSplashTimer.h"
#include "MainWindow.h"
#include "TarviloApp.h"
#include "navigation/ReadingLauncher.h"
#include "reader/navigation/LastReadStore.h"
#include "support/FakeAudioPlaybackBackend.h"

#include <QGuiApplication>
#include <QTest>
#include <memory>
#include <vector>

namespace tarvilo::test {

/// An application over the sample folders whose main windows' splash waits are the test's to end.
struct OnboardingRig {
    AppFolders folders;
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    /// The splash wait of every window made, in order.
    std::vector<std::shared_ptr<FakeSplashTimer::Wait>> waits;
    FakeAudioPlaybackFactory audio;
    std::unique_ptr<TarviloApp> app;
    bool quitsOnLastWindow = QGuiApplication::quitOnLastWindowClosed();

    /// `firstRun`: onboarding was never finished; `withData`: the sample editions are installed.
    explicit OnboardingRig(bool firstRun = true, bool withData = true)
        : folders(AppFolders::DataFolder::usable, withData, withData) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        if (firstRun) {
            folders.startsFirstRun();
        }
        folders.environment.makeSplashTimer = FakeSplashTimer::maker(waits);
        // Sound can play, so every window has its recitation and its command.
        folders.environment.makeAudioBackend = audio.factory();
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
    }
    ~OnboardingRig() {
        app.reset();
        QGuiApplication::setQuitOnLastWindowClosed(quitsOnLastWindow);
    }

    /// A new main window, shown.
    MainWindow* open() {
        MainWindow* window = app->newMainWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    /// Makes `window` the active one and waits until the application has seen it.
    static void activate(MainWindow& window) {
        window.activateWindow();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 5000));
    }

    bool flagStored() const {
        return folders.defaults->value(u"onboarding.completed.v1"_qs).has_value();
    }
};

} // namespace tarvilo::test
