#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace tarvilo::test {

/// A session-type dbus-daemon of the test's own, listening on a socket in a temporary folder, so D-Bus
/// services are tested without touching the user's session bus. It ends with the object.
class PrivateDBusDaemon {
public:
    /// Why no daemon can run here (dbus-daemon missing or not starting); none when one runs.
    static std::optional<QString> unavailableReason();

    PrivateDBusDaemon();
    ~PrivateDBusDaemon();

    PrivateDBusDaemon(const PrivateDBusDaemon&) = delete;
    PrivateDBusDaemon& operator=(const PrivateDBusDaemon&) = delete;

    /// Empty once the daemon runs, else why it did not start.
    const QString& error() const { return error_; }
    /// The bus address the daemon printed.
    const QString& address() const { return address_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QString error_;
};

} // namespace tarvilo::test
