#include "platform/InstanceGuard.h"
#include "platform/InstanceMessage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tarvilo;
using namespace std::chrono_literals;

namespace {

/// Runs the event loop until `done` holds or five seconds pass.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

/// A second process's claim, made on its own thread while this one serves the instance.
InstanceGuard::Claim claimFromAnotherThread(const QString& path, const QByteArray& payload,
                                            std::chrono::milliseconds wait = 3000ms) {
    auto claim = std::async(std::launch::async, [&] {
        InstanceGuard other(path);
        const InstanceGuard::Claim result = other.claim(payload, wait);
        other.release();
        return result;
    });
    waitFor([&] { return claim.wait_for(0ms) == std::future_status::ready; });
    return claim.get();
}

/// Connects as a stranger, sends `bytes` and reports whether the connection was closed without an answer.
bool droppedUnanswered(const QString& path, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!waitFor([&] { return socket.state() == QLocalSocket::ConnectedState; })) {
        return false;
    }
    socket.write(bytes);
    socket.flush();
    const bool closed = waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; });
    return closed && socket.readAll().isEmpty();
}

class InstanceGuardTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    QString path = QDir(runtime.path()).filePath(u"tarvilo/instance"_qs);
};

TEST_F(InstanceGuardTest, TheFirstProcessListensOwnerOnlyAndTakesALaterOnesMessage) {
    InstanceGuard instance(path);
    ASSERT_EQ(instance.claim("first"), InstanceGuard::Claim::primary);
    EXPECT_TRUE(instance.isListening());
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFileInfo(path).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    QSignalSpy received(&instance, &InstanceGuard::messageReceived);
    EXPECT_EQ(claimFromAnotherThread(path, "tarvilo://ayah/2/255"), InstanceGuard::Claim::forwarded);
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.at(0).at(0).toByteArray(), QByteArray("tarvilo://ayah/2/255"));
    EXPECT_EQ(claimFromAnotherThread(path, QByteArray()), InstanceGuard::Claim::forwarded);
    ASSERT_TRUE(waitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received.at(1).at(0).toByteArray(), QByteArray());
    EXPECT_TRUE(instance.isListening());
}

TEST_F(InstanceGuardTest, MalformedOversizedAndSlowConnectionsAreDroppedWithoutAMessage) {
    InstanceGuard instance(path);
    instance.connectionTimeout = 200ms;
    ASSERT_EQ(instance.claim(QByteArray()), InstanceGuard::Claim::primary);
    QSignalSpy received(&instance, &InstanceGuard::messageReceived);

    const QByteArray twoFrames = *InstanceMessage::frame("a") + *InstanceMessage::frame("b");
    const QByteArray oversized = QByteArray::fromHex("00001000") + QByteArray(4096, 'x');
    const QByteArray lyingLength = QByteArray::fromHex("7fffffff") + QByteArray("x");
    const QByteArray unfinished = QByteArray::fromHex("00000010") + QByteArray("short");
    for (const QByteArray& bytes : {twoFrames, oversized, lyingLength, unfinished}) {
        SCOPED_TRACE(bytes.left(8).toHex().toStdString());
        EXPECT_TRUE(droppedUnanswered(path, bytes));
    }
    EXPECT_EQ(received.size(), 0);
    EXPECT_FALSE(InstanceMessage::frame(QByteArray(InstanceMessage::maximumSize, 'x')));

    // The largest frame still goes through, and the instance serves on.
    const QByteArray largest(InstanceMessage::maximumSize - InstanceMessage::prefixSize, 'y');
    EXPECT_EQ(claimFromAnotherThread(path, largest), InstanceGuard::Claim::forwarded);
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.at(0).at(0).toByteArray(), largest);
}

TEST_F(InstanceGuardTest, ADeadSocketIsTakenOverAndAReleasedOneCanBeTakenAndReclaimed) {
    // A socket file left by a process that died: bound, never listening, its descriptor closed.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    ASSERT_LT(static_cast<size_t>(native.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, native.constData(), native.size());
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(descriptor);
    ASSERT_TRUE(QFileInfo::exists(path));

    InstanceGuard first(path);
    QDeadlineTimer quick(2000);
    ASSERT_EQ(first.claim("x", 1000ms), InstanceGuard::Claim::primary);
    EXPECT_FALSE(quick.hasExpired());

    // Released (as before a relaunch), the socket goes and a new process becomes the instance.
    first.release();
    EXPECT_FALSE(first.isListening());
    EXPECT_FALSE(QFileInfo::exists(path));
    InstanceGuard second(path);
    ASSERT_EQ(second.claim("y", 1000ms), InstanceGuard::Claim::primary);
    EXPECT_FALSE(first.listen()) << "the socket belongs to the new instance";
    second.release();
    EXPECT_TRUE(first.listen());
    EXPECT_EQ(claimFromAnotherThread(path, "z"), InstanceGuard::Claim::forwarded);
}

