#pragma once

#include "data/storage/RegularFile.h"

#include <QByteArray>
#include <QString>

namespace tarvilo {

/// Digests of whole files, read in 1 MiB chunks so that no file is held in memory whole, written as
/// lower-case hexadecimal (two digits per byte, no separators). Files are read under the rules of
/// RegularFile (regular files only, no link followed, at most `maxBytes`); every function throws
/// FileSystemError when the file is refused, cannot be opened or a read fails.
///
/// This is the one place that computes digests; it uses the system's crypto library, which picks the
/// processor's hash instructions where there are any. Safe to call from any thread.
struct FileDigest {
    enum class Algorithm {
        /// 16 bytes, 32 digits.
        md5,
        /// 32 bytes, 64 digits.
        sha256,
    };

    /// The size of one read.
    static constexpr qint64 chunkSize = RegularFile::chunkSize;

    static QString of(const QString& path, Algorithm algorithm, qint64 maxBytes = RegularFile::unlimited);

    /// Both digests of one file, from one read.
    struct Both {
        QString md5;
        QString sha256;
    };
    static Both both(const QString& path, qint64 maxBytes = RegularFile::unlimited);
    /// The digest of bytes already in memory.
    static QString ofBytes(const QByteArray& bytes, Algorithm algorithm);
    /// 32 digits.
    static QString md5(const QString& path, qint64 maxBytes = RegularFile::unlimited) {
        return of(path, Algorithm::md5, maxBytes);
    }
    /// 64 digits.
    static QString sha256(const QString& path, qint64 maxBytes = RegularFile::unlimited) {
        return of(path, Algorithm::sha256, maxBytes);
    }
};

} // namespace tarvilo
