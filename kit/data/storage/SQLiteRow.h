#pragma once

#include <QString>
#include <optional>

struct sqlite3_stmt;

namespace tarvilo {

/// Reads the columns of the current result row of a statement (zero-based column index).
class SQLiteRow {
public:
    explicit SQLiteRow(sqlite3_stmt* statement) : statement_(statement) {}

    /// The column as a 64-bit integer (the engine's conversion; NULL reads 0).
    qint64 int64(int column) const;
    double real(int column) const;
    /// The column's UTF-8 text; NULL reads as the empty string.
    QString string(int column) const;
    /// INTEGER as is; TEXT that is exactly a signed decimal integer in range; anything else is missing.
    std::optional<qint64> optionalInt(int column) const;
    /// A flag stored as an integer: true when non-zero.
    bool boolean(int column) const { return int64(column) != 0; }
    bool isNull(int column) const;
    /// The column's raw bytes (BLOB or text).
    QByteArray bytes(int column) const;
    int columnCount() const;

private:
    sqlite3_stmt* statement_;
};

} // namespace tarvilo
