#pragma once

#include <QByteArray>
#include <QString>

namespace tarvilo {

/// The bytes of one export file, as the reader parses them.
struct QULSourceBytes {
    /// The largest JSON file accepted (the largest real one is under 10 MB).
    static constexpr qint64 maxJsonBytes = 64 * 1024 * 1024;
    /// The largest layout database accepted (real ones are well under 1 MB).
    static constexpr qint64 maxLayoutDatabaseBytes = 64 * 1024 * 1024;
    /// The largest font file accepted (the largest real page font is about 0.5 MB).
    static constexpr qint64 maxFontBytes = 32 * 1024 * 1024;

    /// The file's last path component.
    QString fileName;
    QByteArray bytes;

    /// Reads a regular file of at most `maxBytes` without following a link. Throws
    /// VarozaVmportError::unreadableFile with the file's name when it is missing or cannot be read, and
    /// VarozaVmportError::malformed "<file>: <reason>" when it is a link, not a regular file or too large.
    static QULSourceBytes read(const QString& path, qint64 maxBytes);
    /// The MD5 digest of the same file (32 lower-case hexadecimal digits), streamed in chunks so that the
    /// file is not held whole; refuses and fails exactly as `read`.
    static QString md5(const QString& path, qint64 maxBytes);
};

} // namespace tarvilo
