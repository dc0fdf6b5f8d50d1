#include "data/storage/SQLiteConnection.h"

#include <algorithm>
#include <limits>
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

struct SQLiteConnection::QueryLimit {
    /// The progress handler runs after every `period` instructions.
    static constexpr int period = 1000;
    qint64 remainingCalls = 0;
    std::function<bool()> isCancelled;
    Interruption interruption = Interruption::none;

    static int handler(void* context) {
        auto* limit = static_cast<QueryLimit*>(context);
        if (limit->isCancelled && limit->isCancelled()) {
            limit->interruption = Interruption::cancelled;
            return 1;
        }
        if (--limit->remainingCalls < 0) {
            limit->interruption = Interruption::tooMuchWork;
            return 1;
        }
        return 0;
    }
};

SQLiteConnection::SQLiteConnection(const QByteArray& image) : image_(image) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = handle != nullptr ? QString::fromUtf8(sqlite3_errmsg(handle)) : kOpenFailure;
        sqlite3_close(handle);
        throw SQLiteStoreError::open(message);
    }
    database_ = handle;
    // A file in write-ahead-log mode reads as a plain database once its header says so; its log is not
    // part of the image anyway.
    constexpr qsizetype kWriteVersionOffset = 18;
    if (image_.size() > kWriteVersionOffset + 1 && image_.at(kWriteVersionOffset) == 2 &&
        image_.at(kWriteVersionOffset + 1) == 2) {
        image_[kWriteVersionOffset] = 1;
        image_[kWriteVersionOffset + 1] = 1;
    }
    auto* data = reinterpret_cast<unsigned char*>(image_.data());
    const auto size = static_cast<sqlite3_int64>(image_.size());
    if (sqlite3_deserialize(database_, "main", data, size, size, SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        const QString message = errorMessage();
        sqlite3_close(database_);
        database_ = nullptr;
        throw SQLiteStoreError::open(message);
    }
}

void SQLiteConnection::limitQueries(qint64 maxValueBytes, qint64 maxSteps,
                                    std::function<bool()> isCancelled) {
    sqlite3_limit(database_, SQLITE_LIMIT_LENGTH,
                  static_cast<int>(std::clamp<qint64>(maxValueBytes, 1, std::numeric_limits<int>::max())));
    limit_ = std::make_unique<QueryLimit>();
    limit_->remainingCalls = maxSteps / QueryLimit::period;
    limit_->isCancelled = std::move(isCancelled);
    sqlite3_progress_handler(database_, QueryLimit::period, &QueryLimit::handler, limit_.get());
}

SQLiteConnection::Interruption SQLiteConnection::interruption() const {
    return limit_ ? limit_->interruption : Interruption::none;
}

SQLiteConnection::~SQLiteConnection() {
    for (const auto& kept : kept_) {
        sqlite3_finalize(kept->handle);
    }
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

SQLiteStatement SQLiteConnection::prepareKept(const QString& sql, const std::vector<SQLiteValue>& values) {
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [&sql](const auto& kept) { return kept->sql == sql; });
    if (found != kept_.end() && (*found)->inUse) {
        return prepare(sql, values);
    }
    KeptStatement* kept = found != kept_.end() ? found->get() : nullptr;
    if (kept == nullptr) {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* handle = nullptr;
        const int result =
            sqlite3_prepare_v3(database_, utf8.constData(), -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
        if (result != SQLITE_OK || handle == nullptr) {
            const QString message = errorMessage();
            sqlite3_finalize(handle);
            throw SQLiteStoreError::statement(message);
        }
        kept = kept_.emplace_back(std::make_unique<KeptStatement>(KeptStatement{sql, handle, false})).get();
    }
    kept->inUse = true;
    SQLiteStatement statement(database_, kept->handle, &kept->inUse);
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
