/*
 * Reads, sizes or digests export files within a size limit and reports failures as import errors.
 * Each access to the disk runs inside accessed, which catches the storage layer's error and looks
 * at the path again to choose between "malformed" with a reason and "unreadable" with the name
 * alone. readDigested joins the steps: limit by name, one read, MD5 of those bytes, then the
 * caller's check.
 */
#include "data/mushaf/QULSourceBytes.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tarvilo {

namespace {

// Runs `access` on the file at `path`, turning the file system's refusal into the importer's errors.
template <class Access> auto accessed(const QString& path, qint64 maxBytes, Access&& access) {
    try {
        return access();
    } catch (const FileSystemError& error) {
        // A file that is there but refused says why; a missing or unreadable one is only named.
        const QString fileName = QFileInfo(path).fileName();
        // lstat looks at the link itself; stat would follow it and report on its target.
        struct stat status {};
        const bool present = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
        // For example, a regular 70 MiB JSON file against the 64 MiB limit is refused with its
        // reason.
        const bool refused =
            present && (S_ISLNK(status.st_mode) || (S_ISREG(status.st_mode) && status.st_size > maxBytes));
        if (refused) {
            throw VarozaVmportError::malformed(fileName + QStringLiteral(": ") + error.message);
        }
        throw VarozaVmportError::unreadableFile(fileName);
    }
}

} // namespace

qint64 QULSourceBytes::maxBytesOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf")) {
        return maxFontBytes;
    }
    if (suffix == QLatin1String("db") || suffix == QLatin1String("sqlite")) {
        return maxDatabaseBytes;
    }
    if (suffix == QLatin1String("zip")) {
        return maxArchiveBytes;
    }
    return maxJsonBytes;
}

QULSourceBytes QULSourceBytes::read(const QString& path, qint64 maxBytes) {
    return {QFileInfo(path).fileName(),
            accessed(path, maxBytes, [&] { return RegularFile::read(path, maxBytes); })};
}

QULDigestedBytes QULSourceBytes::readDigested(const QString& path, const QULSourceCheck& check) {
    // The result shares this buffer's data by reference count, so the bytes outlive the local
    // variable.
    QByteArray buffer;
    return readDigested(path, check, buffer);
}

QULDigestedBytes QULSourceBytes::readDigested(const QString& path, const QULSourceCheck& check,
                                              QByteArray& buffer) {
    const qint64 maxBytes = maxBytesOf(path);
    accessed(path, maxBytes, [&] {
        RegularFile::read(path, maxBytes, buffer);
        return 0;
    });
    QULDigestedBytes read{QULSourceBytes{QFileInfo(path).fileName(), buffer}, {}};
    read.md5 = FileDigest::ofBytes(read.source.bytes, FileDigest::Algorithm::md5);
    // Called outside accessed, so whatever the check throws reaches the caller unchanged, and the
    // bytes are not handed out.
    if (check) {
        check(path, read.md5);
    }
    return read;
}

qint64 QULSourceBytes::requireReadable(const QString& path, qint64 maxBytes) {
    return accessed(path, maxBytes, [&] { return RegularFile::size(path, maxBytes); });
}

QString QULSourceBytes::md5(const QString& path, qint64 maxBytes) {
    return accessed(path, maxBytes, [&] { return FileDigest::md5(path, maxBytes); });
}

} // namespace tarvilo
