/*
 * Collects D-Bus signals as they arrive, makes calls without stopping the event loop, and turns
 * D-Bus values into plain Qt ones. Signals reach the recorder through the connection's slot call,
 * so they show up in messages only while events are processed, for instance during callAndWait.
 */
#include "support/DBusSignalRecorder.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>

namespace tarvilo::test {

DBusSignalRecorder::DBusSignalRecorder(QDBusConnection bus, const QString& path, const QString& interface,
                                       const QString& name) {
    bus.connect(QString(), path, interface, name, this, SLOT(record(QDBusMessage)));
}

void DBusSignalRecorder::record(const QDBusMessage& message) {
    messages.push_back(message);
}

std::vector<QVariantMap> DBusSignalRecorder::changedProperties() const {
    std::vector<QVariantMap> changes;
    for (const QDBusMessage& message : messages) {
        // The changed properties are the second argument of PropertiesChanged. Shorter messages
        // are left out, so an index here need not match one in messages.
        if (message.arguments().size() >= 2) {
            changes.push_back(plainDBusValue(message.arguments().at(1)).toMap());
        }
    }
    return changes;
}

QDBusMessage callAndWait(QDBusConnection& bus, const QDBusMessage& call) {
    // Sent without blocking, since a blocking call would keep this thread's event loop from
    // running.
    QDBusPendingCall pending = bus.asyncCall(call, 5000);
    const QDeadlineTimer deadline(5000);
    while (!pending.isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return pending.reply();
}

// Unwraps recursively: a map entry holding a variant with an object path ends as the path's text
// under its key.
QVariant plainDBusValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        return plainDBusValue(value.value<QDBusVariant>().variant());
    }
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        return value.value<QDBusObjectPath>().path();
    }
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            it.value() = plainDBusValue(it.value());
        }
        return map;
    }
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
        return value;
    }
    // The const matters: endMap and the map entry calls also have non-const overloads, which are
    // for writing an argument.
    const auto argument = value.value<QDBusArgument>();
    switch (argument.currentType()) {
    case QDBusArgument::MapType: {
        QVariantMap map;
        argument.beginMap();
        while (!argument.atEnd()) {
            QString key;
            QVariant item;
            argument.beginMapEntry();
            argument >> key >> item;
            argument.endMapEntry();
            map.insert(key, plainDBusValue(item));
        }
        argument.endMap();
        return map;
    }
    case QDBusArgument::ArrayType: {
        // Arrays are read as lists of strings, whatever their element type.
        QStringList list;
        argument >> list;
        return list;
    }
    case QDBusArgument::VariantType: {
        QDBusVariant inner;
        argument >> inner;
        return plainDBusValue(inner.variant());
    }
    default:
        return value;
    }
}

} // namespace tarvilo::test
