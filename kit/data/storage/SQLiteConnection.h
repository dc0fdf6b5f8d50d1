#pragma once

#include "data/storage/SQLiteRow.h"
#include "data/storage/SQLiteStatement.h"
#include "data/storage/SQLiteStoreError.h"
#include "data/storage/SQLiteValue.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace tarvilo {

/// One open SQLite database. Not synchronised: the store that owns it serialises every call with its lock.
class SQLiteConnection {
public:
    /// Opens read-only, or read-write creating the file when missing. Throws SQLiteStoreError::open.
    SQLiteConnection(const QString& path, bool readOnly);
    /// Opens a read-only database held in memory: `image` is the bytes of a database file, read once by
    /// the caller. Nothing on disk is opened, so no journal or write-ahead log beside a file is consulted.
    /// Throws SQLiteStoreError::open.
    explicit SQLiteConnection(const QByteArray& image);
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;

    /// Prepares the first statement of `sql` and binds `values` to parameters 1, 2, 3, ...
    SQLiteStatement prepare(const QString& sql, const std::vector<SQLiteValue>& values = {});
    /// The same as `prepare` for a statement a store runs often: it is compiled on first use and kept by the
    /// connection, and the returned statement only resets it when it goes out of scope. A statement whose
    /// kept copy is still running (an outer call of the same operation) is prepared afresh instead.
    SQLiteStatement prepareKept(const QString& sql, const std::vector<SQLiteValue>& values = {});

    /// Runs a script of one or more statements without parameters; rows it produces are ignored.
    void execute(const QString& sql);

    /// Runs one statement that returns no rows.
    void run(const QString& sql, const std::vector<SQLiteValue>& values = {});

    /// Maps every result row in engine order. The statement is finalized on every path.
    template <class Map>
    auto query(const QString& sql, const std::vector<SQLiteValue>& values, Map&& map)
        -> std::vector<std::invoke_result_t<Map&, const SQLiteRow&>> {
        return rowsOf(prepare(sql, values), map);
    }

    /// `query` over a statement the connection keeps prepared (`prepareKept`).
    template <class Map>
    auto queryKept(const QString& sql, const std::vector<SQLiteValue>& values, Map&& map)
        -> std::vector<std::invoke_result_t<Map&, const SQLiteRow&>> {
        return rowsOf(prepareKept(sql, values), map);
    }

    /// Calls `body` inside BEGIN IMMEDIATE ... COMMIT. At the first failure after the transaction began
    /// the transaction is rolled back (a failing rollback is ignored) and the first error is rethrown.
    template <class Body> void transaction(Body&& body) {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            body();
            execute(QStringLiteral("COMMIT"));
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

    /// Hardens a connection to a file that came from outside: defensive mode on, schema not trusted.
    void distrustSchema();

    /// Bounds the work of queries on a database from outside: no string or blob longer than
    /// `maxValueBytes` is made or read, and a statement is interrupted (it fails with the engine's
    /// "interrupted") once the engine has run about `maxSteps` instructions in total since this call, or as
    /// soon as `isCancelled` answers yes. `interruption()` then tells which of the two happened.
    void limitQueries(qint64 maxValueBytes, qint64 maxSteps, std::function<bool()> isCancelled = {});

    enum class Interruption { none, tooMuchWork, cancelled };
    Interruption interruption() const;

    qint64 lastInsertRowId() const;
    /// Rows changed by the most recent INSERT, UPDATE or DELETE.
    qint64 changes() const;
    /// The engine's current error message for this connection.
    QString errorMessage() const;

private:
    void rollbackQuietly() noexcept;

    template <class Map>
    static auto rowsOf(SQLiteStatement statement, Map& map)
        -> std::vector<std::invoke_result_t<Map&, const SQLiteRow&>> {
        std::vector<std::invoke_result_t<Map&, const SQLiteRow&>> rows;
        while (statement.step()) {
            rows.push_back(map(statement.row()));
        }
        return rows;
    }

    struct QueryLimit;

    sqlite3* database_ = nullptr;
    QByteArray image_;
    std::unique_ptr<QueryLimit> limit_;
    struct KeptStatement {
        QString sql;
        sqlite3_stmt* handle = nullptr;
        bool inUse = false;
    };
    /// The statements kept prepared, by their SQL; finalized before the database closes.
    std::vector<std::unique_ptr<KeptStatement>> kept_;
};

} // namespace tarvilo
