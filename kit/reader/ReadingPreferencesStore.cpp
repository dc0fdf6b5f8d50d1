/*
 * Moves the preferences record between its JSON form and one key of the user defaults.
 */
#include "reader/ReadingPreferencesStore.h"

namespace tarvilo {

const QString ReadingPreferencesStore::defaultKey = QStringLiteral("reading.preferences.v1");

ReadingPreferences ReadingPreferencesStore::load() const {
    const std::optional<QByteArray> data = defaults->data(key);
    if (!data) {
        return ReadingPreferences();
    }
    // Undecodable bytes are left in place; only the next save replaces them.
    return ReadingPreferences::fromJson(*data).value_or(ReadingPreferences());
}

void ReadingPreferencesStore::save(const ReadingPreferences& preferences) const {
    defaults->setData(key, preferences.toJson());
}

} // namespace tarvilo
