/*
 * Narrows a stored variant to bytes; a value of another type, even a string, counts as absent and
 * is not converted.
 */
#include "platform/UserDefaults.h"

namespace tarvilo {

std::optional<QByteArray> UserDefaults::data(const QString& key) const {
    const std::optional<QVariant> stored = value(key);
    if (!stored || stored->typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return stored->toByteArray();
}

} // namespace tarvilo
