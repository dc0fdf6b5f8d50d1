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
    for (const int code : {SQLITE_BUSY, SQLITE_LOCKED}) {
        // The result code when the failure carries one, else the fixed text the engine gives the code.
        if (error.resultCode == code || error.message.startsWith(QString::fromUtf8(sqlite3_errstr(code)))) {
            return true;
        }
    }
    return false;
}

} // namespace tarvilo
