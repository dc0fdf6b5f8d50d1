#include "data/storage/SQLiteStatement.h"

#include "data/storage/SQLiteStoreError.h"

#include <sqlite3.h>
#include <utility>

namespace tarvilo {

SQLiteStatement::SQLiteStatement(SQLiteStatement&& other) noexcept
    : database_(other.database_), statement_(std::exchange(other.statement_, nullptr)),
      counter_(other.counter_), keptInUse_(std::exchange(other.keptInUse_, nullptr)),
      texts_(std::move(other.texts_)) {}

SQLiteStatement& SQLiteStatement::operator=(SQLiteStatement&& other) noexcept {
    if (this != &other) {
        finalize();
        database_ = other.database_;
        statement_ = std::exchange(other.statement_, nullptr);
        counter_ = other.counter_;
        keptInUse_ = std::exchange(other.keptInUse_, nullptr);
        texts_ = std::move(other.texts_);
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
    if (counter_ != nullptr && sqlite3_stmt_busy(statement_) == 0) {
        // A run starts: the connection's bound counts this run's work from here.
        counter_->calls = 0;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(database_));
    finalize();
    throw SQLiteStoreError::statement(message, result);
}

void SQLiteStatement::bind(const std::vector<SQLiteValue>& values) {
    requireOpen();
    int index = 1;
    for (const SQLiteValue& value : values) {
        switch (value.kind()) {
        case SQLiteValue::Kind::text: {
            const QByteArray text = std::get<QString>(value.value).toUtf8();
            // The engine copies the text.
            bindText(index, text, SQLITE_TRANSIENT);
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

void SQLiteStatement::bindText(int index, const QByteArray& utf8, void (*destructor)(void*)) {
    bindText(index, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), destructor);
}

void SQLiteStatement::bindText(int index, std::string_view utf8, void (*destructor)(void*)) {
    // The whole text, by its length: a text holding a zero character is not cut short there. A text the
    // engine cannot take (longer than the connection allows, or no memory for its copy) fails here rather
    // than leaving the parameter NULL; other results of binding are ignored, as for every value. An empty
    // view may point nowhere; it is an empty text all the same, never NULL.
    const int result =
        sqlite3_bind_text64(statement_, index, utf8.data() != nullptr ? utf8.data() : "",
                            static_cast<sqlite3_uint64>(utf8.size()), destructor, SQLITE_UTF8);
    if (result == SQLITE_TOOBIG || result == SQLITE_NOMEM) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(database_));
        throw SQLiteStoreError::statement(message, result);
    }
}

void SQLiteStatement::runAgain(const std::vector<SQLiteValue>& values) {
    requireOpen();
    restart();
    bind(values);
    runToEnd();
}

void SQLiteStatement::restart() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SQLiteStatement::runToEnd() {
    if (step()) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(database_));
        finalize();
        throw SQLiteStoreError::statement(message);
    }
}

void SQLiteStatement::bindOne(int index, const QString& text) {
    const auto slot = static_cast<std::size_t>(index - 1);
    if (texts_.size() <= slot) {
        texts_.resize(slot + 1);
    }
    // The bindings were cleared, so the engine no longer reads the text this one replaces.
    texts_[slot] = text.toUtf8();
    // Bound whole, as `bind` binds a text; the array lives until the next run.
    bindText(index, texts_[slot], SQLITE_STATIC);
}

void SQLiteStatement::bindOne(int index, std::string_view utf8) {
    bindText(index, utf8, SQLITE_STATIC);
}

void SQLiteStatement::bindOne(int index, bool flag) {
    bindInteger(index, flag ? 1 : 0);
}

void SQLiteStatement::bindOne(int index, double real) {
    sqlite3_bind_double(statement_, index, real);
}

void SQLiteStatement::bindOne(int index, const std::optional<qint64>& integer) {
    if (integer) {
        bindInteger(index, *integer);
    } else {
        sqlite3_bind_null(statement_, index);
    }
}

void SQLiteStatement::bindOne(int index, std::nullptr_t) {
    sqlite3_bind_null(statement_, index);
}

void SQLiteStatement::bindInteger(int index, qint64 integer) {
    sqlite3_bind_int64(statement_, index, integer);
}

void SQLiteStatement::finalize() noexcept {
    if (statement_ != nullptr) {
        if (keptInUse_ != nullptr) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
            *keptInUse_ = false;
            keptInUse_ = nullptr;
        } else {
            sqlite3_finalize(statement_);
        }
        statement_ = nullptr;
    }
    texts_.clear();
}

} // namespace tarvilo
