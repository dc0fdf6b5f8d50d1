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

void SQLiteStatement::requireOpen() const {
    // A failed step finalizes the statement; using it again must not reach the engine with a dead handle.
    if (statement_ == nullptr) {
        throw SQLiteStoreError::statement(QStringLiteral("pernyataan sudah ditutup setelah gagal"));
    }
}

bool SQLiteStatement::step() {
    requireOpen();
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

void SQLiteStatement::bind(const std::vector<SQLiteValue>& values) {
    requireOpen();
    int index = 1;
    for (const SQLiteValue& value : values) {
        switch (value.kind()) {
        case SQLiteValue::Kind::text: {
            const QByteArray text = std::get<QString>(value.value).toUtf8();
            // Length up to the terminating zero; the engine copies the text.
            sqlite3_bind_text(statement_, index, text.constData(), -1, SQLITE_TRANSIENT);
            break;
        }
        case SQLiteValue::Kind::integer:
            sqlite3_bind_int64(statement_, index, std::get<qint64>(value.value));
            break;
        case SQLiteValue::Kind::real:
            sqlite3_bind_double(statement_, index, std::get<double>(value.value));
            break;
        case SQLiteValue::Kind::null:
            sqlite3_bind_null(statement_, index);
            break;
        }
        ++index;
    }
}

void SQLiteStatement::runAgain(const std::vector<SQLiteValue>& values) {
    requireOpen();
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    bind(values);
    if (step()) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(database_));
        finalize();
        throw SQLiteStoreError::statement(message);
    }
}

void SQLiteStatement::finalize() noexcept {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

} // namespace tarvilo
