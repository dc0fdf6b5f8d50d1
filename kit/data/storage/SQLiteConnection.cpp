#include "data/storage/SQLiteConnection.h"

#include <sqlite3.h>

namespace tarvilo {

namespace {
const QString kOpenFailure = QStringLiteral("tidak bisa membuka database");
}

SQLiteConnection::SQLiteConnection(const QString& path, bool readOnly) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const QByteArray utf8 = path.toUtf8();
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(utf8.constData(), &handle, flags, nullptr) == SQLITE_OK) {
        database_ = handle;
        return;
    }
    const QString message = handle != nullptr ? QString::fromUtf8(sqlite3_errmsg(handle)) : kOpenFailure;
    sqlite3_close(handle);
    throw SQLiteStoreError::open(message);
}

SQLiteConnection::~SQLiteConnection() {
    sqlite3_close(database_);
}

SQLiteStatement SQLiteConnection::prepare(const QString& sql, const std::vector<SQLiteValue>& values) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* handle = nullptr;
    const int result = sqlite3_prepare_v2(database_, utf8.constData(), -1, &handle, nullptr);
    if (result != SQLITE_OK || handle == nullptr) {
        const QString message = errorMessage();
        sqlite3_finalize(handle);
        throw SQLiteStoreError::statement(message);
    }
    SQLiteStatement statement(database_, handle);
    statement.bind(values);
    return statement;
}

void SQLiteConnection::execute(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    char* error = nullptr;
    if (sqlite3_exec(database_, utf8.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error != nullptr ? QString::fromUtf8(error) : errorMessage();
        sqlite3_free(error);
        throw SQLiteStoreError::statement(message);
    }
}

void SQLiteConnection::run(const QString& sql, const std::vector<SQLiteValue>& values) {
    SQLiteStatement statement = prepare(sql, values);
    if (statement.step()) {
        throw SQLiteStoreError::statement(errorMessage());
    }
}

void SQLiteConnection::distrustSchema() {
    sqlite3_db_config(database_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(database_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

qint64 SQLiteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(database_);
}

qint64 SQLiteConnection::changes() const {
    return sqlite3_changes64(database_);
}

QString SQLiteConnection::errorMessage() const {
    return QString::fromUtf8(sqlite3_errmsg(database_));
}

void SQLiteConnection::rollbackQuietly() noexcept {
    try {
        execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The first error is the one reported.
    }
}

} // namespace tarvilo
