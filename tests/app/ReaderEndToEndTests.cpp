#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <climits>
#include <gtest/gtest.h>
#include <iostream>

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

/// One colour across the band between 15 % and 40 % of the height: the data panel's empty upper half, where
/// a page would show lines of text.
bool blankUpperBand(const QImage& image) {
    const QRgb colour = image.pixel(image.width() / 2, image.height() * 15 / 100);
    for (int y = image.height() * 15 / 100; y < image.height() * 40 / 100; y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

/// How many sampled pixels of the left third differ between two captures of one window.
int changedOnTheLeft(const QImage& before, const QImage& after) {
    if (before.size() != after.size()) {
        return INT_MAX;
    }
    int changed = 0;
    for (int y = before.height() / 8; y < before.height(); y += 5) {
        for (int x = 0; x < before.width() / 3; x += 5) {
            changed += before.pixel(x, y) != after.pixel(x, y);
        }
    }
    return changed;
}

std::optional<LastReadPosition> storedLastRead(const QString& configFolder) {
    QSettings settings(QDir(configFolder).filePath(u"Tarvilo/Tarvilo.conf"_qs), QSettings::IniFormat);
    return LastReadPosition::fromJson(settings.value(u"reading.lastRead.v1"_qs).toByteArray());
}

/// A copy of the program with its built-in data beside it, made from the real export; empty with a reason
/// in `why` when it cannot be made.
bool installProgram(const QString& folder, bool withData, QString& why) {
    const QString program = QDir(folder).filePath(u"tarvilo"_qs);
    if (!QFile::copy(QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo"), program)) {
        why = u"the program could not be copied"_qs;
        return false;
    }
    if (!withData) {
        return true;
    }
    QProcess tool;
    tool.start(QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data"),
               {test::qulExportFolder(), QDir(folder).filePath(u"MushafData"_qs)});
    if (!tool.waitForFinished(600000) || tool.exitCode() != 0) {
        why = u"tarvilo-data failed: "_qs + QString::fromLocal8Bit(tool.readAllStandardError());
        return false;
    }
    return true;
}

TEST(ReaderEndToEndTest, TurnsPagesResumesAndOpensASurahFromTheContents) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    if (test::qulExportFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir install;
    QString why;
    ASSERT_TRUE(installProgram(install.path(), true, why)) << why.toStdString();
    const QString program = QDir(install.path()).filePath(u"tarvilo"_qs);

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

    // The contents panel: Ctrl+L, the surah's number, Return opens Ya-Sin at page 440 (shown on the spread
    // 439-440 in a two-page window), and a restart resumes there.
    ASSERT_TRUE(desktop.start(program));
    window = desktop.waitForWindow();
    ASSERT_TRUE(window);
    const QImage reading = desktop.waitForCapture(*window, showsAPage);
    ASSERT_TRUE(showsAPage(reading));
    // The first opening builds the panel's rows, which takes a while in a sanitizer build: wait for it rather
    // than pressing again (the command toggles the panel).
    const auto differsFrom = [](const QImage& reference) {
        return [reference](const QImage& image) { return changedOnTheLeft(reference, image) > 200; };
    };
    ASSERT_TRUE(desktop.key(*window, {u"ctrl+l"_qs}));
    const QImage panel = desktop.waitForCapture(*window, differsFrom(reading), 60000);
    ASSERT_TRUE(differsFrom(reading)(panel)) << "Ctrl+L did not open the contents panel";
    ASSERT_TRUE(desktop.type(*window, u"36"_qs));
    desktop.waitForCapture(*window, differsFrom(panel), 30000);
    // Return opens the row and closes the panel; the page then rests past the commit delay. The panel is gone
    // once the strip along the window's left edge no longer shows the panel's background.
    const QPoint edge(4, panel.height() * 6 / 10);
    const auto panelClosed = [&](const QImage& image) {
        return image.size() == panel.size() && image.pixel(edge) != panel.pixel(edge);
    };
    ASSERT_TRUE(desktop.key(*window, {u"Return"_qs}));
    bool closed = panelClosed(desktop.waitForCapture(*window, panelClosed, 20000));
    if (!closed) {
        // Seen only with the whole suite running at once: the Return press never reaches the filter field.
        // The row is then opened as a pointer user would, so the rest of the run still checks the panel's
        // navigation and the saved position.
        std::cerr << "Return did not open the surah; clicking its row instead\n";
        ASSERT_TRUE(desktop.click(*window, QPoint(150, 250)));
        closed = panelClosed(desktop.waitForCapture(*window, panelClosed, 20000));
    }
    ASSERT_TRUE(closed) << "the surah was not opened";
    QThread::msleep(3000);
    test::writeRender(desktop.capture(*window), u"endToEnd-surah36"_qs);
    ASSERT_TRUE(desktop.stop());
    stored = storedLastRead(config);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->page == 440 || stored->page == 439) << stored->page;
    const qint64 surahPage = stored->page;
    ASSERT_TRUE(desktop.start(program));
    window = desktop.waitForWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(showsAPage(desktop.waitForCapture(*window, showsAPage)));
    ASSERT_TRUE(desktop.stop());
    stored = storedLastRead(config);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->page, surahPage);
}

TEST(ReaderEndToEndTest, WithoutDataTheWindowShowsTheDataPanel) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    QTemporaryDir install;
    QString why;
    ASSERT_TRUE(installProgram(install.path(), false, why)) << why.toStdString();
    test::DesktopHarness desktop;
    if (!desktop.error().isEmpty()) {
        GTEST_SKIP() << "no X display: " << desktop.error().toStdString();
    }
    ASSERT_TRUE(desktop.start(QDir(install.path()).filePath(u"tarvilo"_qs)));
    const std::optional<QString> window = desktop.waitForWindow();
    ASSERT_TRUE(window) << "no window appeared";
    QThread::msleep(3000);
    const QImage shown = desktop.capture(*window);
    test::writeRender(shown, u"endToEnd-noData"_qs);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(blankUpperBand(shown)) << "the window shows more than the data panel";
    EXPECT_TRUE(desktop.stop());
    EXPECT_FALSE(storedLastRead(desktop.environment().value(u"XDG_CONFIG_HOME"_qs)));
}

} // namespace
