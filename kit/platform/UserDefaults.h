#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace tarvilo {

/// The per-user settings of the application: small values under string keys that survive restarts. Records
/// are stored as JSON bytes under versioned keys. Used on the main thread.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    /// The value under `key`, or none when nothing is stored there.
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    /// Stores `value` under `key`, replacing what was there.
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void removeValue(const QString& key) = 0;

    /// The bytes under `key`; none when nothing is stored there or the stored value is not bytes.
    std::optional<QByteArray> data(const QString& key) const;
    void setData(const QString& key, const QByteArray& data) { setValue(key, QVariant(data)); }
};

} // namespace tarvilo
