#include "platform/PortalColorSchemePreference.h"

#include <QDBusMessage>

namespace tarvilo {

namespace {

QVariant unwrapped(QVariant value) {
    // Read wraps the value in two variants, ReadOne and the change signal in one.
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

PortalColorSchemePreference::PortalColorSchemePreference(QDBusConnection bus, QObject* parent)
    : ColorSchemePreference(parent) {
    if (!bus.isConnected()) {
        return;
    }
    bus.connect(QString::fromLatin1(service), QString::fromLatin1(path), QString::fromLatin1(interface),
                QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(interface), QStringLiteral("Read"));
    call << QString::fromLatin1(settingsNamespace) << QString::fromLatin1(key);
    const QDBusMessage reply = bus.call(call, QDBus::Block, 1000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        dark_ = prefersDark(reply.arguments().constFirst());
    }
}

bool PortalColorSchemePreference::prefersDark(const QVariant& colorScheme) {
    const QVariant value = unwrapped(colorScheme);
    switch (value.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        return value.toLongLong() == 1;
    default:
        return false;
    }
}

void PortalColorSchemePreference::settingChanged(const QString& changedNamespace, const QString& changedKey,
                                                 const QDBusVariant& value) {
    if (changedNamespace == QLatin1String(settingsNamespace) && changedKey == QLatin1String(key)) {
        set(prefersDark(value.variant()));
    }
}

void PortalColorSchemePreference::set(bool dark) {
    if (dark != dark_) {
        dark_ = dark;
        Q_EMIT prefersDarkChanged();
    }
}

} // namespace tarvilo
