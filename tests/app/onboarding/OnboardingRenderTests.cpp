/*
 * Drives the whole application through onboarding over real page data and a real translation, and
 * writes images of the splash and of each step. RealOnboarding::install() prepares the data and
 * creates the app, so it must succeed before open() is called. Ending the window's fake splash
 * wait brings up the steps, and renderSteps() then moves the session through them, with render()
 * waiting for fades before it grabs the window. The tests skip themselves when the real data
 * folders are not named.
 */
#include "OnboardingRig.h"
#include "data/translation/NetworkQuranEncClient.h"
#include "data/translation/SQLiteTranslationStore.h"
#include "data/translation/TranslationUpdateService.h"
#include "mushafdata/MushafDataModel.h"
#include "onboarding/OnboardingPresenter.h"
#include "onboarding/OnboardingPreviewPane.h"
#include "onboarding/OnboardingSplashView.h"
#include "onboarding/OnboardingView.h"
#include "platform/Localization.h"
#include "reader/ReadingSettings.h"
#include "support/FakeBackgroundActivity.h"
#include "support/LoopbackHttpServer.h"
#include "support/RealDataRoot.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPropertyAnimation>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using Phase = OnboardingSession::Phase;

namespace {

/// A first run over the real default edition, installed by the data tool, and the real Indonesian
/// translation, imported by the translation service from a loopback server.
struct RealOnboarding {
    // The two false arguments leave out the sample editions, so the pages can come only from the
    // data that install() puts in place.
    test::AppFolders folders{test::AppFolders::DataFolder::usable, false, false};
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    std::vector<std::shared_ptr<test::FakeSplashTimer::Wait>> waits;
    std::unique_ptr<TarviloApp> app;
    // Read when the object is constructed, before install() turns the setting off, so the
    // destructor can restore what the process had.
    bool quitsOnLastWindow = QGuiApplication::quitOnLastWindowClosed();

    ~RealOnboarding() {
        // The app and its windows go first, while quitting on the last closed window is still off.
        // Restoring the setting earlier could let their closing end the test program.
        app.reset();
        QGuiApplication::setQuitOnLastWindowClosed(quitsOnLastWindow);
    }

    /// Empty when the data is in place, else why not.
    QString install() {
        // On failure the function returns before the app exists, so callers must check the reason
        // before they call open().
        if (QString why = test::installRealDataRoot(QStringLiteral(TARVILO_BINARY_DIR),
                                                    folders.folder.filePath(u"resources/MushafData"_qs));
            !why.isEmpty()) {
            return why;
        }
        test::LoopbackHttpServer server;
        server.serveFolder(u"/api/v1"_qs, test::quranEncFolder());
        const QString userFolder = QDir(folders.environment.dataFolder).filePath(u"Tarvilo"_qs);
        QDir().mkpath(userFolder);
        // The service is a temporary that ends with this statement, and the server ends with the
        // function. The import therefore has to happen here, before the app is created over the
        // same data folder.
        TranslationUpdateService(
            SQLiteTranslationStore::defaultStore(userFolder),
            std::make_shared<NetworkQuranEncClient>(server.url(u"/api/v1"_qs)),
            test::FakeBackgroundActivity::makerOf(std::make_shared<test::FakeBackgroundActivity>()))
            .checkNow();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        folders.startsFirstRun();
        // Each window's splash wait is added to `waits`, so the first entry belongs to the first
        // window, and its splash stays until a test calls elapse().
        folders.environment.makeSplashTimer = test::FakeSplashTimer::maker(waits);
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
        return {};
    }

    /// A new main window of `width` × 800 on its splash.
    MainWindow* open(int width) {
        MainWindow* window = app->newMainWindow();
        window->resize(width, 800);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
};

/// Lets the overlay's fade, a step's fade and the splash's first pulse run.
void settleOnboarding(MainWindow& window) {
    OnboardingPresenter& overlay = window.onboarding();
    // While the splash is up there are no steps, and that counts as settled. Once they exist, a
    // graphics effect still set on the column means that a step's fade is running.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return overlay.fade() == nullptr &&
                   (overlay.steps() == nullptr || overlay.steps()->column().graphicsEffect() == nullptr);
        },
        5000));
    // The splash's pulse loops without end, so there is no finish to wait for; a fixed pause lets
    // it get away from its starting frame.
    QTest::qWait(300);
}

/// Writes the window as "onboarding-<name>".
void render(MainWindow& window, const QString& name) {
    settleOnboarding(window);
    EXPECT_FALSE(test::writeRender(window.grab().toImage(), u"onboarding-"_qs + name).isEmpty());
}

