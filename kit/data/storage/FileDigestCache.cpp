/*
 * Remembers file digests between runs, so that an unchanged file need not be read again. An entry
 * is trusted only while the file's signature, built from what the file system reports, equals the
 * stored one. Lookups from both public operations meet in one function, which answers from memory
 * or reads the file and records the outcome. Loading marks entries as unused, lookups mark them
 * used, and saving writes only the used ones, so files no longer asked for drop out. A lock guards
 * the entries but is not held while files are read.
 */
#include "data/storage/FileDigestCache.h"

#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <ctime>
#include <optional>
#include <sys/stat.h>

namespace tarvilo {

namespace {

const QLatin1String kCacheVersion("version");
const QLatin1String kFiles("files");
const QLatin1String kSignature("signature");
const QLatin1String kMd5("md5");
const QLatin1String kCachedSha256("sha256");
// A cache with another number, or none, is loaded as empty.
constexpr int kCurrentVersion = 1;
/// A cache lists an export's few thousand files.
constexpr qint64 kMaximumCacheBytes = 16 * 1024 * 1024;

qint64 nanoseconds(const timespec& time) {
    // 5 seconds and 7 nanoseconds give 5,000,000,007.
    return static_cast<qint64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Uses the real-time clock because its values are compared with file change times, which count
// from the same epoch.
qint64 wallClockNanoseconds() {
    timespec time{};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

// The signature is only compared for equality; the change time is kept apart as a number for
// arithmetic.
struct Status {
    QString signature;
    qint64 changedAt = 0;
};

/// What the system reports about the regular file at `path` (no link followed); none for anything else.
std::optional<Status> statusOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const qint64 changedAt = nanoseconds(status.st_ctim);
    // Device, inode, size, modification time and change time, in that order. A replaced file
    // normally shows in the inode. The change time also catches an edit whose modification time
    // was set back afterwards, since programs cannot set it directly.
    return Status{QStringLiteral("%1:%2:%3:%4:%5")
                      .arg(static_cast<quint64>(status.st_dev))
                      .arg(static_cast<quint64>(status.st_ino))
                      .arg(static_cast<qint64>(status.st_size))
                      .arg(nanoseconds(status.st_mtim))
                      .arg(changedAt),
                  changedAt};
}

} // namespace

FileDigestCache::FileDigestCache(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(&wallClockNanoseconds)) {}

std::shared_ptr<FileDigestCache> FileDigestCache::load(const QString& path, Clock clock) noexcept {
    auto cache = std::make_shared<FileDigestCache>(std::move(clock));
    try {
        const QJsonObject object =
            QJsonDocument::fromJson(RegularFile::read(path, kMaximumCacheBytes)).object();
        // Text that is not JSON gives an empty object, whose version reads as 0, so it ends here
        // too.
        if (object.value(kCacheVersion).toInt() != kCurrentVersion) {
            return cache;
        }
        const QJsonObject files = object.value(kFiles).toObject();
        for (auto file = files.begin(); file != files.end(); ++file) {
            const QJsonObject entry = file.value().toObject();
            // A digest missing from the file becomes an empty string, which stands for "not known"
            // throughout this class.
            cache->entries_[file.key()] = {entry.value(kSignature).toString(), entry.value(kMd5).toString(),
                                           entry.value(kCachedSha256).toString(), false};
        }
    } catch (...) {
        // No cache is an empty one.
    }
    return cache;
}

void FileDigestCache::save(const QString& path) const {
    QJsonObject files;
    {
        // The lock covers only the copying of entries, so other threads can go on while the file
        // is compared and written.
        const std::lock_guard guard(lock_);
        for (const auto& [file, entry] : entries_) {
            if (!entry.used) {
                continue;
            }
            QJsonObject object{{kSignature, entry.signature}};
            if (!entry.md5.isEmpty()) {
                object.insert(kMd5, entry.md5);
            }
            if (!entry.sha256.isEmpty()) {
                object.insert(kCachedSha256, entry.sha256);
            }
            files.insert(file, object);
        }
    }
    const QByteArray bytes = QJsonDocument(QJsonObject{{kCacheVersion, kCurrentVersion}, {kFiles, files}})
                                 .toJson(QJsonDocument::Compact);
    try {
        // QJsonObject keeps its keys sorted, so equal entries give equal bytes and an unchanged
        // cache is not rewritten.
        if (RegularFile::read(path, kMaximumCacheBytes) == bytes) {
            return;
        }
    } catch (const FileSystemError&) {
        // No cache yet, or one that is replaced.
    }
    RegularFile::writeAtomically(path, bytes);
}

QString FileDigestCache::digest(const QString& path, FileDigest::Algorithm algorithm, qint64 maxBytes) {
    // The absolute path lets a relative and an absolute spelling share one entry. Links are not
    // resolved.
    const QString key = QFileInfo(path).absoluteFilePath();
    const bool md5 = algorithm == FileDigest::Algorithm::md5;
    // Only the requested digest is computed; the other stays empty, so that the lookup does not
    // store it.
    const FileDigest::Both digests = lookUp(key, md5, !md5, [&]() -> FileDigest::Both {
        QString digest = FileDigest::of(key, algorithm, maxBytes);
        return md5 ? FileDigest::Both{std::move(digest), {}} : FileDigest::Both{{}, std::move(digest)};
    });
    return md5 ? digests.md5 : digests.sha256;
}

FileDigest::Both FileDigestCache::both(const QString& path, qint64 maxBytes) {
    const QString key = QFileInfo(path).absoluteFilePath();
    return lookUp(key, true, true, [&] { return FileDigest::both(key, maxBytes); });
}

FileDigest::Both FileDigestCache::lookUp(const QString& key, bool md5, bool sha256,
                                         const std::function<FileDigest::Both()>& read) {
    // Taken before reading, so that a change during the read shows as a difference from the status
    // taken afterwards.
    const std::optional<Status> before = statusOf(key);
    if (before) {
        const std::lock_guard guard(lock_);
        const auto found = entries_.find(key);
        if (found != entries_.end() && found->second.signature == before->signature) {
            // Marked even when a needed digest is missing: the entry still describes the current
            // file.
            found->second.used = true;
            const Entry& entry = found->second;
            // An entry that holds only the MD5 answers an MD5 request, but a request for both
            // falls through and reads the file.
            if ((!md5 || !entry.md5.isEmpty()) && (!sha256 || !entry.sha256.isEmpty())) {
                return {entry.md5, entry.sha256};
            }
        }
    }
    const qint64 readFrom = clock_();
    // No lock is held here, so two threads asking for the same new file may both read it; each
    // then stores its result.
    FileDigest::Both digests = read();
    const std::optional<Status> after = statusOf(key);
    // Stored only if the file stayed the same during the read and its last change was old enough
    // when reading began. Timestamps have limited resolution, so a second write soon after the
    // first could leave the signature unchanged. With a change at 100 and a read from 150, the age
    // is 50, which must reach settledNanoseconds.
    if (before && after && after->signature == before->signature &&
        readFrom - before->changedAt >= settledNanoseconds) {
        const std::lock_guard guard(lock_);
        Entry& entry = entries_[key];
        // A different signature means the stored digests belong to older contents, so both are
        // cleared. With an equal one, the digest not computed this time is kept, and an MD5 entry
        // gains its SHA-256 later.
        if (entry.signature != before->signature) {
            entry = Entry{before->signature, {}, {}, false};
        }
        entry.used = true;
        if (!digests.md5.isEmpty()) {
            entry.md5 = digests.md5;
        }
        if (!digests.sha256.isEmpty()) {
            entry.sha256 = digests.sha256;
        }
    }
    // The caller gets the computed digests even when they were not stored.
    return digests;
}

} // namespace tarvilo
