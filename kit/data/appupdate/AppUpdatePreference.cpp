/*
 * Reads and writes the automatic-check switch in the user defaults, treating it as on unless a
 * clear "off" is stored.
 */
#include "data/appupdate/AppUpdatePreference.h"

namespace tarvilo {

bool AppUpdatePreference::isAutoCheckEnabled() const {
    const std::optional<QVariant> stored = defaults_->value(QLatin1String(key));
    if (!stored) {
        return true;
    }
    if (stored->typeId() == QMetaType::Bool) {
        return stored->toBool();
    }
    if (stored->typeId() == QMetaType::QString) {
        const QString text = stored->toString();
        // Only the exact text "false" switches it off; "False", "0" or a stored integer 0 falls
        // through to true.
        if (text == QLatin1String("false")) {
            return false;
        }
    }
    return true;
}

void AppUpdatePreference::setAutoCheckEnabled(bool enabled) {
    defaults_->setValue(QLatin1String(key), enabled);
}

} // namespace tarvilo
