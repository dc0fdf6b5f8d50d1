#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>
#include <memory>

namespace tarvilo {

/// User defaults kept by QSettings.
class QtUserDefaults : public UserDefaults {
public:
    /// The application's own settings (the organisation and application names set on the application).
    QtUserDefaults();
    /// Settings kept in the INI file at `filePath` (created on the first write).
    explicit QtUserDefaults(const QString& filePath);

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;

    /// Writes pending changes to permanent storage.
    void sync();

    /// The application's user defaults, created on first use on the main thread.
    static std::shared_ptr<QtUserDefaults> standard();

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace tarvilo
