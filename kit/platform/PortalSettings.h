#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariant>
#include <optional>

class QObject;

namespace tarvilo {

/// The desktop portal's settings interface, which the desktop preferences read and follow.
namespace PortalSettings {

inline constexpr const char* service = "org.freedesktop.portal.Desktop";
inline constexpr const char* path = "/org/freedesktop/portal/desktop";
inline constexpr const char* interface = "org.freedesktop.portal.Settings";

/// The value of `key` in `settingsNamespace`, read synchronously on `bus` (one second at most); none without
/// a portal or the setting. Still wrapped as the portal sent it: see `unwrapped`.
std::optional<QVariant> read(QDBusConnection bus, const char* settingsNamespace, const char* key);

/// Connects the portal's "SettingChanged" signal on `bus` to `slot` of `receiver`, a slot taking
/// (QString namespace, QString key, QDBusVariant value).
void followChanges(QDBusConnection bus, QObject* receiver, const char* slot);

/// `value` without the variants the portal wraps it in (one or two, depending on the method).
QVariant unwrapped(QVariant value);

} // namespace PortalSettings

} // namespace tarvilo
