#include "support/DesktopHarness.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace tarvilo;

namespace {

/// Two widget hosts beside each other on one desktop: one the harness launches, one started detached as a
/// relaunch would, which the harness finds and follows; both end with the harness.
TEST(DesktopHarnessEndToEndTest, LaunchesAndFollowsOtherProgramsAndEndsThemWhenItGoes) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    const QString host = QDir(QStringLiteral(TARVILO_BINARY_DIR)).filePath(u"app/widgets/tarvilo-widgets"_qs);
    auto desktop = std::make_unique<test::DesktopHarness>();
    if (!desktop->error().isEmpty()) {
        GTEST_SKIP() << "no desktop: " << desktop->error().toStdString();
    }
    QProcessEnvironment english;
    english.insert(u"LANG"_qs, u"en_US.UTF-8"_qs);
    english.insert(u"LANGUAGE"_qs, u"en_US"_qs);
    // The host shows one window per widget; with no stored layout, one of each kind, the continue widget first.
    const QString name = desktop->text("widget.continue.name");

    test::DesktopHarness::ProgramId launched = 0;
    ASSERT_TRUE(desktop->launch(host, {}, english, name, &launched));
    EXPECT_NE(launched, test::DesktopHarness::mainProgram);
    const qint64 launchedPid = desktop->processId(launched);
    EXPECT_TRUE(desktop->runs(launched));

    // Nothing else shows yet.
    EXPECT_FALSE(desktop->follow(name, nullptr, 1000));

    QProcess detached;
    detached.setProgram(host);
    QProcessEnvironment environment = desktop->environment();
    environment.insert(english);
    detached.setProcessEnvironment(environment);
    qint64 detachedPid = 0;
    ASSERT_TRUE(detached.startDetached(&detachedPid));
    // A name nothing shows is not followed.
    EXPECT_FALSE(desktop->follow(u"no such window"_qs, nullptr, 2000));
    test::DesktopHarness::ProgramId followed = 0;
    ASSERT_TRUE(desktop->follow(name, &followed));
    EXPECT_NE(followed, launched);
    EXPECT_EQ(desktop->processId(followed), detachedPid);

    // The steps act on the driven program: each sees its own window and its own tree.
    std::vector<std::vector<QString>> windows;
    QStringList services;
    for (const test::DesktopHarness::ProgramId program : {launched, followed}) {
        desktop->drive(program);
        EXPECT_EQ(desktop->driven(), program);
        test::AccessibleQuery window;
        window.name = name;
        EXPECT_TRUE(desktop->waitFor(window));
        windows.push_back(desktop->windows());
        services.append(desktop->tree().service());
        EXPECT_FALSE(desktop->capture().isNull());
    }
    EXPECT_FALSE(windows[0].empty());
    EXPECT_FALSE(windows[1].empty());
    EXPECT_NE(windows[0], windows[1]);
    EXPECT_NE(services[0], services[1]);

    desktop.reset();
    EXPECT_FALSE(test::DesktopHarness::processRuns(launchedPid));
    EXPECT_FALSE(test::DesktopHarness::processRuns(detachedPid));
}

/// Runs an X client of the harness's display to its end; whether it succeeded, with its output in `output`.
bool runClient(const test::DesktopHarness& desktop, const QStringList& command,
               QByteArray* output = nullptr) {
    QProcess client;
    client.setProcessEnvironment(desktop.environment());
    client.start(command.front(), command.mid(1));
    if (!client.waitForFinished(30000) || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0) {
        return false;
    }
    if (output) {
        *output = client.readAllStandardOutput();
    }
    return true;
}

/// The display stays one server for the whole test: a client that comes and goes while the display has no
/// other client (as the harness's tools do between a program's steps) neither drops a connection still being
/// set up (a program that is starting) nor takes away what was set on the display.
TEST(DesktopHarnessEndToEndTest, TheDisplayIsOneServerWhateverClientsComeAndGo) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    struct Case {
        const char* name;
        /// A connection is opened before the passing client and set up after it has gone.
        bool connectsFirst;
    };
    const Case cases[] = {
        {"a connection still being set up when a client leaves", true},
        {"what a client set on the display once it has left", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DesktopHarness desktop;
        if (!desktop.error().isEmpty()) {
            GTEST_SKIP() << "no desktop: " << desktop.error().toStdString();
        }
        // Opened on the socket the X libraries use first, so the server takes it before the client's.
        QLocalSocket starting;
        if (c.connectsFirst) {
            starting.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            starting.connectToServer(u"/tmp/.X11-unix/X"_qs + desktop.display().mid(1));
            ASSERT_TRUE(starting.waitForConnected(10000)) << starting.errorString().toStdString();
        }
        // Two clients come and go: one asks for the root window, the other names it.
        QByteArray found;
        ASSERT_TRUE(
            runClient(desktop, {u"xdotool"_qs, u"search"_qs, u"--maxdepth"_qs, u"0"_qs, QString()}, &found));
        const QString root = QString::fromLatin1(found.trimmed().split('\n').front());
        const QString value = u"harness-"_qs + desktop.display().mid(1);
        ASSERT_TRUE(runClient(desktop, {u"xdotool"_qs, u"set_window"_qs, u"--name"_qs, value, root}));
        if (c.connectsFirst) {
            // The connection set-up of X11: byte order, protocol 11.0, no authorization.
            QByteArray setup(12, '\0');
            setup[0] = 'l';
            qToLittleEndian<quint16>(11, setup.data() + 2);
            ASSERT_EQ(starting.write(setup), setup.size());
            ASSERT_TRUE(starting.waitForBytesWritten(10000)) << "the server dropped the connection";
            ASSERT_TRUE(starting.bytesAvailable() > 0 || starting.waitForReadyRead(10000))
                << "the server dropped the connection";
            EXPECT_EQ(starting.read(1), QByteArray(1, '\1')) << "the connection was refused";
        }
        QByteArray shown;
        ASSERT_TRUE(runClient(desktop, {u"xdotool"_qs, u"getwindowname"_qs, root}, &shown));
        EXPECT_EQ(QString::fromLatin1(shown.trimmed()), value) << "the display forgot its root window's name";
    }
}

} // namespace
