#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <list>

class QLocalServer;
class QLocalSocket;

namespace tarvilo {

/// Keeps one running instance per user: the first process listens on a local socket in the user's runtime
/// folder (owner-only); a later one hands its request to it as one message (InstanceMessage), waits a
/// bounded time for the acknowledgement and ends. Only a socket that refuses connections (its process is
/// gone) is removed and taken over: an instance that is slow to answer (stopped, busy) gets the request
/// queued in its socket, to be read when it runs again, and an instance that cannot be reached at all makes
/// the later process end with an error; neither makes a second instance.
///
/// The listening side reads each connection as its bytes arrive, never blocking the GUI thread: one frame
/// of at most InstanceMessage::maximumSize bytes per connection, acknowledged and then closed; anything
/// larger or longer is dropped, as is a connection that does not finish in time. At most
/// `maximumConnections` are read at once: a further one takes the place of the oldest, so connections that
/// say nothing cannot shut out a real request. Lives on the GUI thread.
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
        /// A running instance did not answer within the wait, but the payload lies whole in its socket and
        /// is handled when it runs again; this process should end.
        queued,
        /// A running instance could not be given the payload (it takes no connection, or the payload is
        /// too long to hand over, when it is only asked to come to the front); this process should report
        /// that and end.
        busy,
        /// Neither: the socket cannot be made (the application runs on its own).
        unavailable,
    };

    /// Hands `payload` to a running instance, or becomes the instance when there is none: no socket, or one
    /// that refuses connections. Gives up on a running instance after `wait`.
    Claim claim(const QByteArray& payload, std::chrono::milliseconds wait = std::chrono::milliseconds(3000));

    bool isListening() const;
    /// Stops listening and removes the socket, so that another process can become the instance.
    void release();
    /// Listens again after `release()`; false when the socket cannot be made or another process listens on
    /// it (whether it answers or not).
    bool listen();

    /// How long a connection may take to deliver its message.
    std::chrono::milliseconds connectionTimeout{2000};
    /// Connections read at the same time; a further one closes the oldest.
    int maximumConnections = 8;

Q_SIGNALS:
    /// The payload of one well-formed message, already acknowledged.
    void messageReceived(const QByteArray& payload);

private:
    /// How one attempt to hand a frame over ended.
    enum class Delivery {
        /// The instance took it.
        acknowledged,
        /// No process listens on the socket (none is there, or it refuses connections).
        noListener,
        /// Written whole into a connection that is still open, unanswered when the wait ran out.
        written,
        /// The instance closed the connection without an answer, or took no connection in time.
        notTaken,
    };
    Delivery send(const QByteArray& frame, const QDeadlineTimer& deadline) const;
    /// Listens after removing a socket that refuses connections; false when a process listens on it.
    bool listenUnlessAnswered();
    void accept();
    void read(QLocalSocket& socket, QByteArray& received);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    /// The connections being read, oldest first.
    std::list<QLocalSocket*> open_;
};

} // namespace tarvilo
