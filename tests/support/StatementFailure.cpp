/*
 * Plants an engine error in a SQLite file so that later statements on one table fail. The file is
 * opened, the table's key or stored definition is read with `values`, and the change is written
 * with `run`; both helpers report errors to the running test and carry on. Deletes are caught
 * through a new table that references the rows, inserts and updates through a CHECK added to the
 * table itself. Both ways rest on one expression that overflows when evaluated.
 */
#include "support/StatementFailure.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tarvilo::test {

namespace {

QString quoted(const QString& identifier) {
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

/// The rows of the first column of `sql`, as text; fails the current test on an error.
QStringList values(sqlite3* database, const QString& sql) {
    QStringList rows;
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(database, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(database) << ": " << sql.toStdString();
        return rows;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        rows.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    }
    EXPECT_EQ(result, SQLITE_DONE) << sqlite3_errmsg(database) << ": " << sql.toStdString();
    // Reached after a failed step too, since EXPECT does not return: with a statement left open,
    // sqlite3_close would refuse to close the database.
    sqlite3_finalize(statement);
    return rows;
}

void run(sqlite3* database, const QString& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "") << ": " << sql.toStdString();
    sqlite3_free(error);
}

/// A constraint that fails with `failedStatementMessage` for a row meeting `condition`: the smallest integer
/// has no absolute value.
QString failingCheck(const QString& condition) {
    return QStringLiteral("CHECK (abs(CASE WHEN (%1) THEN -9223372036854775807 - 1 ELSE 0 END) >= 0)")
        .arg(condition);
}

// For text values, where `quoted` is for names: it's becomes 'it''s'. A whole table definition
// passes through here, with any quotes inside it.
QString literal(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

void failStatements(const QString& path, const QString& event, const QString& table, const QString& when) {
    // The condition over the row's own columns.
    QString condition = when.isEmpty() ? QStringLiteral("1") : when;
    // A CHECK and a plain SELECT know the row's columns only by their bare names, so "NEW.surah =
    // 2" becomes "surah = 2".
    condition.replace(QStringLiteral("NEW."), QString()).replace(QStringLiteral("OLD."), QString());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    if (event == QLatin1String("DELETE")) {
        const QStringList keys =
            values(database,
                   QStringLiteral("SELECT name FROM pragma_table_info(%1) WHERE pk > 0").arg(literal(table)));
        EXPECT_EQ(keys.size(), 1) << table.toStdString() << " needs a one-column primary key";
        if (keys.size() == 1) {
            // The new table takes one reference to each row that meets the condition now; rows
            // added later get none. Deleting a referenced row 7 sets its ref from 7 to NULL, which
            // makes the CHECK overflow and the delete fail. Filling the table passes the CHECK, as
            // ref is not NULL then.
            run(database,
                QStringLiteral("CREATE TABLE %1 (ref INTEGER REFERENCES %2(%3) ON DELETE SET NULL, %4);"
                               "INSERT INTO %1 (ref) SELECT %3 FROM %2 WHERE %5")
                    .arg(quoted(QStringLiteral("fail_") + table), quoted(table), quoted(keys.front()),
                         failingCheck(QStringLiteral("ref IS NULL")), condition));
        }
    } else {
        // A CHECK constraint is only a part of the table's definition: the stored rows stay as they are, and
        // the raised schema version makes every connection read the definition again.
        const QStringList definitions = values(
            database, QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = %1")
                          .arg(literal(table)));
        // The last parenthesis closes the column list, so "CREATE TABLE t (a INTEGER)" becomes
        // "CREATE TABLE t (a INTEGER, CHECK (...))", and options written after it stay in place.
        // Without exactly one definition this is -1 and nothing is changed.
        const qsizetype end = definitions.size() == 1 ? definitions.front().lastIndexOf(u')') : -1;
        EXPECT_GE(end, 0) << "no definition of " << table.toStdString();
        if (end >= 0) {
            QString definition = definitions.front();
            definition.insert(end, QStringLiteral(", ") + failingCheck(condition));
            const qint64 version =
                values(database, QStringLiteral("PRAGMA schema_version")).value(0).toLongLong();
            run(database,
                QStringLiteral("PRAGMA writable_schema = ON;"
                               "UPDATE sqlite_schema SET sql = %1 WHERE type = 'table' AND name = %2;"
                               "PRAGMA schema_version = %3;"
                               "PRAGMA writable_schema = OFF;")
                    .arg(literal(definition), literal(table))
                    .arg(version + 1));
        }
    }
    sqlite3_close(database);
}

} // namespace tarvilo::test
