#pragma once

#include "platform/UserDefaults.h"
#include "reader/ReadingPreferences.h"

#include <memory>

namespace tarvilo {

/// Keeps the reading preferences as JSON bytes in the user defaults.
struct ReadingPreferencesStore {
    /// "reading.preferences.v1".
    static const QString defaultKey;

    std::shared_ptr<UserDefaults> defaults;
    QString key = defaultKey;

    explicit ReadingPreferencesStore(std::shared_ptr<UserDefaults> defaults, QString key = defaultKey)
        : defaults(std::move(defaults)), key(std::move(key)) {}

    /// The stored record; the defaults when nothing (or no bytes) is stored under the key or the record
    /// does not decode.
    ReadingPreferences load() const;
    /// Stores the record under the key, replacing what was there.
    void save(const ReadingPreferences& preferences) const;
};

} // namespace tarvilo
