#pragma once

#include "data/storage/SQLiteRow.h"
#include "data/storage/SQLiteValue.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvilo {

/// A prepared statement, finalized when it goes out of scope.
class SQLiteStatement {
public:
    SQLiteStatement(sqlite3* database, sqlite3_stmt* statement)
        : database_(database), statement_(statement) {}
    ~SQLiteStatement() { finalize(); }
    SQLiteStatement(SQLiteStatement&& other) noexcept;
    SQLiteStatement& operator=(SQLiteStatement&& other) noexcept;
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    /// Steps once: true when a row is ready, false when the statement completed.
    /// Any other result throws SQLiteStoreError::statement with the message read before finalizing; after
    /// that, step, bind and runAgain throw SQLiteStoreError::statement without touching the engine.
    bool step();
    /// Binds `values` to parameters 1, 2, 3, ...; the result codes of binding are ignored.
    void bind(const std::vector<SQLiteValue>& values);
    /// Runs the statement again with new values (it must return no rows), so that a bulk write prepares
    /// its statement once. Failures throw SQLiteStoreError::statement, as for a fresh statement.
    void runAgain(const std::vector<SQLiteValue>& values);
    SQLiteRow row() const { return SQLiteRow(statement_); }
    void finalize() noexcept;

private:
    void requireOpen() const;

    sqlite3* database_;
    sqlite3_stmt* statement_;
};

} // namespace tarvilo
