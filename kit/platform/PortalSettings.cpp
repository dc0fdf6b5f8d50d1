/*
 * Carries the D-Bus traffic with the settings portal for the preference classes. They subscribe
 * with followChanges, fetch a first value with read, and pass values through unwrapped before
 * testing their type.
 */
#include "platform/PortalSettings.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace tarvilo::PortalSettings {

std::optional<QVariant> read(QDBusConnection bus, const char* settingsNamespace, const char* key) {
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Read"));
    call << QString::fromLatin1(settingsNamespace) << QString::fromLatin1(key);
    // The calling thread waits here for up to 1000 ms; a timeout arrives as an error message, so
    // it ends in no value.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().constFirst();
}

void followChanges(QDBusConnection bus, QObject* receiver, const char* slot) {
    if (bus.isConnected()) {
        bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                    QStringLiteral("SettingChanged"), receiver, slot);
    }
}

QVariant unwrapped(QVariant value) {
    // A 1 inside two variants takes two passes, and a plain value none. The limit of three bounds
    // the work on deeper nesting.
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace tarvilo::PortalSettings
