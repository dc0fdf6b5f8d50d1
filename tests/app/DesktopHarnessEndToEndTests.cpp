#include "support/DesktopHarness.h"

#include <QDir>
#include <QProcess>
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

} // namespace
