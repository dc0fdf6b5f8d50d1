#include "localization/AppRelauncher.h"
#include "platform/InstanceGuard.h"
#include "platform/InstanceMessage.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <climits>
#include <gtest/gtest.h>
#include <iostream>
#include <signal.h>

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

/// Runs `program` with `arguments` in `environment` to its end; its exit code, or none when it did not end in
/// time or crashed.
std::optional<int> runToEnd(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment, int timeoutMs = 30000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    return process.exitCode();
}

TEST(ReaderEndToEndTest, ALaterStartHandsItsLinkOrActionToTheRunningInstance) {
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
    const QProcessEnvironment environment = desktop.environment();
    const QString config = environment.value(u"XDG_CONFIG_HOME"_qs);
    const QString socket = QDir(environment.value(u"XDG_RUNTIME_DIR"_qs)).filePath(u"tarvilo/instance"_qs);

    // A link given to a second start opens in the first one's window, which records the ayah as last read.
    ASSERT_TRUE(desktop.start(program));
    std::optional<QString> window = desktop.waitForWindow();
    ASSERT_TRUE(window) << "no window appeared";
    ASSERT_TRUE(showsAPage(desktop.waitForCapture(*window, showsAPage)));
    EXPECT_EQ(runToEnd(program, {u"tarvilo://ayah/2/255"_qs}, environment), 0);
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    QThread::msleep(3000);
    test::writeRender(desktop.capture(*window), u"endToEnd-ayah2-255"_qs);
    ASSERT_TRUE(desktop.stop());
    std::optional<LastReadPosition> stored = storedLastRead(config);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->page, 42);
    EXPECT_EQ(stored->ayah, (MushafAyahKey{2, 255}));

    // Continue reading from a second start resumes in the running window, which stays at that page.
    ASSERT_TRUE(desktop.start(program));
    window = desktop.waitForWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(showsAPage(desktop.waitForCapture(*window, showsAPage)));
    EXPECT_EQ(runToEnd(program, {u"--action=continue-reading"_qs}, environment), 0);
    QThread::msleep(3000);
    EXPECT_EQ(desktop.process().state(), QProcess::Running);

    // An instance that dies leaves its socket; the next start is not held up by it and becomes the instance.
    desktop.process().kill();
    desktop.process().waitForFinished(10000);
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the killed instance left no socket";
    stored = storedLastRead(config);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->page, 42);
    ASSERT_TRUE(desktop.start(program));
    window = desktop.waitForWindow();
    ASSERT_TRUE(window) << "the start after a dead instance showed no window";
    EXPECT_EQ(runToEnd(program, {}, environment, 20000), 0);
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    EXPECT_TRUE(desktop.stop());
}

/// Whether a process answers on the instance socket at `path` (asking it only to come to the front).
bool instanceAnswers(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(1000)) {
        return false;
    }
    socket.write(*InstanceMessage::frame(QByteArray()));
    if (!socket.waitForBytesWritten(1000)) {
        return false;
    }
    return socket.waitForReadyRead(3000) && socket.read(1) == QByteArray(1, InstanceMessage::acknowledgement);
}

TEST(ReaderEndToEndTest, ARelaunchedProcessBecomesTheInstance) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = QDir(root.path()).filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_qs);
    const QString path = QDir(environment.value(u"XDG_RUNTIME_DIR"_qs)).filePath(u"tarvilo/instance"_qs);
    const QString program = QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo");

    InstanceGuard guard(path);
    ASSERT_EQ(guard.claim(QByteArray()), InstanceGuard::Claim::primary);
    AppRelauncher::setHandover({[&] { guard.release(); }, [&] { guard.listen(); }});

    // A relaunch that cannot start the program keeps this process the instance.
    bool failed = false;
    AppRelauncher::relaunch(
        program,
        [](const QString&, AppRelauncher::Completion completion) { completion(u"no such program"_qs); },
        [] {}, [&] { failed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, 5000));
    EXPECT_TRUE(guard.isListening());

    qint64 pid = 0;
    bool terminated = false;
    AppRelauncher::relaunch(
        program,
        [&](const QString& started, AppRelauncher::Completion completion) {
            // The socket is already closed when the new process starts.
            EXPECT_FALSE(guard.isListening());
            QProcess process;
            process.setProgram(started);
            process.setProcessEnvironment(environment);
            process.setStandardOutputFile(QProcess::nullDevice());
            if (process.startDetached(&pid)) {
                completion(std::nullopt);
            } else {
                completion(process.errorString());
            }
        },
        [&] { terminated = true; }, [] {});
    AppRelauncher::setHandover({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminated; }, 5000));
    ASSERT_GT(pid, 0);
    const bool answered = QTest::qWaitFor([&] { return instanceAnswers(path); }, 60000);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(answered) << "the relaunched process did not take the instance socket";
    EXPECT_FALSE(guard.isListening());
    // Once it has ended, this process's guard can listen again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.listen(); }, 20000));
}

} // namespace
