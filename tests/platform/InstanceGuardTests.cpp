#include "platform/InstanceGuard.h"
#include "platform/InstanceMessage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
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

} // namespace
