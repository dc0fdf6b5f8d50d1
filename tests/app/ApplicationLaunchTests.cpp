#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

/// True once the process has its own handler for `signal` (the caught-signal mask the kernel shows for it).
bool catchesSignal(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (1ULL << (signal - 1))) != 0;
        }
    }
    return false;
}

struct Executable {
    const char* name;
    const char* path;
};

void PrintTo(const Executable& executable, std::ostream* out) {
    *out << executable.path;
}

class ApplicationLaunchTest : public ::testing::TestWithParam<Executable> {};

TEST_P(ApplicationLaunchTest, StartsAndQuitsCleanlyWhenTerminated) {
    QProcess process;
    process.setProgram(QStringLiteral(TARVILO_BINARY_DIR) + QLatin1Char('/') +
                       QLatin1String(GetParam().path));
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder and no session bus of its own, so that no running instance takes the start over.
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process.setProcessEnvironment(environment);
    process.start();
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    // A loaded machine can take a while to reach main(): terminating before the program catches the signal
    // would test nothing but the default action.
    QDeadlineTimer deadline(30000);
    while (!catchesSignal(process.processId(), SIGTERM) && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        QTest::qWait(20);
    }
    ASSERT_TRUE(catchesSignal(process.processId(), SIGTERM)) << process.readAllStandardError().toStdString();
    QTest::qWait(1500);
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Executables, ApplicationLaunchTest,
                         ::testing::Values(Executable{"Reader", "app/tarvilo/tarvilo"},
                                           Executable{"WidgetHost", "app/widgets/tarvilo-widgets"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
