/*
 * Starts a private bus daemon, opens two separately named connections to it and sends calls from
 * the client one to the server one. The constructor stops at the first failure and leaves the
 * reason in skipReason_, so the connections may be used only while that is unset.
 */
#include "support/PrivateBusConnections.h"

#include "support/DBusSignalRecorder.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace tarvilo::test {

PrivateBusConnections::PrivateBusConnections() {
    if (const auto reason = PrivateDBusDaemon::unavailableReason()) {
        skipReason_ = *reason;
        return;
    }
    daemon_ = std::make_unique<PrivateDBusDaemon>();
    if (!daemon_->error().isEmpty()) {
        skipReason_ = daemon_->error();
        return;
    }
    // Qt keeps connections in a process-wide table by name; the counter gives each instance its
    // own pair instead of handing back an earlier one.
    static int serial = 0;
    ++serial;
    serverName_ = QStringLiteral("private-bus-server-%1").arg(serial);
    clientName_ = QStringLiteral("private-bus-client-%1").arg(serial);
    server_ =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(daemon_->address(), serverName_));
    client_ =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(daemon_->address(), clientName_));
    if (!server_->isConnected() || !client_->isConnected()) {
        skipReason_ = QStringLiteral("cannot connect to the private bus at ") + daemon_->address();
    }
}

PrivateBusConnections::~PrivateBusConnections() {
    // The handle goes before disconnectFromBus, because Qt closes a named connection only once no
    // QDBusConnection refers to it. The pointer is null when construction stopped early.
    if (server_) {
        server_.reset();
        QDBusConnection::disconnectFromBus(serverName_);
    }
    if (client_) {
        client_.reset();
        QDBusConnection::disconnectFromBus(clientName_);
    }
    // The daemon ends last, so both connections close while their bus still exists.
    daemon_.reset();
}

QDBusMessage PrivateBusConnections::call(const QString& path, const QString& interface, const QString& method,
                                         const QVariantList& arguments) {
    // Addressing the server's unique bus name reaches it without a registered well-known name.
    QDBusMessage message = QDBusMessage::createMethodCall(server_->baseService(), path, interface, method);
    message.setArguments(arguments);
    return callAndWait(*client_, message);
}

QList<QVariantMap> dictionaryList(const QDBusMessage& reply) {
    // qdbus_cast can only demarshal the list once its type is registered.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    if (reply.arguments().isEmpty()) {
        return {};
    }
    QList<QVariantMap> maps = qdbus_cast<QList<QVariantMap>>(reply.arguments().first());
    for (QVariantMap& map : maps) {
        map = plainDBusValue(map).toMap();
    }
    return maps;
}

} // namespace tarvilo::test
