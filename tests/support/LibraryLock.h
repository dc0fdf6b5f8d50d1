#pragma once

#include <QString>
#include <memory>

namespace tarvilo {
class SQLiteConnection;
}

namespace tarvilo::test {

/// A lock on a database file held as another program would hold it (the sqlite3 shell, a backup or a sync
/// tool), through a connection of its own, until `release` or the end of the object.
class LibraryLock {
public:
    enum class Kind {
        /// "BEGIN EXCLUSIVE": nobody else reads or writes.
        exclusive,
        /// A read transaction left open: others read, and may begin a write, but none can commit.
        reading,
    };

    LibraryLock(const QString& path, Kind kind);
    ~LibraryLock();
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    /// Ends the transaction; nothing was changed by it.
    void release();
    bool isHeld() const { return connection_ != nullptr; }

private:
    std::unique_ptr<SQLiteConnection> connection_;
};

} // namespace tarvilo::test
