#pragma once

#include "platform/UserDefaults.h"
#include "reader/navigation/LastReadPosition.h"

#include <memory>

namespace tarvilo {

/// Keeps the last-read position as JSON bytes in the user defaults. Holds no state of its own.
struct LastReadStore {
    /// "reading.lastRead.v1".
    static const QString defaultKey;

    std::shared_ptr<UserDefaults> defaults;
    QString key = defaultKey;

    explicit LastReadStore(std::shared_ptr<UserDefaults> defaults, QString key = defaultKey)
        : defaults(std::move(defaults)), key(std::move(key)) {}

    /// The stored position; none when nothing (or no bytes) is stored under the key or it does not decode.
    std::optional<LastReadPosition> load() const;
    /// Stores the position under the key, replacing what was there.
    void save(const LastReadPosition& position) const;
};

} // namespace tarvilo
