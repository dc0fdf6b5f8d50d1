#pragma once

#include "data/storage/SQLiteRow.h"
#include "data/storage/SQLiteValue.h"

#include <QByteArray>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvilo {

/// The work of the run of a statement that is going on, as its connection counts it to bound it (see
/// SQLiteConnection::limitQueries): a statement that starts a run starts the count afresh.
struct SQLiteRunCounter {
    qint64 calls = 0;
};

/// A prepared statement, finalized when it goes out of scope. A statement its connection keeps prepared
/// (`SQLiteConnection::prepareKept`) is reset and its bindings cleared instead, so the connection can run it
/// again; a failed step resets it the same way.
class SQLiteStatement {
public:
    /// `counter` is where the connection counts the work of each run, to bound it. `keptInUse`, for a
    /// statement its connection keeps, is the connection's flag that the statement is handed out; it is
    /// cleared when this object lets the statement go.
    SQLiteStatement(sqlite3* database, sqlite3_stmt* statement, SQLiteRunCounter* counter = nullptr,
                    bool* keptInUse = nullptr)
        : database_(database), statement_(statement), counter_(counter), keptInUse_(keptInUse) {}
    ~SQLiteStatement() { finalize(); }
    SQLiteStatement(SQLiteStatement&& other) noexcept;
    SQLiteStatement& operator=(SQLiteStatement&& other) noexcept;
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    /// Steps once: true when a row is ready, false when the statement completed.
    /// Any other result throws SQLiteStoreError::statement with the message read before finalizing; after
    /// that, step, bind and runAgain throw SQLiteStoreError::statement without touching the engine.
    bool step();
    /// Binds `values` to parameters 1, 2, 3, ...; a text is bound whole, zero characters included. A text
    /// the engine refuses to bind (longer than the connection's limit) throws SQLiteStoreError::statement.
    void bind(const std::vector<SQLiteValue>& values);
    /// Runs the statement again with new values (it must return no rows), so that a bulk write prepares
    /// its statement once. Failures throw SQLiteStoreError::statement, as for a fresh statement.
    void runAgain(const std::vector<SQLiteValue>& values);
    /// The same as `runAgain({values...})` without building the list of values first: a bulk write of many
    /// rows binds each row's members straight from the row. Texts (a std::string_view binds its UTF-8 bytes
    /// in place, which must outlive the run), integers (an optional one binds as NULL when absent), flags and
    /// reals bind exactly as an SQLiteValue of the same value would.
    template <class... Values> void runAgainWith(const Values&... values) {
        requireOpen();
        restart();
        int index = 1;
        (bindOne(index++, values), ...);
        runToEnd();
    }
    SQLiteRow row() const { return SQLiteRow(statement_); }
    void finalize() noexcept;

private:
    void requireOpen() const;
    /// Resets the statement and clears its bindings.
    void restart();
    /// Steps the statement, which must return no row.
    void runToEnd();

    void bindOne(int index, const QString& text);
    /// UTF-8 text, bound whole by its length and read in place: it must stay as it is until the next run.
    void bindOne(int index, std::string_view utf8);
    void bindOne(int index, bool flag);
    void bindOne(int index, double real);
    void bindOne(int index, const std::optional<qint64>& integer);
    void bindOne(int index, std::nullptr_t);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) void bindOne(int index, T integer) {
        bindInteger(index, static_cast<qint64>(integer));
    }
    void bindInteger(int index, qint64 integer);
    void bindText(int index, const QByteArray& utf8, void (*destructor)(void*));
    void bindText(int index, std::string_view utf8, void (*destructor)(void*));

    sqlite3* database_;
    sqlite3_stmt* statement_;
    SQLiteRunCounter* counter_;
    bool* keptInUse_;
    /// The UTF-8 texts bound by `runAgainWith`, by parameter index: the engine reads them in place until the
    /// next run rebinds them.
    std::vector<QByteArray> texts_;
};

} // namespace tarvilo
