/*
 * Opens the connection, then applies any schema script to a writable one.
 */
#include "data/storage/LockedSQLiteConnection.h"

namespace tarvilo {

LockedSQLiteConnection::LockedSQLiteConnection(const QString& path, bool readOnly,
                                               const QString& schemaScript)
    : connection_(path, readOnly), readOnly_(readOnly) {
    // Needs no `lock_`: other threads cannot reach the object before its constructor returns.
    if (!readOnly && !schemaScript.isEmpty()) {
        connection_.execute(schemaScript);
    }
}

} // namespace tarvilo
