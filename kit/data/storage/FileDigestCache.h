#pragma once

#include "data/storage/FileDigest.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace tarvilo {

/// Digests of files remembered together with what the system reports about each file: its device and
/// inode, its size, and its modification and status-change times to the nanosecond. A remembered digest is
/// used only while the file still reports exactly that: writing to a file, renaming a file over it or
/// changing its attributes moves its status-change time, which only the superuser can set back, and a file
/// put in its place is another inode. A digest is remembered only for a file whose last change lies well
/// before it was read, since the system's clock for file times is coarse: a write within the same tick as
/// an earlier one could leave the times as they were.
///
/// So asking again for the digest of an export that nobody touched reads nothing, while any file that was
/// changed is read again. Kept as a JSON file; thread-safe.
class FileDigestCache {
public:
    /// The least age of a file's last change for its digest to be remembered.
    static constexpr qint64 settledNanoseconds = 2'000'000'000;

    /// The wall-clock time in nanoseconds since 1970 (the clock of file times); the system's when empty.
    using Clock = std::function<qint64()>;

    explicit FileDigestCache(Clock clock = {});

    /// The cache kept in `path`; an empty one when the file is missing, unreadable or not a cache.
    static std::shared_ptr<FileDigestCache> load(const QString& path, Clock clock = {}) noexcept;
    /// Writes the digests asked for since this cache was loaded or made (others are dropped) to `path`,
    /// atomically, unless the file holds them already. Throws FileSystemError.
    void save(const QString& path) const;

    /// The digest of the file at `path` (made absolute): the remembered one while the file reports what it
    /// reported when it was read, otherwise read under the rules of FileDigest and remembered when the file
    /// did not change while it was read. Throws FileSystemError as FileDigest does.
    QString digest(const QString& path, FileDigest::Algorithm algorithm, qint64 maxBytes);
    /// Both digests of the file at `path`, under the same rules; a file is read once for the two, and
    /// only when either is not remembered.
    FileDigest::Both both(const QString& path, qint64 maxBytes);

private:
    /// The remembered digests of `key` while it reports what it did (`read` tells which are wanted), else
    /// those `read` takes, remembered when the file did not change meanwhile.
    FileDigest::Both lookUp(const QString& key, bool md5, bool sha256,
                            const std::function<FileDigest::Both()>& read);

    /// What the system reports about a file, as one text: device, inode, size and both times.
    struct Entry {
        QString signature;
        QString md5;
        QString sha256;
        bool used = false;
    };

    Clock clock_;
    mutable std::mutex lock_;
    std::map<QString, Entry> entries_;
};

} // namespace tarvilo
