#pragma once

#include "platform/MotionPreference.h"
#include "platform/PortalSettings.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QVariant>

namespace tarvilo {

/// Reduce motion from the desktop portal's settings: on while the GNOME interface setting
/// "enable-animations" is false. Follows the portal's change signal; without a portal (or without the
/// setting) animations stay on.
class PortalMotionPreference : public MotionPreference {
    Q_OBJECT
public:
    static constexpr const char* service = PortalSettings::service;
    static constexpr const char* path = PortalSettings::path;
    static constexpr const char* interface = PortalSettings::interface;
    static constexpr const char* settingsNamespace = "org.gnome.desktop.interface";
    static constexpr const char* key = "enable-animations";

    /// Reads the setting once, synchronously, on `bus` (the session bus by default).
    explicit PortalMotionPreference(QDBusConnection bus = QDBusConnection::sessionBus(),
                                    QObject* parent = nullptr);

    bool reducesMotion() const override { return reduces_; }

    /// The reduce-motion state a portal value (possibly a variant inside a variant) stands for: on for the
    /// Boolean false, off for anything else.
    static bool reducesMotion(const QVariant& enableAnimations);

private Q_SLOTS:
    void settingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);

private:
    void set(bool reduces);

    bool reduces_ = false;
};

} // namespace tarvilo
