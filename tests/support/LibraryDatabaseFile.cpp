/*
 * Works on a SQLite file by path alone: execute and snapshot each open a new connection that
 * closes when the call returns, so no lock or transaction is carried from one call to the next.
 * failOn hands the path and its conditions to failStatements. Snapshots are plain text in a fixed
 * order, so two of them can be compared with ==.
 */
#include "support/LibraryDatabaseFile.h"

#include "data/storage/SQLiteConnection.h"
#include "support/StatementFailure.h"

#include <algorithm>

namespace tarvilo::test {

void LibraryDatabaseFile::execute(const QString& sql) const {
    SQLiteConnection connection(path_, false, SQLiteConnection::SchemaObjects::any);
    connection.execute(sql);
}

void LibraryDatabaseFile::failOn(const QString& event, const QString& table, const QString& when) const {
    failStatements(path_, event, table, when);
}

std::map<QString, std::vector<QString>> LibraryDatabaseFile::snapshot() const {
    SQLiteConnection connection(path_, true, SQLiteConnection::SchemaObjects::any);
    const std::vector<QString> tables =
        connection.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                         {}, [](const SQLiteRow& row) { return row.string(0); });
    std::map<QString, std::vector<QString>> rows;
    for (const QString& table : tables) {
        const std::vector<QString> columns =
            connection.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table},
                             [](const SQLiteRow& row) { return row.string(0); });
        QStringList quoted;
        for (const QString& column : columns) {
            // In SQL, joining NULL with || makes the whole result NULL; quote() turns it into the
            // text NULL first. A row of 1, 'a' and NULL reads as 1,'a',NULL.
            quoted << QStringLiteral("quote(\"%1\")").arg(column);
        }
        // Creates the entry before the query, so an empty table still appears, with no rows.
        std::vector<QString>& tableRows = rows[table];
        tableRows = connection.query(
            QStringLiteral("SELECT %1 FROM \"%2\"").arg(quoted.join(QStringLiteral(" || ',' || ")), table),
            {}, [](const SQLiteRow& row) { return row.string(0); });
        std::sort(tableRows.begin(), tableRows.end());
    }
    return rows;
}

} // namespace tarvilo::test
