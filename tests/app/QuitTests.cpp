#include "AppFolders.h"
#include "TarviloApp.h"
#include "data/appupdate/AppUpdateService.h"
#include "data/appupdate/NetworkAppReleaseClient.h"
#include "data/translation/TranslationUpdateService.h"
#include "platform/TerminationSignals.h"
#include "support/LoopbackHttpServer.h"
#include "support/QuranEncResponses.h"
#include "support/ReleaseFeeds.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace std::chrono_literals;

namespace {

/// The threads of this process.
int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

/// The application of the quit test, in a process of its own: this test program started again with only
/// this test and the addresses of both checks in TARVILO_TEST_TRANSLATION_BASE and TARVILO_TEST_RELEASE_FEED.
/// It builds the application, runs both daily checks at once and quits on SIGTERM as the program does; once
/// the application is gone it prints how many threads it has beyond those it had before. Then the process
/// ends as the program does, waiting for every thread of Qt's shared pool.
TEST(QuitProcess, QuitsWhileItsChecksWait) {
    const QString translationBase = qEnvironmentVariable("TARVILO_TEST_TRANSLATION_BASE");
    const QString releaseFeed = qEnvironmentVariable("TARVILO_TEST_RELEASE_FEED");
    if (translationBase.isEmpty() || releaseFeed.isEmpty()) {
        GTEST_SKIP() << "runs only as the application process of QuitTest";
    }
    TerminationSignals::installHandlers();
    TerminationSignals terminations;
    QObject::connect(&terminations, &TerminationSignals::terminationRequested, qApp, &QApplication::quit);

    AppFolders folders(AppFolders::DataFolder::usable, false, false);
    folders.environment.translationServiceBase = QUrl(translationBase);
    folders.environment.makeReleaseClient = [releaseFeed] {
        return std::make_shared<NetworkAppReleaseClient>(QUrl(releaseFeed));
    };
    // The bus connection's thread lives for the process once anything asks for the session bus, as the
    // application does.
    QDBusConnection::sessionBus();
    const int before = threadCount();
    {
        TarviloApp app(folders.environment);
        ASSERT_NE(app.translationUpdates(), nullptr);
        ASSERT_NE(app.appUpdateService(), nullptr);
        app.startBackgroundChecks();
        for (const auto& [identifier, activity] : folders.activities) {
            ASSERT_TRUE(activity->run()) << identifier.toStdString();
        }
        std::printf("checking\n");
        std::fflush(stdout);
        QApplication::exec();
    }
    // Threads that merely idle in Qt's shared pool end here; one that is still busy holds this wait. A thread
    // that was joined may take a moment more to leave the process's list.
    QThreadPool::globalInstance()->waitForDone(5000);
    const QDeadlineTimer settled(5000);
    while (threadCount() > before && !settled.hasExpired()) {
        QThread::msleep(10);
    }
    std::printf("threads left: %d\n", threadCount() - before);
    std::fflush(stdout);
}

TEST(QuitTest, QuittingEndsTheProcessWhateverItsServersDo) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Fault fault;
    };
    // A server that never answers, and one that answers only once the process has been told to quit.
    const Case cases[] = {
        {"stalled", {.delay = 1h}},
        {"slow", {.delay = 3s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.serve(QuranEncResponses::listPath(), {.body = "{\"translations\": []}"});
        server.always(QuranEncResponses::listPath(), c.fault);
        ReleaseFeeds::serve(server, ReleaseFeeds::feed());
        server.always(ReleaseFeeds::path, c.fault);

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TARVILO_TEST_TRANSLATION_BASE"),
                           server.url(QuranEncResponses::apiPath).toString());
        environment.insert(QStringLiteral("TARVILO_TEST_RELEASE_FEED"), server.url(ReleaseFeeds::path).toString());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=QuitProcess.*")});
        ASSERT_TRUE(process.waitForStarted(10000));

        // Both checks wait on their server when the process is asked to quit.
        const QDeadlineTimer asked(60000);
        while (!asked.hasExpired() && process.state() == QProcess::Running &&
               (server.requests(QuranEncResponses::listPath()).empty() ||
                server.requests(ReleaseFeeds::path).empty())) {
            QThread::msleep(20);
        }
        ASSERT_FALSE(server.requests(QuranEncResponses::listPath()).empty());
        ASSERT_FALSE(server.requests(ReleaseFeeds::path).empty());
        ::kill(pid_t(process.processId()), SIGTERM);

        const bool ended = process.waitForFinished(30000);
        if (!ended) {
            process.kill();
            process.waitForFinished(5000);
        }
        const QByteArray output = process.readAllStandardOutput();
        ASSERT_TRUE(ended) << "still running after the quit\n" << output.constData();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << output.constData() << process.readAllStandardError().constData();
        EXPECT_TRUE(output.contains("threads left: 0\n")) << output.constData();
    }
}

} // namespace
