#pragma once

#include "support/PrivateDBusDaemon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QVariantMap>
#include <memory>

namespace tarvilo::test {

/// A private dbus-daemon with two connections to it: one for the service under test, one for the client
/// that calls it. Check `skipReason()` first: without a daemon there are no connections.
class PrivateBusConnections {
public:
    PrivateBusConnections();
    ~PrivateBusConnections();

    PrivateBusConnections(const PrivateBusConnections&) = delete;
    PrivateBusConnections& operator=(const PrivateBusConnections&) = delete;

    /// Why the connections could not be made; none when both are connected.
    const std::optional<QString>& skipReason() const { return skipReason_; }

    QDBusConnection& server() { return *server_; }
    QDBusConnection& client() { return *client_; }
    /// The daemon's address, for further connections a test makes itself.
    QString address() const { return daemon_->address(); }

    /// Calls `method` of `interface` at `path` on the server connection from the client and waits for the
    /// answer.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});

private:
    std::unique_ptr<PrivateDBusDaemon> daemon_;
    QString serverName_;
    QString clientName_;
    std::unique_ptr<QDBusConnection> server_;
    std::unique_ptr<QDBusConnection> client_;
    std::optional<QString> skipReason_;
};

/// The "aa{sv}" first argument of a reply as plain maps.
QList<QVariantMap> dictionaryList(const QDBusMessage& reply);

} // namespace tarvilo::test
