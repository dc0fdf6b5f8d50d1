#include "data/storage/FileLock.h"

#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvilo {

namespace {

enum class Attempt { locked, busy, replaced };

/// One try: opens (creating) the file and takes its lock without waiting. `fd` is set when locked.
Attempt attempt(const QString& path, int& fd) {
    const QByteArray name = QFile::encodeName(path);
    const int opened = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (opened < 0) {
        throw FileSystemError(path, RegularFile::reason(errno));
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(opened);
        if (error == EWOULDBLOCK || error == EINTR) {
            return Attempt::busy;
        }
        throw FileSystemError(path, RegularFile::reason(error));
    }
    // The previous holder may have removed the file between our open and our lock.
    struct stat held {};
    struct stat current {};
    if (::fstat(opened, &held) != 0 || ::stat(name.constData(), &current) != 0 ||
        held.st_ino != current.st_ino || held.st_dev != current.st_dev) {
        ::close(opened);
        return Attempt::replaced;
    }
    fd = opened;
    return Attempt::locked;
}

} // namespace

std::unique_ptr<FileLock> FileLock::acquire(const QString& path, const std::function<bool()>& isCancelled) {
    for (;;) {
        if (isCancelled && isCancelled()) {
            return nullptr;
        }
        int fd = -1;
        switch (attempt(path, fd)) {
        case Attempt::locked:
            return std::unique_ptr<FileLock>(new FileLock(path, fd));
        case Attempt::replaced:
            continue;
        case Attempt::busy:
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
    }
}

std::unique_ptr<FileLock> FileLock::tryAcquire(const QString& path) {
    for (;;) {
        int fd = -1;
        switch (attempt(path, fd)) {
        case Attempt::locked:
            return std::unique_ptr<FileLock>(new FileLock(path, fd));
        case Attempt::replaced:
            continue;
        case Attempt::busy:
            return nullptr;
        }
    }
}

FileLock::~FileLock() {
    // Removed while still held, so that nobody locks the old file after us.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

} // namespace tarvilo
