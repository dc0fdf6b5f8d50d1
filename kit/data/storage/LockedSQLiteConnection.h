#pragma once

#include "data/storage/SQLiteConnection.h"

#include <mutex>

namespace tarvilo {

/// The connection and lock that every store holds: one connection, one non-recursive lock, the lock
/// held for each whole operation, and the schema script run at every writable open.
class LockedSQLiteConnection {
public:
    /// Opens `path`; when writable, runs `schemaScript` (CREATE ... IF NOT EXISTS statements).
    /// Throws SQLiteStoreError::open or ::statement; no store exists then.
    LockedSQLiteConnection(const QString& path, bool readOnly, const QString& schemaScript = {});

    bool isReadOnly() const { return readOnly_; }

    /// Runs `operation` on the connection under the lock.
    template <class Operation> decltype(auto) locked(Operation&& operation) {
        std::lock_guard guard(lock_);
        return operation(connection_);
    }

    /// Runs `operation` under the lock inside BEGIN IMMEDIATE ... COMMIT (rolled back at the first error).
    template <class Operation> void transaction(Operation&& operation) {
        std::lock_guard guard(lock_);
        connection_.transaction([&] { operation(connection_); });
    }

private:
    std::mutex lock_;
    SQLiteConnection connection_;
    bool readOnly_;
};

} // namespace tarvilo