TEST_F(InstanceGuardTest, WithoutAUsableFolderThereIsNoInstance) {
    QFile blocker(QDir(runtime.path()).filePath(u"tarvilo"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    InstanceGuard guard(path);
    EXPECT_EQ(guard.claim("x", 200ms), InstanceGuard::Claim::unavailable);
    EXPECT_EQ(InstanceGuard(QString()).claim("x", 200ms), InstanceGuard::Claim::unavailable);
}

/// The running instance of the tests below, in a process of its own: this test program started again with
/// only this test and the socket path in TARVILO_TEST_INSTANCE_SOCKET. It becomes the instance, prints
/// "listening", then "received: " and each payload it takes, and ends after the payload "quit".
TEST(InstanceGuardProcess, ServesTheSocketItIsGiven) {
    const QString path = qEnvironmentVariable("TARVILO_TEST_INSTANCE_SOCKET");
    if (path.isEmpty()) {
        GTEST_SKIP() << "runs only as the instance process of InstanceGuardProcessTest";
    }
    InstanceGuard guard(path);
    ASSERT_EQ(guard.claim("first"), InstanceGuard::Claim::primary);
    std::printf("listening\n");
    std::fflush(stdout);
    QEventLoop loop;
    QObject::connect(&guard, &InstanceGuard::messageReceived, &loop, [&loop](const QByteArray& payload) {
        std::printf("received: %s\n", payload.constData());
        std::fflush(stdout);
        if (payload == "quit") {
            loop.quit();
        }
    });
    loop.exec();
}

/// A first instance in another process, which a test may stop and continue.
class InstanceProcess {
public:
    explicit InstanceProcess(const QString& path) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TARVILO_TEST_INSTANCE_SOCKET"_qs, path);
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=InstanceGuardProcess.*"_qs});
    }
    ~InstanceProcess() {
        signal(SIGCONT);
        if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    /// Waits up to `timeoutMs` for the process to have printed `line`.
    bool printed(const QByteArray& line, int timeoutMs = 30000) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!output_.contains(line + '\n') && !deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(100);
            output_ += process_.readAllStandardOutput();
        }
        output_ += process_.readAllStandardOutput();
        return output_.contains(line + '\n');
    }
    int count(const QByteArray& line) const { return int(output_.count(line + '\n')); }
    void signal(int number) {
        if (process_.state() == QProcess::Running) {
            ::kill(pid_t(process_.processId()), number);
        }
    }
    const QByteArray& output() const { return output_; }

private:
    QProcess process_;
    QByteArray output_;
};

class InstanceGuardProcessTest : public InstanceGuardTest {};

TEST_F(InstanceGuardProcessTest, AStoppedInstanceKeepsTheSocketAndGetsTheRequestWhenItRunsAgain) {
    InstanceProcess first(path);
    ASSERT_TRUE(first.printed("listening")) << first.output().constData();

    // Stopped for six seconds, twice the wait of a later start: that start leaves its link queued and ends,
    // without listening itself.
    first.signal(SIGSTOP);
    const QDeadlineTimer stopped(6000);
    InstanceGuard later(path);
    EXPECT_EQ(later.claim("tarvilo://ayah/2/255"), InstanceGuard::Claim::queued);
    EXPECT_FALSE(later.isListening());
    QThread::msleep(std::max<qint64>(stopped.remainingTime(), 0));
    first.signal(SIGCONT);
    EXPECT_TRUE(first.printed("received: tarvilo://ayah/2/255")) << first.output().constData();

    // Running again, it answers as before; the socket is still its own.
    EXPECT_EQ(claimFromAnotherThread(path, "again"), InstanceGuard::Claim::forwarded);
    EXPECT_TRUE(first.printed("received: again"));
    EXPECT_EQ(claimFromAnotherThread(path, "quit"), InstanceGuard::Claim::forwarded);
    EXPECT_TRUE(first.printed("received: quit"));
}

TEST_F(InstanceGuardProcessTest, AnInstanceThatTakesNoConnectionMakesALaterStartEndWithoutListening) {
    InstanceProcess first(path);
    ASSERT_TRUE(first.printed("listening")) << first.output().constData();

    // Stopped, with its backlog filled by connections that say nothing: nothing more can be handed over,
    // and the later start says so rather than becoming a second instance.
    first.signal(SIGSTOP);
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 200; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(path);
        if (!socket->waitForConnected(200)) {
            break;
        }
        idle.push_back(std::move(socket));
    }
    ASSERT_LT(idle.size(), 200u) << "the backlog never filled";
    InstanceGuard later(path);
    EXPECT_EQ(later.claim("tarvilo://ayah/1/1", 1000ms), InstanceGuard::Claim::busy);
    EXPECT_FALSE(later.isListening());
    idle.clear();
    first.signal(SIGCONT);
    EXPECT_EQ(claimFromAnotherThread(path, "quit"), InstanceGuard::Claim::forwarded);
    EXPECT_TRUE(first.printed("received: quit")) << first.output().constData();
    EXPECT_EQ(first.count("received: tarvilo://ayah/1/1"), 0);
}

TEST_F(InstanceGuardProcessTest, ConnectionsThatSayNothingDoNotShutOutARequest) {
    InstanceProcess first(path);
    ASSERT_TRUE(first.printed("listening")) << first.output().constData();

    // More idle connections than the instance reads at once; each newer one takes the oldest one's place.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(path);
        ASSERT_TRUE(idle.back()->waitForConnected(3000));
    }
    InstanceGuard later(path);
    EXPECT_EQ(later.claim("tarvilo://ayah/2/255"), InstanceGuard::Claim::forwarded);
    EXPECT_FALSE(later.isListening());
    EXPECT_TRUE(first.printed("received: tarvilo://ayah/2/255")) << first.output().constData();
    EXPECT_EQ(claimFromAnotherThread(path, "quit"), InstanceGuard::Claim::forwarded);
    EXPECT_TRUE(first.printed("received: quit"));
}

} // namespace
