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
///
/// Every database is distrusted, whoever wrote it: a file on disk can be damaged, replaced or planted, also
/// while it is open. Each connection therefore opens the same way: defensive mode on, nothing in the schema
/// trusted to run functions with side effects, triggers and views turned off for the connection's whole
/// life (a trigger planted by another process after the open never fires, a view never runs), every
/// statement bounded in the work it may do (see `limitQueries`), and a schema that holds a view, a trigger
/// or a virtual table refused at once, since a view named like a table or a trigger could run anything
/// whenever the table is read or written. Unless the opener accepts any schema, no virtual table module is
/// available either, so a virtual table planted later cannot run.
class SQLiteConnection {
public:
    /// Which schema objects besides tables and indexes the opener accepts.
    enum class SchemaObjects {
        /// Views, triggers and virtual tables make the open fail: no store's own schema has any.
        tablesOnly,
        /// Anything, and the engine's virtual table modules stay available: only for tools that inspect or
        /// build a database of their own making. Triggers and views stay off here too.
        any,
    };

    /// The work any one statement may do unless `limitQueries` says otherwise, in the engine's
    /// instructions: about a second of work, still a hundred times what the largest statement of a store
    /// needs (reading every word of an edition takes under a million).
    static constexpr qint64 defaultMaxStatementSteps = 50'000'000;

    /// Opens read-only, or read-write creating the file when missing. Throws SQLiteStoreError::open with
    /// the engine's message and the system's reason when the file cannot be opened, is not a database or
    /// holds schema objects `objects` does not accept.
    SQLiteConnection(const QString& path, bool readOnly, SchemaObjects objects = SchemaObjects::tablesOnly);
    /// Opens a read-only database held in memory: `image` is the bytes of a database file, read once by
    /// the caller. Nothing on disk is opened, so no journal or write-ahead log beside a file is consulted.
    /// Throws SQLiteStoreError::open as above.
    explicit SQLiteConnection(const QByteArray& image, SchemaObjects objects = SchemaObjects::tablesOnly);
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

    /// Bounds the work of queries tighter than the default: no string or blob longer than `maxValueBytes` is
    /// made or read, and a statement is interrupted (it fails with the engine's "interrupted") once it has
    /// run about `maxSteps` of the engine's instructions since it started (each run of a statement counts
    /// afresh), or as soon as `isCancelled` answers yes. `interruption()` then tells which of the two
    /// happened.
    void limitQueries(qint64 maxValueBytes, qint64 maxSteps, std::function<bool()> isCancelled = {});

    enum class Interruption { none, tooMuchWork, cancelled };
    Interruption interruption() const;

    qint64 lastInsertRowId() const;
    /// Rows changed by the most recent INSERT, UPDATE or DELETE.
    qint64 changes() const;
    /// The bytes the engine's page cache of this connection takes now.
    qint64 pageCacheBytes() const;
    /// The engine's current error message for this connection.
    QString errorMessage() const;

private:
    void rollbackQuietly() noexcept;
    /// The settings every connection gets, then the schema check; closes the handle and throws
    /// SQLiteStoreError::open when the check fails.
    void distrust(SchemaObjects objects);
    [[noreturn]] void failOpen(const QString& message, int resultCode = 0);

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
