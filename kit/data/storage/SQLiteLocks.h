#pragma once

#include "data/storage/SQLiteStoreError.h"

#include <chrono>

namespace tarvilo {

class SQLiteConnection;

/// Waiting for the locks that other connections (other programs among them) hold on a database file.
class SQLiteLocks {
public:
    SQLiteLocks() = delete;

    /// Makes every later statement of `connection` wait up to `wait` for a lock another connection holds
    /// before it fails; zero fails at once.
    static void wait(SQLiteConnection& connection, std::chrono::milliseconds wait);
    /// Whether `error` is the engine's report that another connection's lock kept a statement (or the
    /// reading of the schema at opening) out: the database, or one of its tables, was locked.
    static bool lockedOut(const SQLiteStoreError& error);
};

} // namespace tarvilo
