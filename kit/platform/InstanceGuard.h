#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace tarvilo {

/// Keeps one running instance per user: the first process listens on a local socket in the user's runtime
/// folder (owner-only); a later one hands its request to it as one message (InstanceMessage), waits a
/// bounded time for the acknowledgement and ends. A socket that nobody answers is removed and taken over.
///
/// The listening side reads each connection as its bytes arrive, never blocking the GUI thread: one frame
/// of at most InstanceMessage::maximumSize bytes per connection, acknowledged and then closed; anything
/// larger or longer is dropped, as is a connection that does not finish in time. Lives on the GUI thread.
class InstanceGuard : public QObject {
    Q_OBJECT

public:
    /// "<runtime folder>/tarvilo/instance"; empty when the runtime folder cannot be located.
    static QString defaultSocketPath();

    explicit InstanceGuard(QString socketPath, QObject* parent = nullptr);
    ~InstanceGuard() override;

    const QString& socketPath() const { return socketPath_; }

    enum class Claim {
        /// This process is the instance and listens.
        primary,
        /// A running instance took the payload; this process should end.
        forwarded,
        /// Neither: the socket cannot be made (the application runs on its own).
        unavailable,
    };

    /// Hands `payload` to a running instance, or becomes the instance when none answers within `wait`.
    Claim claim(const QByteArray& payload, std::chrono::milliseconds wait = std::chrono::milliseconds(3000));

    bool isListening() const;
    /// Stops listening and removes the socket, so that another process can become the instance.
    void release();
    /// Listens again after `release()`; false when the socket cannot be made or another instance answers on
    /// it.
    bool listen();

    /// How long a connection may take to deliver its message.
    std::chrono::milliseconds connectionTimeout{2000};
    /// Connections read at the same time; further ones are closed at once.
    int maximumConnections = 8;

Q_SIGNALS:
    /// The payload of one well-formed message, already acknowledged.
    void messageReceived(const QByteArray& payload);

private:
    bool send(const QByteArray& frame, std::chrono::milliseconds wait) const;
    /// Listens, removing a socket that is there; unless `overAnUnansweredSocket`, only when nobody accepts
    /// connections on it.
    bool listen(bool overAnUnansweredSocket);
    void accept();
    void read(QLocalSocket& socket, QByteArray& received);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    int open_ = 0;
};

} // namespace tarvilo
