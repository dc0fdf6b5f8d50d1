/*
 * Renders every settings tab in each reading theme, and then in Arabic laid out from right to
 * left, and writes the pictures out. RealSettingsApp first puts the data and the translation in
 * place and builds the application on them. For each tab, writeRenders lets the content load, then
 * takes the window as shown and the whole column. The pictures are not compared with others; the
 * test checks that they are written and that no visible label is lower than its wrapped text
 * needs.
 */
#include "../AppFolders.h"
#include "TarviloApp.h"
#include "data/translation/SourceUpdateModel.h"
#include "design/TarviloTheme.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/ReadingLauncher.h"
#include "platform/Localization.h"
#include "reader/ReadingSettings.h"
#include "reader/navigation/LastReadStore.h"
#include "settings/DataSourcesSettingsView.h"
#include "settings/DownloadsSettingsView.h"
#include "settings/SettingsRoot.h"
#include "settings/SettingsWindow.h"
#include "support/LoopbackHttpServer.h"
#include "support/RealDataRoot.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// The application over the real default edition, with the real translation installed by its own check
/// against the translation service's data on a loopback server.
struct RealSettingsApp {
    // The application is declared last and so destroyed first, before the launcher, the folders
    // and the server it works with.
    test::LoopbackHttpServer server;
    test::AppFolders folders{test::AppFolders::DataFolder::usable, false, false};
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    std::unique_ptr<TarviloApp> app;

    /// Empty when everything is in place, else why not.
    QString install() {
        // The steps build on each other: the data and the address of the service must be in place
        // before the application is made from that environment, and only the application has the
        // check that installs the translation.
        if (QString why = test::installRealDataRoot(QStringLiteral(TARVILO_BINARY_DIR),
                                                    folders.folder.filePath(u"resources/MushafData"_qs));
            !why.isEmpty()) {
            return why;
        }
        server.serveFolder(u"/api/v1"_qs, test::quranEncFolder());
        folders.environment.translationServiceBase = server.url(u"/api/v1"_qs);
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
        SourceUpdateModel* check = app->sourceUpdates();
        if (!check) {
            return u"the application has no translation check"_qs;
        }
        check->checkNow();
        // Waits up to two minutes. A check that ends in any state but Updated counts as not
        // installed, even though it has finished.
        if (!QTest::qWaitFor([&] { return !check->isChecking(); }, 120000) ||
            !std::holds_alternative<SourceUpdateModel::Updated>(check->state())) {
            return u"the translation was not installed"_qs;
        }
        return {};
    }
};

/// Lets the tab load its report and its measurement.
void settleSettingsTab(SettingsRoot& root) {
    // The casts give null for a tab of another type, which then gets only the short pause at the
    // end.
    if (auto* sources = qobject_cast<DataSourcesSettingsView*>(root.tabView())) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return sources->report().has_value(); }, 20000));
    }
    if (auto* downloads = qobject_cast<DownloadsSettingsView*>(root.tabView())) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return downloads->usage().has_value(); }, 20000));
    }
    QTest::qWait(100);
}

/// The window as shown, and the tab's whole column, taller than the window.
void writeRenders(SettingsWindow& window, const QString& name) {
    SettingsRoot& root = window.root();
    settleSettingsTab(root);
    EXPECT_FALSE(test::writeRender(window.grab().toImage(), u"settings-"_qs + name).isEmpty());
    QWidget* column = root.scrollArea().widget();
    // A widget whose height does not depend on its width gives no positive height here, and the
    // height of its size hint is used instead.
    const QSize full(column->width(), column->heightForWidth(column->width()) > 0
                                          ? column->heightForWidth(column->width())
                                          : column->sizeHint().height());
    // Comes before the labels are measured, so those below the visible part of the window are laid
    // out at full size and checked too.
    column->resize(full);
    // Every text of the whole column has the height its wrapped lines need.
    for (const QLabel* label : column->findChildren<QLabel*>()) {
        // Hidden labels get no room from the layout, so their height says nothing.
        if (label->isVisible()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << name.toStdString() << ": " << label->text().toStdString();
        }
    }
    // The column is drawn without the window around it, so the paper colour of the current theme
    // is passed along for its background.
    const QImage whole = test::renderWidget(*column, TarviloTheme::of(&root).color(TarviloColorToken::paper));
    EXPECT_FALSE(test::writeRender(whole, u"settings-"_qs + name + u"-full"_qs).isEmpty());
}

TEST(SettingsRenderTest, EveryTabInEveryThemeAndInArabicOverTheRealData) {
    if (test::qulExportFolder().isEmpty() || test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT and TARVILO_QURANENC_DATA must name the real data";
    }
    RealSettingsApp real;
    const QString why = real.install();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    ASSERT_TRUE(real.app->data().source().has_value());

    real.app->openSettings();
    SettingsWindow* window = real.app->settingsWindow();
    ASSERT_NE(window, nullptr);
    for (const ReadingTheme theme : ReadingTheme::allCases()) {
        // Changes the settings of the running application, so one open window goes through all the
        // themes. The tab and the theme are both part of the picture's name, which keeps one
        // picture from replacing another.
        real.app->settings().update([theme](ReadingPreferences& p) { p.theme = theme; });
        for (const SettingsTab tab : SettingsTab::allCases()) {
            window->root().setTab(tab);
            writeRenders(*window, tab.rawValue() + u"-"_qs + theme.rawValue());
        }
    }
    // The Arabic pictures are taken in one theme, so it is set here and does not depend on where
    // the loop ended.
    real.app->settings().update([](ReadingPreferences& p) { p.theme = ReadingTheme::light; });
    window->close();

    // The Arabic interface: a window made after the catalogue changed.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    {
        // The inner block destroys this window before the layout direction and the catalogue
        // change again.
        SettingsWindow arabic(*real.app);
        arabic.show();
        for (const SettingsTab tab : SettingsTab::allCases()) {
            arabic.root().setTab(tab);
            writeRenders(arabic, tab.rawValue() + u"-arabic"_qs);
        }
    }
    // The direction and the catalogue hold for the whole process, so both are set again for tests
    // that run after this one.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Localization::install(*qApp, u"id"_qs);
}

} // namespace
