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
    if (frame && send(*frame, wait)) {
        return Claim::forwarded;
    }
    return listen(true) ? Claim::primary : Claim::unavailable;
}

bool InstanceGuard::send(const QByteArray& frame, std::chrono::milliseconds wait) const {
    if (!QFileInfo::exists(socketPath_)) {
        return false;
    }
    const QDeadlineTimer deadline(wait);
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        return false;
    }
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == InstanceMessage::acknowledgement;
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
    return listen(false);
}

bool InstanceGuard::listen(bool overAnUnansweredSocket) {
    if (isListening()) {
        return true;
    }
    if (socketPath_.isEmpty() || !prepareFolder(socketPath_)) {
        return false;
    }
    delete server_;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(maximumConnections);
    if (!overAnUnansweredSocket && QFileInfo::exists(socketPath_)) {
        // Another instance that still accepts connections keeps its socket.
        QLocalSocket probe;
        probe.connectToServer(socketPath_);
        if (probe.waitForConnected(500)) {
            probe.abort();
            delete server_;
            server_ = nullptr;
            return false;
        }
    }
    // A socket left by a process that ended without closing it is taken over.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceGuard::accept);
    return true;
}

void InstanceGuard::accept() {
    while (server_ != nullptr && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (socket == nullptr) {
            return;
        }
        if (open_ >= maximumConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++open_;
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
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
