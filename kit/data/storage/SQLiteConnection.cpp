#include "data/storage/SQLiteConnection.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace tarvilo {

namespace {

const QString kOpenFailure = QStringLiteral("tidak bisa membuka database");

/// The engine's message, followed by the system's reason when a call into the system failed ("unable to
/// open database file: Permission denied").
QString openMessage(sqlite3* handle) {
    if (handle == nullptr) {
        return kOpenFailure;
    }
    QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    if (const int error = sqlite3_system_errno(handle); error != 0) {
        message += QStringLiteral(": ") + QString::fromStdString(std::generic_category().message(error));
    }
    return message;
}

} // namespace

SQLiteConnection::SQLiteConnection(const QString& path, bool readOnly, SchemaObjects objects) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const QByteArray encoded = QFile::encodeName(path);
    sqlite3* handle = nullptr;
    if (const int result = sqlite3_open_v2(encoded.constData(), &handle, flags, nullptr);
        result != SQLITE_OK) {
        const QString message = openMessage(handle);
        sqlite3_close(handle);
        throw SQLiteStoreError::open(message, result);
    }
    database_ = handle;
    distrust(objects);
}

struct SQLiteConnection::QueryLimit {
    /// The handler runs after every `period` instructions.
    static constexpr int period = 10000;
    qint64 maxCalls = defaultMaxStatementSteps / period;
    SQLiteRunCounter run;
    std::function<bool()> isCancelled;
    Interruption interruption = Interruption::none;

    static int handler(void* context) {
        auto* limit = static_cast<QueryLimit*>(context);
        if (limit->isCancelled && limit->isCancelled()) {
            limit->interruption = Interruption::cancelled;
            return 1;
        }
        if (++limit->run.calls > limit->maxCalls) {
            limit->interruption = Interruption::tooMuchWork;
            return 1;
        }
        return 0;
    }
};

SQLiteConnection::SQLiteConnection(const QByteArray& image, SchemaObjects objects) : image_(image) {
    sqlite3* handle = nullptr;
    if (const int result = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr);
        result != SQLITE_OK) {
        const QString message = handle != nullptr ? QString::fromUtf8(sqlite3_errmsg(handle)) : kOpenFailure;
        sqlite3_close(handle);
        throw SQLiteStoreError::open(message, result);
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
    // The engine only reads a database deserialized read-only: the bytes are shared, not copied (unless the
    // header was just changed above).
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(image_.constData()));
    const auto size = static_cast<sqlite3_int64>(image_.size());
    if (const int result =
            sqlite3_deserialize(database_, "main", data, size, size, SQLITE_DESERIALIZE_READONLY);
        result != SQLITE_OK) {
        failOpen(errorMessage(), result);
    }
    distrust(objects);
}

void SQLiteConnection::failOpen(const QString& message, int resultCode) {
    sqlite3_close(database_);
    database_ = nullptr;
    limit_.reset();
    throw SQLiteStoreError::open(message, resultCode);
}

void SQLiteConnection::distrust(SchemaObjects objects) {
    // Nothing stored in the schema runs, whenever it got there: a trigger or a view planted by another
    // connection after this one opened is as inert as one found now. No trigger fires and no view is
    // expanded (reading one fails with "access to view ... prohibited"); only the TEMP triggers and views
    // this connection could make itself would still work, and no store makes any.
    const std::pair<int, int> settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    };
    for (const auto& [option, value] : settings) {
        int applied = -1;
        if (sqlite3_db_config(database_, option, value, &applied) != SQLITE_OK || applied != value) {
            failOpen(QStringLiteral("pengaturan pengaman database tidak dapat dipasang (%1)").arg(option));
        }
    }
    if (objects == SchemaObjects::tablesOnly) {
        // No virtual table module is left to run a virtual table: one planted later, or disguised, only
        // fails with "no such module". This also keeps the check below from connecting to one.
        sqlite3_drop_modules(database_, nullptr);
    }
    limit_ = std::make_unique<QueryLimit>();
    sqlite3_progress_handler(database_, QueryLimit::period, &QueryLimit::handler, limit_.get());
    // Reading the schema is also the first read of the file: a file that is no database fails here. What
    // an object is comes from the engine, which parses the stored SQL however it is spelt: the table list
    // names views and virtual tables, and the engine accepts a trigger only under the type "trigger".
    std::vector<std::pair<QString, QString>> refused;
    try {
        refused =
            query(QStringLiteral("SELECT type, name FROM pragma_table_list "
                                 "WHERE schema = 'main' AND type IN ('view', 'virtual') "
                                 "UNION ALL SELECT type, name FROM sqlite_schema WHERE type = 'trigger' "
                                 "LIMIT 1"),
                  {}, [](const SQLiteRow& row) { return std::pair(row.string(0), row.string(1)); });
    } catch (const SQLiteStoreError& error) {
        failOpen(error.message, error.resultCode);
    }
    if (objects == SchemaObjects::tablesOnly && !refused.empty()) {
        const auto& [type, name] = refused.front();
        failOpen(QStringLiteral("skema memuat %1 \"%2\" yang tidak diterima")
                     .arg(type == QLatin1String("virtual") ? QStringLiteral("tabel virtual") : type, name));
    }
}

void SQLiteConnection::limitQueries(qint64 maxValueBytes, qint64 maxSteps,
                                    std::function<bool()> isCancelled) {
    sqlite3_limit(database_, SQLITE_LIMIT_LENGTH,
                  static_cast<int>(std::clamp<qint64>(maxValueBytes, 1, std::numeric_limits<int>::max())));
    limit_->maxCalls = std::max<qint64>(maxSteps, 0) / QueryLimit::period;
    limit_->isCancelled = std::move(isCancelled);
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
        throw SQLiteStoreError::statement(message, result);
    }
    SQLiteStatement statement(database_, handle, &limit_->run);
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
            throw SQLiteStoreError::statement(message, result);
        }
        kept = kept_.emplace_back(std::make_unique<KeptStatement>(KeptStatement{sql, handle, false})).get();
    }
    kept->inUse = true;
    SQLiteStatement statement(database_, kept->handle, &limit_->run, &kept->inUse);
    statement.bind(values);
    return statement;
}

void SQLiteConnection::execute(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    // A script counts as one run.
    limit_->run.calls = 0;
    char* error = nullptr;
    if (const int result = sqlite3_exec(database_, utf8.constData(), nullptr, nullptr, &error);
        result != SQLITE_OK) {
        const QString message = error != nullptr ? QString::fromUtf8(error) : errorMessage();
        sqlite3_free(error);
        throw SQLiteStoreError::statement(message, result);
    }
}

void SQLiteConnection::run(const QString& sql, const std::vector<SQLiteValue>& values) {
    SQLiteStatement statement = prepare(sql, values);
    if (statement.step()) {
        throw SQLiteStoreError::statement(errorMessage());
    }
}

qint64 SQLiteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(database_);
}

qint64 SQLiteConnection::changes() const {
    return sqlite3_changes64(database_);
}

qint64 SQLiteConnection::pageCacheBytes() const {
    int current = 0;
    int highest = 0;
    if (sqlite3_db_status(database_, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0) != SQLITE_OK) {
        return 0;
    }
    return current;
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
