#pragma once

#include <QString>
#include <map>
#include <vector>

namespace tarvilo::test {

/// Reaches a library database file beside the store that has it open, through a connection of its own:
/// runs SQL written by the test, makes chosen statements fail, and takes snapshots of every table.
class LibraryDatabaseFile {
public:
    explicit LibraryDatabaseFile(QString path) : path_(std::move(path)) {}

    /// Runs a script of the test's own SQL.
    void execute(const QString& sql) const;
    /// Makes every `event` ("INSERT", "UPDATE" or "DELETE") on `table` fail, or only those whose row meets
    /// the SQL condition `when` (over NEW or OLD), with the error `failedStatementMessage`, so that the
    /// statement fails inside whatever operation runs it (see failStatements).
    void failOn(const QString& event, const QString& table, const QString& when = {}) const;
    /// Every row of every table (the engine's own bookkeeping tables included), each row as the quoted
    /// SQL literals of its columns, sorted; keyed by table name.
    std::map<QString, std::vector<QString>> snapshot() const;

private:
    QString path_;
};

} // namespace tarvilo::test
