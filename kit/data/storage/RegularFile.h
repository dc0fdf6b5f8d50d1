#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <limits>

namespace tarvilo {

/// File access for input that comes from outside: only regular files are read, the last path component is
/// opened without following a symbolic link, and a read stops at a size cap. Writes report the system's
/// reason ("No space left on device") rather than a generic one. Every function throws FileSystemError
/// carrying the path and the reason.
struct RegularFile {
    static constexpr qint64 unlimited = std::numeric_limits<qint64>::max();
    /// The size of one read or write.
    static constexpr qint64 chunkSize = 1024 * 1024;

    /// Reads the whole file; refuses a link, anything that is not a regular file, and a file larger than
    /// `maxBytes`.
    static QByteArray read(const QString& path, qint64 maxBytes = unlimited);
    /// The same into `bytes`, whose memory is used again when it is large enough and no other array shares
    /// it: reading several large files one after another then touches fresh memory only once.
    static void read(const QString& path, qint64 maxBytes, QByteArray& bytes);

    /// The size of the file, opened under the rules of `read` without reading it.
    static qint64 size(const QString& path, qint64 maxBytes = unlimited);

    /// Streams the file in chunks of `chunkSize` bytes to `consume`, under the same rules as `read`. Returns
    /// the number of bytes read.
    static qint64 stream(const QString& path, qint64 maxBytes,
                         const std::function<void(const char* data, qint64 size)>& consume);

    /// Copies `source` (read under the rules of `read`) to `destination`, which must not exist yet. The copy
    /// is not synced, but its writing to the disk is started; a partial copy is removed.
    static void copy(const QString& source, const QString& destination, qint64 maxBytes = unlimited);

    /// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so a reader
    /// sees the old file or the whole new one; the folder is synced after the rename.
    static void writeAtomically(const QString& path, const QByteArray& bytes);

    /// Flushes a file's or a folder's data and metadata to the disk.
    static void sync(const QString& path);

    /// Creates the folder `path` and any missing parents (an existing folder is fine). Throws
    /// FileSystemError naming the folder that could not be made, with the system's reason ("No space left
    /// on device", "Permission denied", "Not a directory").
    static void makeFolder(const QString& path);

    /// The system's text for an `errno` value.
    static QString reason(int error);
};

} // namespace tarvilo
