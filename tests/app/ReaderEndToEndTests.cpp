#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// More than a handful of colours: a drawn page rather than an empty window.
bool showsAPage(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            colours.insert(image.pixel(x, y));
            if (colours.size() > 40) {
                return true;
            }
        }
    }
    return false;
}

std::optional<LastReadPosition> storedLastRead(const QString& configFolder) {
    QSettings settings(QDir(configFolder).filePath(u"Tarvilo/Tarvilo.conf"_qs), QSettings::IniFormat);
    return LastReadPosition::fromJson(settings.value(u"reading.lastRead.v1"_qs).toByteArray());
}

// Disabled: under Xvfb no window of the program is found yet (xdotool search by process id), so the run
// cannot reach its keys; enable with --gtest_also_run_disabled_tests while finding out why.
TEST(ReaderEndToEndTest, DISABLED_TurnsPagesCommitsTheRestingPageAndResumesThere) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    const QString exportFolder = test::qulExportFolder();
    if (exportFolder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir install;
    const QString program = QDir(install.path()).filePath(u"tarvilo"_qs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo"), program));
    QProcess tool;
    tool.start(QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data"),
               {exportFolder, QDir(install.path()).filePath(u"MushafData"_qs)});
    ASSERT_TRUE(tool.waitForFinished(600000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    test::DesktopHarness desktop;
    if (!desktop.error().isEmpty()) {
        GTEST_SKIP() << "no X display: " << desktop.error().toStdString();
    }
    const QString config = desktop.environment().value(u"XDG_CONFIG_HOME"_qs);

    ASSERT_TRUE(desktop.start(program));
    std::optional<QString> window = desktop.waitForWindow();
    ASSERT_TRUE(window) << "no window appeared";
    const QImage first = desktop.waitForCapture(*window, showsAPage);
    ASSERT_TRUE(showsAPage(first)) << "the page was not drawn";
    // Left turns to the next page (or spread), Space once more: page 3, or 5 in a two-page window.
    ASSERT_TRUE(desktop.key(*window, {u"Left"_qs, u"space"_qs}));
    QThread::msleep(3000);
    ASSERT_TRUE(desktop.stop());
    std::optional<LastReadPosition> stored = storedLastRead(config);
    ASSERT_TRUE(stored);
    const qint64 restingPage = stored->page;
    EXPECT_TRUE(restingPage == 3 || restingPage == 5) << restingPage;

    // Started again, the reader opens at that page; quitting records the page it shows.
    ASSERT_TRUE(desktop.start(program));
    window = desktop.waitForWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(showsAPage(desktop.waitForCapture(*window, showsAPage)));
    ASSERT_TRUE(desktop.stop());
    stored = storedLastRead(config);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->page, restingPage);
}

} // namespace
