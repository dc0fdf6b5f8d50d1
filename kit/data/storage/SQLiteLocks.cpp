#include "data/storage/SQLiteLocks.h"

#include "data/storage/SQLiteConnection.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace tarvilo {

void SQLiteLocks::wait(SQLiteConnection& connection, std::chrono::milliseconds wait) {
    const qint64 milliseconds = std::clamp<qint64>(wait.count(), 0, std::numeric_limits<int>::max());
    connection.execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

bool SQLiteLocks::lockedOut(const SQLiteStoreError& error) {
    // The engine reports both cases with the fixed text of their result codes.
    for (const int code : {SQLITE_BUSY, SQLITE_LOCKED}) {
        if (error.message.startsWith(QString::fromUtf8(sqlite3_errstr(code)))) {
            return true;
        }
    }
    return false;
}

} // namespace tarvilo
