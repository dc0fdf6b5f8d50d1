#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
