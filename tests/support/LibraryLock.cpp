#include "support/LibraryLock.h"

#include "data/storage/SQLiteConnection.h"

namespace tarvilo::test {

LibraryLock::LibraryLock(const QString& path, Kind kind)
    : connection_(std::make_unique<SQLiteConnection>(path, false, SQLiteConnection::SchemaObjects::any)) {
    if (kind == Kind::exclusive) {
        connection_->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        return;
    }
    // A deferred transaction keeps the shared lock of its first read until it ends.
    connection_->execute(QStringLiteral("BEGIN"));
    connection_->query(QStringLiteral("SELECT count(*) FROM sqlite_schema"), {},
                       [](const SQLiteRow& row) { return row.int64(0); });
}

LibraryLock::~LibraryLock() {
    release();
}

void LibraryLock::release() {
    if (!connection_) {
        return;
    }
    try {
        connection_->execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // Closing the connection below ends the transaction anyway.
    }
    connection_.reset();
}

} // namespace tarvilo::test
