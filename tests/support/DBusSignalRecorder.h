#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>
#include <vector>

namespace tarvilo::test {

/// Records the signals of one interface member that reach a D-Bus connection.
class DBusSignalRecorder : public QObject {
    Q_OBJECT

public:
    /// Listens on `bus` for `name` of `interface` at `path`, from any sender.
    DBusSignalRecorder(QDBusConnection bus, const QString& path, const QString& interface,
                       const QString& name);

    std::vector<QDBusMessage> messages;

    /// The changed properties of every PropertiesChanged recorded, each as a plain map (nested maps and
    /// lists unwrapped from their D-Bus form).
    std::vector<QVariantMap> changedProperties() const;

public Q_SLOTS:
    void record(const QDBusMessage& message);
};

/// Sends `call` on `bus` and runs the event loop until its reply (or five seconds) have passed, so a service
/// of the same thread can answer it.
QDBusMessage callAndWait(QDBusConnection& bus, const QDBusMessage& call);

/// A value read over D-Bus with its D-Bus wrappers removed: variants opened, a{sv} as QVariantMap, "as" as
/// QStringList, object paths as their text.
QVariant plainDBusValue(const QVariant& value);

} // namespace tarvilo::test