/// Writes each step of `window` as "onboarding-<prefix>-step<n>", back to the first step afterwards.
void renderSteps(MainWindow& window, const QString& prefix) {
    OnboardingSession& session = window.onboarding().session();
    for (const OnboardingStep step : OnboardingStep::allCases()) {
        // The change goes through the session, so the view follows it as it does any other change
        // of flow. `step` is captured by value.
        session.updateFlow([step](OnboardingFlow& flow) { flow.step = step; });
        render(window, u"%1-step%2"_qs.arg(prefix).arg(step.number()));
    }
    // Callers rely on this: the theme images are named step1 and are taken without choosing a step
    // again.
    session.updateFlow([](OnboardingFlow& flow) { flow.step = OnboardingStep::mushaf; });
    settleOnboarding(window);
}

TEST(OnboardingRenderTest, SplashAndStepsOverTheRealEditionAndTranslation) {
    // Both the pages and the translation are needed, so either one lacking skips the test instead
    // of failing it.
    if (test::qulExportFolder().isEmpty() || test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT or TARVILO_QURANENC_DATA names no data";
    }
    RealOnboarding real;
    const QString why = real.install();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    MainWindow* window = real.open(1280);
    ASSERT_NE(window->onboarding().splash(), nullptr);
    render(*window, u"splash"_qs);

    ASSERT_TRUE(real.waits.front()->elapse());
    OnboardingView* steps = window->onboarding().steps();
    ASSERT_NE(steps, nullptr);
    // The real page 1 and the real verse of 1:2 in the translation installed.
    OnboardingPreviewPane& preview = steps->preview();
    // The installed translations may reach the view only after it appears, and the verse checked
    // below depends on them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !steps->installed().empty(); }, 10000));
    EXPECT_TRUE(preview.isVisible());
    EXPECT_TRUE(preview.showsPage());
    ASSERT_TRUE(preview.page().has_value());
    EXPECT_EQ(preview.page()->number, OnboardingFlow::samplePage);
    // The step reached here does not carry over to the images, since renderSteps() sets every step
    // itself.
    window->onboarding().session().updateFlow([](OnboardingFlow& flow) { flow.next(); });
    ASSERT_EQ(preview.translation().kind, OnboardingPreviewPane::TranslationSample::Kind::verse);
    ASSERT_TRUE(preview.translation().verse.has_value());
    EXPECT_FALSE(preview.translation().verse->verse.text.isEmpty());
    ASSERT_TRUE(preview.translation().arabic.has_value());
    EXPECT_FALSE(preview.translation().arabic->isEmpty());
    renderSteps(*window, u"wide"_qs);

    // Narrow, the steps alone.
    window->resize(900, 800);
    // At 900 wide the preview gives way to the steps. The wait is needed because the new size
    // takes effect through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isVisible(); }, 5000));
    renderSteps(*window, u"narrow"_qs);
    window->resize(1280, 800);

    for (const ReadingTheme theme : {ReadingTheme::sepia, ReadingTheme::dark}) {
        // The window is wide again by now, so these images include the preview in each theme.
        real.app->settings().update([theme](ReadingPreferences& p) { p.theme = theme; });
        render(*window, u"wide-step1-"_qs + theme.rawValue());
    }
    window->close();
}

TEST(OnboardingRenderTest, TheArabicInterface) {
    if (test::qulExportFolder().isEmpty() || test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT or TARVILO_QURANENC_DATA names no data";
    }
    // Language, direction and default locale belong to the whole process. They are set before the
    // app is built so that its windows come up in Arabic from the start.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // A default-constructed QLocale takes the current default, so this copy must be made before
    // setDefault() replaces it.
    const QLocale locale;
    QLocale::setDefault(QLocale(u"ar"_qs));
    {
        // The enclosing block destroys the app and its windows before the process-wide settings
        // change back, so no living window sees the switch.
        RealOnboarding real;
        const QString why = real.install();
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        MainWindow* window = real.open(1280);
        render(*window, u"arabic-splash"_qs);
        ASSERT_TRUE(real.waits.front()->elapse());
        ASSERT_NE(window->onboarding().steps(), nullptr);
        EXPECT_EQ(window->onboarding().steps()->layoutDirection(), Qt::RightToLeft);
        renderSteps(*window, u"arabic"_qs);
        window->close();
    }
    QLocale::setDefault(locale);
    // The locale returns to the saved copy, but direction and language return to fixed values,
    // which later tests in the same process then start from.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Localization::install(*qApp, u"id"_qs);
}

} // namespace
