#include "data/storage/RegularFile.h"

#include "data/storage/FileSystemError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tarvilo {

namespace {

/// A file descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    int get() const { return fd_; }
    /// Closes now and reports whether the system accepted the close (a write error can show only here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[noreturn]] void fail(const QString& path, int error) {
    throw FileSystemError(path, RegularFile::reason(error));
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

/// Opens `path` for reading under the rules of RegularFile::read and returns the descriptor and the size.
Descriptor openRegular(const QString& path, qint64 maxBytes, qint64& size) {
    Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ELOOP) {
            throw FileSystemError(path, QStringLiteral("tautan simbolik tidak diikuti"));
        }
        fail(path, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        fail(path, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileSystemError(path, QStringLiteral("bukan berkas biasa"));
    }
    if (status.st_size > maxBytes) {
        throw FileSystemError(path, QStringLiteral("berkas lebih besar dari batas %1 bita").arg(maxBytes));
    }
    size = status.st_size;
    return fd;
}

/// Reads what is there, up to `room` bytes, into `into` and adds it to `total`; 0 at the end of the file.
/// The file may have grown since it was inspected: passing `maxBytes` fails.
qint64 readSome(const QString& path, int fd, char* into, qint64 room, qint64& total, qint64 maxBytes) {
    for (;;) {
        const ssize_t count = ::read(fd, into, static_cast<size_t>(room));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path, errno);
        }
        total += count;
        if (total > maxBytes) {
            throw FileSystemError(path,
                                  QStringLiteral("berkas lebih besar dari batas %1 bita").arg(maxBytes));
        }
        return count;
    }
}

void writeAll(const QString& path, int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path, errno);
        }
        data += written;
        size -= written;
    }
}

} // namespace

QString RegularFile::reason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

qint64 RegularFile::stream(const QString& path, qint64 maxBytes,
                           const std::function<void(const char*, qint64)>& consume) {
    qint64 size = 0;
    Descriptor fd = openRegular(path, maxBytes, size);
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    qint64 total = 0;
    while (const qint64 count = readSome(path, fd.get(), chunk.data(), chunkSize, total, maxBytes)) {
        consume(chunk.constData(), count);
    }
    return total;
}

QByteArray RegularFile::read(const QString& path, qint64 maxBytes) {
    qint64 size = 0;
    Descriptor fd = openRegular(path, maxBytes, size);
    // Read straight into a buffer of the inspected size, with one byte more to notice that the file has
    // grown since; only then does the buffer grow.
    QByteArray bytes(static_cast<qsizetype>(size) + 1, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            bytes.resize(static_cast<qsizetype>(total + chunkSize));
        }
        if (readSome(path, fd.get(), bytes.data() + total, bytes.size() - total, total, maxBytes) == 0) {
            break;
        }
    }
    if (total == 0) {
        // An empty file reads as a null array.
        return {};
    }
    bytes.truncate(static_cast<qsizetype>(total));
    return bytes;
}

void RegularFile::copy(const QString& source, const QString& destination, qint64 maxBytes) {
    Descriptor out(::open(encoded(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        fail(destination, errno);
    }
    try {
        stream(source, maxBytes,
               [&](const char* data, qint64 size) { writeAll(destination, out.get(), data, size); });
        // Start writing the copy to the disk without waiting for it, so that a sync of many copies at the
        // end finds most of them written already. Only a hint: its result does not matter.
        ::sync_file_range(out.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        if (!out.close()) {
            fail(destination, errno);
        }
    } catch (...) {
        ::unlink(encoded(destination).constData());
        throw;
    }
}

void RegularFile::writeAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    QByteArray pattern =
        encoded(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        fail(path, errno);
    }
    const QString temporary = QFile::decodeName(pattern);
    try {
        writeAll(temporary, fd.get(), bytes.constData(), bytes.size());
        if (::fchmod(fd.get(), 0644) != 0 || ::fdatasync(fd.get()) != 0) {
            fail(temporary, errno);
        }
        if (!fd.close()) {
            fail(temporary, errno);
        }
        if (::rename(pattern.constData(), encoded(path).constData()) != 0) {
            fail(path, errno);
        }
    } catch (...) {
        ::unlink(pattern.constData());
        throw;
    }
    sync(info.absolutePath());
}

void RegularFile::makeFolder(const QString& path) {
    if (path.isEmpty()) {
        throw FileSystemError(path, reason(ENOENT));
    }
    // Each missing component in turn, from the top, so that the failing one is the one named.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    qsizetype from = 1;
    for (;;) {
        const qsizetype slash = absolute.indexOf(QLatin1Char('/'), from);
        const QString folder = slash < 0 ? absolute : absolute.left(slash);
        from = slash + 1;
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
            const QByteArray name = encoded(folder);
            const int error = ::mkdir(name.constData(), 0755) == 0 ? 0 : errno;
            if (error != 0 && error != EEXIST) {
                fail(folder, error);
            }
            if (error == EEXIST) {
                struct stat status {};
                if (::stat(name.constData(), &status) != 0) {
                    fail(folder, errno);
                }
                if (!S_ISDIR(status.st_mode)) {
                    fail(folder, ENOTDIR);
                }
            }
        }
        if (slash < 0) {
            return;
        }
    }
}

void RegularFile::sync(const QString& path) {
    Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        fail(path, errno);
    }
}

} // namespace tarvilo
