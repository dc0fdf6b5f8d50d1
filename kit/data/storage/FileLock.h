#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace tarvilo {

/// An exclusive advisory lock (flock) on a lock file, held while the object lives. The system drops the
/// lock of a process that dies, so a lock file that nobody holds tells that its owner is gone. The lock
/// file is removed on release; a waiter that obtained the lock of a file removed meanwhile tries again on
/// the new file, so two holders never overlap.
class FileLock {
public:
    /// Waits for the lock of the file at `path` (created when missing), asking `isCancelled` between tries.
    /// Returns nothing when cancelled; throws FileSystemError when the file cannot be created or locked.
    static std::unique_ptr<FileLock> acquire(const QString& path, const std::function<bool()>& isCancelled);
    /// The lock when nobody holds it now, else nothing; throws FileSystemError as `acquire` does.
    static std::unique_ptr<FileLock> tryAcquire(const QString& path);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(QString path, int fd) : path_(std::move(path)), fd_(fd) {}

    QString path_;
    int fd_;
};

} // namespace tarvilo
