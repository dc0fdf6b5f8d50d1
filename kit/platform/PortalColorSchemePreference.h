#pragma once

#include "platform/ColorSchemePreference.h"
#include "platform/PortalSettings.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QVariant>

namespace tarvilo {

/// The appearance from the desktop portal's settings: dark while "org.freedesktop.appearance"
/// "color-scheme" is 1 (0 is no preference, 2 light). Follows the portal's change signal; without a portal
/// (or without the setting) the appearance is light.
class PortalColorSchemePreference : public ColorSchemePreference {
    Q_OBJECT
public:
    static constexpr const char* service = PortalSettings::service;
    static constexpr const char* path = PortalSettings::path;
    static constexpr const char* interface = PortalSettings::interface;
    static constexpr const char* settingsNamespace = "org.freedesktop.appearance";
    static constexpr const char* key = "color-scheme";

    /// Reads the setting once, synchronously, on `bus` (the session bus by default).
    explicit PortalColorSchemePreference(QDBusConnection bus = QDBusConnection::sessionBus(),
                                         QObject* parent = nullptr);

    bool prefersDark() const override { return dark_; }

    /// Whether a portal value (possibly a variant inside a variant) asks for dark: the unsigned or signed
    /// integer 1.
    static bool prefersDark(const QVariant& colorScheme);

private Q_SLOTS:
    void settingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);

private:
    void set(bool dark);

    bool dark_ = false;
};

} // namespace tarvilo
