#pragma once

#include <QString>

namespace tarvilo::test {

/// The engine's message of the error that the statements chosen by `failStatements` fail with.
inline const QString failedStatementMessage = QStringLiteral("integer overflow");

/// Makes chosen statements on the database file at `path` fail with an error of the engine (its message is
/// `failedStatementMessage`), for every connection to it, also one that is open already (it reads the
/// changed schema at its next statement): every `event` ("INSERT", "UPDATE" or "DELETE") on `table`, or only
/// those whose row meets the SQL condition `when`, written over NEW or OLD as in a trigger.
///
/// No trigger is planted, since no connection of ours runs one. The failure is an error in evaluating a CHECK
/// constraint, not a broken constraint, so that INSERT OR IGNORE fails too: for an insert or an update the
/// constraint is written into the table's definition (the stored rows are not checked), and a delete of a
/// row that meets the condition takes the reference of a row of "fail_<table>" whose constraint then fails
/// (so the deleting connection must enforce foreign keys, and the table needs a one-column primary key).
/// Fails the current test when the database cannot be changed so.
void failStatements(const QString& path, const QString& event, const QString& table,
                    const QString& when = {});

} // namespace tarvilo::test
