#include "data/storage/SQLiteStatement.h"

#include "data/storage/SQLiteStoreError.h"

#include <sqlite3.h>

#include <utility>

namespace tarvilo {

SQLiteStatement::SQLiteStatement(SQLiteStatement&& other) noexcept
    : database_(other.database_), statement_(std::exchange(other.statement_, nullptr)) {}

SQLiteStatement& SQLiteStatement::operator=(SQLiteStatement&& other) noexcept {
    if (this != &other) {
        finalize();
        database_ = other.database_;
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

bool SQLiteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(database_));
    finalize();
    throw SQLiteStoreError::statement(message);
}

void SQLiteStatement::finalize() noexcept {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

} // namespace tarvilo
