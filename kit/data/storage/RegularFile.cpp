#include "data/storage/RegularFile.h"

#include "data/storage/FileSystemError.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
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

/// The buffer of one thread's chunked reads: made on its first read, used again by every read after it,
/// and given back to the system when the thread ends, so that threads that hash many files neither touch
/// fresh memory for each file nor keep what they touched after their work.
class ThreadChunk {
public:
    /// A read inside another read of the same thread (none is made today) gets a buffer of its own.
    class Use {
    public:
        Use() {
            ThreadChunk& chunk = current();
            if (!chunk.inUse_) {
                chunk.inUse_ = true;
                owner_ = &chunk;
                data_ = chunk.data();
            } else {
                own_.resize(RegularFile::chunkSize);
                data_ = own_.data();
            }
        }
        ~Use() {
            if (owner_ != nullptr) {
                owner_->inUse_ = false;
            }
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        char* data() const { return data_; }

    private:
        ThreadChunk* owner_ = nullptr;
        char* data_ = nullptr;
        QByteArray own_;
    };

    ~ThreadChunk() {
        if (data_ != nullptr) {
            ::munmap(data_, static_cast<size_t>(RegularFile::chunkSize));
        }
    }

private:
    static ThreadChunk& current() {
        thread_local ThreadChunk chunk;
        return chunk;
    }
    char* data() {
        if (data_ == nullptr) {
            void* mapped = ::mmap(nullptr, static_cast<size_t>(RegularFile::chunkSize),
                                  PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED) {
                throw std::bad_alloc();
            }
            data_ = static_cast<char*>(mapped);
        }
        return data_;
    }

    char* data_ = nullptr;
    bool inUse_ = false;
};

} // namespace

QString RegularFile::reason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

qint64 RegularFile::size(const QString& path, qint64 maxBytes) {
    qint64 size = 0;
    openRegular(path, maxBytes, size);
    return size;
}

qint64 RegularFile::stream(const QString& path, qint64 maxBytes,
                           const std::function<void(const char*, qint64)>& consume) {
    qint64 size = 0;
    Descriptor fd = openRegular(path, maxBytes, size);
    const ThreadChunk::Use chunk;
    qint64 total = 0;
    while (const qint64 count = readSome(path, fd.get(), chunk.data(), chunkSize, total, maxBytes)) {
        consume(chunk.data(), count);
    }
    return total;
}

QByteArray RegularFile::read(const QString& path, qint64 maxBytes) {
    QByteArray bytes;
    read(path, maxBytes, bytes);
    return bytes;
}

void RegularFile::read(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    qint64 size = 0;
    Descriptor fd = openRegular(path, maxBytes, size);
    // Read straight into a buffer of the inspected size, with one byte more to notice that the file has
    // grown since; only then does the buffer grow.
    bytes.resize(static_cast<qsizetype>(size) + 1);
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
        bytes = QByteArray();
        return;
    }
    bytes.truncate(static_cast<qsizetype>(total));
}

void RegularFile::copy(const QString& source, const QString& destination, qint64 maxBytes) {
    qint64 size = 0;
    Descriptor in = openRegular(source, maxBytes, size);
    Descriptor out(::open(encoded(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        fail(destination, errno);
    }
    try {
        // The system copies inside the kernel where the file systems allow it; the bytes need not pass
        // through this process. Where they do not (an older kernel, another file system), or nothing was
        // copied that way, the file is read and written here.
        qint64 total = 0;
        bool copiedByKernel = true;
        for (;;) {
            const ssize_t count =
                ::copy_file_range(in.get(), nullptr, out.get(), nullptr,
                                  static_cast<size_t>(std::min(maxBytes - total, chunkSize - 1) + 1), 0);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                if (total == 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
                                   errno == EINVAL || errno == EPERM || errno == ETXTBSY)) {
                    copiedByKernel = false;
                    break;
                }
                fail(source, errno);
            }
            if (count == 0) {
                // Some file systems copy nothing this way and say so only by stopping at once.
                copiedByKernel = total > 0 || size == 0;
                break;
            }
            total += count;
            if (total > maxBytes) {
                throw FileSystemError(source,
                                      QStringLiteral("berkas lebih besar dari batas %1 bita").arg(maxBytes));
            }
        }
        if (!copiedByKernel) {
            const ThreadChunk::Use chunk;
            while (const qint64 count =
                       readSome(source, in.get(), chunk.data(), chunkSize, total, maxBytes)) {
                writeAll(destination, out.get(), chunk.data(), count);
            }
        }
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
