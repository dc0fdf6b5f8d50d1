#pragma once

#include <QCryptographicHash>
#include <QString>

namespace tarvilo {

/// Digests of whole files, read in 1 MiB chunks so that no file is held in memory whole, written as
/// lower-case hexadecimal (two digits per byte, no separators). Every function throws FileSystemError when
/// the file cannot be opened or a read fails.
struct FileDigest {
    /// The size of one read.
    static constexpr qint64 chunkSize = 1024 * 1024;

    static QString of(const QString& path, QCryptographicHash::Algorithm algorithm);
    /// 32 digits.
    static QString md5(const QString& path) { return of(path, QCryptographicHash::Md5); }
    /// 64 digits.
    static QString sha256(const QString& path) { return of(path, QCryptographicHash::Sha256); }
};

} // namespace tarvilo
