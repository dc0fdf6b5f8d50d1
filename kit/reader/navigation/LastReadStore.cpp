/*
 * Passes the position between the user defaults and its JSON form under one key.
 */
#include "reader/navigation/LastReadStore.h"

namespace tarvilo {

// Changing this string leaves positions already saved under it unread by default stores.
const QString LastReadStore::defaultKey = QStringLiteral("reading.lastRead.v1");

std::optional<LastReadPosition> LastReadStore::load() const {
    const std::optional<QByteArray> data = defaults->data(key);
    if (!data) {
        return std::nullopt;
    }
    return LastReadPosition::fromJson(*data);
}

void LastReadStore::save(const LastReadPosition& position) const {
    defaults->setData(key, position.toJson());
}

} // namespace tarvilo
