/*
 * Caches a reduce-motion flag that is the inverse of the desktop's animation setting. The
 * constructor subscribes before it reads the starting value, so no change in between is missed,
 * and set emits the signal only when the flag really flips.
 */
#include "platform/PortalMotionPreference.h"

#include "platform/PortalSettings.h"

#include <QDBusVariant>

namespace tarvilo {

PortalMotionPreference::PortalMotionPreference(QDBusConnection bus, QObject* parent)
    : MotionPreference(parent) {
    PortalSettings::followChanges(bus, this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    if (const std::optional<QVariant> value = PortalSettings::read(bus, settingsNamespace, key)) {
        reduces_ = reducesMotion(*value);
    }
}

bool PortalMotionPreference::reducesMotion(const QVariant& enableAnimations) {
    const QVariant value = PortalSettings::unwrapped(enableAnimations);
    // The type test matters because toBool also gives false for an invalid value, which would then
    // switch animations off.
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
