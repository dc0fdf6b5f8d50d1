#include "platform/InstanceGuard.h"

#include "platform/InstanceMessage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>
#include <unistd.h>

namespace tarvilo {

namespace {

/// The socket's folder, made owner-only; false when it cannot be made or belongs to someone else.
bool prepareFolder(const QString& socketPath) {
    const QFileInfo socket(socketPath);
    const QString folder = socket.absolutePath();
    if (!QDir().mkpath(folder)) {
        return false;
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid();
}

} // namespace

QString InstanceGuard::defaultSocketPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return QString();
    }
    return QDir(runtime).filePath(QStringLiteral("tarvilo/instance"));
}

InstanceGuard::InstanceGuard(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

InstanceGuard::~InstanceGuard() {
    release();
}

InstanceGuard::Claim InstanceGuard::claim(const QByteArray& payload, std::chrono::milliseconds wait) {
    if (socketPath_.isEmpty() || !prepareFolder(socketPath_)) {
        return Claim::unavailable;
    }
    const std::optional<QByteArray> frame = InstanceMessage::frame(payload);
    // Two processes starting together must not both take over a dead socket.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.tryLock(static_cast<int>(wait.count()) + 1000);
    const QDeadlineTimer deadline(wait);
    while (true) {
        // In place of a payload too long to hand over, the instance is only asked to come to the front.
        switch (send(frame ? *frame : *InstanceMessage::frame(QByteArray()), deadline)) {
        case Delivery::acknowledged:
            return frame ? Claim::forwarded : Claim::busy;
        case Delivery::written:
            return frame ? Claim::queued : Claim::busy;
        case Delivery::noListener:
            if (listenUnlessAnswered()) {
                return Claim::primary;
            }
            // Someone listens after all: another process became the instance meanwhile.
            break;
        case Delivery::notTaken:
            break;
        }
        if (deadline.hasExpired()) {
            return Claim::busy;
        }
        // A full or starting instance: try again shortly.
        QThread::msleep(50);
    }
}

InstanceGuard::Delivery InstanceGuard::send(const QByteArray& frame, const QDeadlineTimer& deadline) const {
    const QFileInfo socketFile(socketPath_);
    if (!socketFile.exists() && !socketFile.isSymLink()) {
        return Delivery::noListener;
    }
    const auto remaining = [&] { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)); };
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(remaining())) {
        const QLocalSocket::LocalSocketError error = socket.error();
        // Refused: the socket is there but nobody listens. Anything else (a full backlog, a time-out) may
        // be a live instance.
        return error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError
                   ? Delivery::noListener
                   : Delivery::notTaken;
    }
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining())) {
            return Delivery::notTaken;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining())) {
            // Still open: the frame waits in the socket for the instance to read it.
            return socket.state() == QLocalSocket::ConnectedState ? Delivery::written : Delivery::notTaken;
        }
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == InstanceMessage::acknowledgement ? Delivery::acknowledged
                                                                                        : Delivery::notTaken;
}

bool InstanceGuard::isListening() const {
    return server_ != nullptr && server_->isListening();
}

void InstanceGuard::release() {
    if (server_ == nullptr) {
        return;
    }
    server_->close();
    delete server_;
    server_ = nullptr;
    QLocalServer::removeServer(socketPath_);
}

bool InstanceGuard::listen() {
    return listenUnlessAnswered();
}

bool InstanceGuard::listenUnlessAnswered() {
    if (isListening()) {
        return true;
    }
    if (socketPath_.isEmpty() || !prepareFolder(socketPath_)) {
        return false;
    }
    if (QFileInfo(socketPath_).exists()) {
        // Only a socket whose process is gone refuses connections; a stopped or busy instance still takes
        // them (into its backlog) or keeps them waiting.
        QLocalSocket probe;
        probe.connectToServer(socketPath_);
        const bool connected = probe.waitForConnected(500);
        const QLocalSocket::LocalSocketError error = probe.error();
        probe.abort();
        if (connected || (error != QLocalSocket::ConnectionRefusedError &&
                          error != QLocalSocket::ServerNotFoundError)) {
            return false;
        }
    }
    // A socket left by a process that ended without closing it is taken over.
    QLocalServer::removeServer(socketPath_);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The backlog holds requests that arrive while the instance is not running (stopped, busy).
    server->setMaxPendingConnections(64);
    if (!server->listen(socketPath_)) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &InstanceGuard::accept);
    return true;
}

void InstanceGuard::accept() {
    while (server_ != nullptr && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (socket == nullptr) {
            return;
        }
        // The oldest connection makes room: one that has said nothing by now is the likeliest to be idle,
        // and a real request is read as soon as it arrives.
        while (!open_.empty() && static_cast<int>(open_.size()) >= maximumConnections) {
            QLocalSocket* oldest = open_.front();
            open_.pop_front();
            disconnect(oldest, nullptr, this, nullptr);
            oldest->abort();
            oldest->deleteLater();
        }
        open_.push_back(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] { open_.remove(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(InstanceMessage::maximumSize + 1);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, received] { read(*socket, *received); });
        auto* expiry = new QTimer(socket);
        expiry->setSingleShot(true);
        connect(expiry, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        expiry->start(connectionTimeout);
        read(*socket, *received);
    }
}

void InstanceGuard::read(QLocalSocket& socket, QByteArray& received) {
    received.append(socket.read(InstanceMessage::maximumSize + 1 - received.size()));
    switch (InstanceMessage::progress(received)) {
    case InstanceMessage::Progress::incomplete:
        if (received.size() <= InstanceMessage::maximumSize) {
            return;
        }
        [[fallthrough]];
    case InstanceMessage::Progress::malformed:
        disconnect(&socket, &QLocalSocket::readyRead, this, nullptr);
        socket.abort();
        socket.deleteLater();
        return;
    case InstanceMessage::Progress::complete:
        break;
    }
    const QByteArray payload = received.mid(InstanceMessage::prefixSize);
    // One message per connection: whatever follows is never read.
    disconnect(&socket, &QLocalSocket::readyRead, this, nullptr);
    socket.write(QByteArray(1, InstanceMessage::acknowledgement));
    socket.flush();
    socket.disconnectFromServer();
    Q_EMIT messageReceived(payload);
}

} // namespace tarvilo
