/*
 * Caches whether the desktop asks for a dark appearance and signals when that flips. The
 * constructor reads the starting value and settingChanged brings later ones; both convert it
 * through the static prefersDark.
 */
#include "platform/PortalColorSchemePreference.h"

#include "platform/PortalSettings.h"

namespace tarvilo {

PortalColorSchemePreference::PortalColorSchemePreference(QDBusConnection bus, QObject* parent)
    : ColorSchemePreference(parent) {
    // Subscribing comes before reading, so a change made between the two steps still reaches
    // settingChanged.
    PortalSettings::followChanges(bus, this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    if (const std::optional<QVariant> value = PortalSettings::read(bus, settingsNamespace, key)) {
        dark_ = prefersDark(*value);
    }
}

bool PortalColorSchemePreference::prefersDark(const QVariant& colorScheme) {
    const QVariant value = PortalSettings::unwrapped(colorScheme);
    // The type is checked first because toLongLong would also turn the string "1" or the Boolean
    // true into 1.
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
    // The signal also reports other settings, so both namespace and key must match.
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
