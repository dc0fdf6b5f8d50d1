#pragma once

#include "data/storage/RegularFile.h"

#include <QCryptographicHash>
#include <QString>

namespace tarvilo {

/// Digests of whole files, read in 1 MiB chunks so that no file is held in memory whole, written as
/// lower-case hexadecimal (two digits per byte, no separators). Files are read under the rules of
/// RegularFile (regular files only, no link followed, at most `maxBytes`); every function throws
/// FileSystemError when the file is refused, cannot be opened or a read fails.
struct FileDigest {
    /// The size of one read.
    static constexpr qint64 chunkSize = RegularFile::chunkSize;

    static QString of(const QString& path, QCryptographicHash::Algorithm algorithm,
                      qint64 maxBytes = RegularFile::unlimited);
    /// The digest of bytes already in memory.
    static QString ofBytes(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm);
    /// 32 digits.
    static QString md5(const QString& path, qint64 maxBytes = RegularFile::unlimited) {
        return of(path, QCryptographicHash::Md5, maxBytes);
    }
    /// 64 digits.
    static QString sha256(const QString& path, qint64 maxBytes = RegularFile::unlimited) {
        return of(path, QCryptographicHash::Sha256, maxBytes);
    }
};

} // namespace tarvilo
