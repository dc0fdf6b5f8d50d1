#include "platform/PortalMotionPreference.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace tarvilo {

namespace {

QVariant unwrapped(QVariant value) {
    // The portal wraps the value in one or two variants depending on the method.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>() &&
                        value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

PortalMotionPreference::PortalMotionPreference(QDBusConnection bus, QObject* parent)
    : MotionPreference(parent) {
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
        reduces_ = reducesMotion(reply.arguments().constFirst());
    }
}

bool PortalMotionPreference::reducesMotion(const QVariant& enableAnimations) {
    const QVariant value = unwrapped(enableAnimations);
    return value.metaType() == QMetaType::fromType<bool>() && !value.toBool();
}

void PortalMotionPreference::settingChanged(const QString& changedNamespace, const QString& changedKey,
                                            const QDBusVariant& value) {
    if (changedNamespace == QLatin1String(settingsNamespace) && changedKey == QLatin1String(key)) {
        set(reducesMotion(value.variant()));
    }
}

void PortalMotionPreference::set(bool reduces) {
    if (reduces != reduces_) {
        reduces_ = reduces;
        Q_EMIT reducesMotionChanged();
    }
}

} // namespace tarvilo
