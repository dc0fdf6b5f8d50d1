#pragma once

#include <QDBusConnection>
#include <QString>

namespace tarvilo {

/// The application's place on the session bus: its connection and its well-known name. The services the
/// application offers register their objects on `connection()` first, then call `claimName()`, which asks
/// for the name once, however often it is called. Without a bus nothing is offered and the rest of the
/// application works as before.
class ApplicationBus {
public:
    /// "com.brenmoor.tarvilo"
    static const char* const serviceName;
    /// "/com/brenmoor/tarvilo"
    static const char* const objectPath;

    explicit ApplicationBus(QDBusConnection connection);
    /// Gives the name back.
    ~ApplicationBus();
    ApplicationBus(const ApplicationBus&) = delete;
    ApplicationBus& operator=(const ApplicationBus&) = delete;

    bool isConnected() const { return connection_.isConnected(); }
    QDBusConnection& connection() { return connection_; }

    /// Owns the well-known name; true once owned. Asked for only the first time; false without a bus or when
    /// another process owns it.
    bool claimName();
    bool ownsName() const { return owned_; }

private:
    QDBusConnection connection_;
    bool asked_ = false;
    bool owned_ = false;
};

} // namespace tarvilo
