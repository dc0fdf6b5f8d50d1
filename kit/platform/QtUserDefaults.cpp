/*
 * Stores values through a QSettings object owned by the instance, either the application's
 * settings or an INI file.
 */
#include "platform/QtUserDefaults.h"

namespace tarvilo {

QtUserDefaults::QtUserDefaults() : settings_(std::make_unique<QSettings>()) {}

QtUserDefaults::QtUserDefaults(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

std::optional<QVariant> QtUserDefaults::value(const QString& key) const {
    // Asked first so that an absent key gives nullopt instead of an invalid QVariant.
    if (!settings_->contains(key)) {
        return std::nullopt;
    }
    return settings_->value(key);
}

void QtUserDefaults::setValue(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
}

void QtUserDefaults::removeValue(const QString& key) {
    settings_->remove(key);
}

void QtUserDefaults::sync() {
    settings_->sync();
}

std::shared_ptr<QtUserDefaults> QtUserDefaults::standard() {
    // QSettings takes the application's names when it is constructed, so those must be set before
    // the first call.
    static const std::shared_ptr<QtUserDefaults> defaults = std::make_shared<QtUserDefaults>();
    return defaults;
}

} // namespace tarvilo
