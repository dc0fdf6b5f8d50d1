#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace tarvilo {

struct QULDigestedBytes;

/// Receives the path of a file read from an export folder and the MD5 of the bytes read, before anything
/// uses them; throws to refuse them (an allowlist's check, QULSourceAllowlist::checkFilesIn).
using QULSourceCheck = std::function<void(const QString& path, const QString& md5)>;

/// The bytes of one export file, as the reader parses them, and the sizes export files may have.
struct QULSourceBytes {
    // How large each kind of export file can be. A file above its limit is refused before anything reads
    // it, so that a huge or sparse file costs nothing.

    /// A JSON file (the largest real one is under 10 MB).
    static constexpr qint64 maxJsonBytes = 64LL * 1024 * 1024;
    /// A database: a layout (well under 1 MB), a morphology, tafsir, topic or theme database (tens of MB).
    static constexpr qint64 maxDatabaseBytes = 256LL * 1024 * 1024;
    /// A font (the largest real page font is about 0.5 MB, the tajweed font under 1 MB).
    static constexpr qint64 maxFontBytes = 32LL * 1024 * 1024;
    /// A recitation's audio archive, which is only digested, never held in memory.
    static constexpr qint64 maxArchiveBytes = 8LL * 1024 * 1024 * 1024;

    /// The limit of the file at `path` by its kind, told by its name: ".ttf" and ".otf" fonts, ".db" and
    /// ".sqlite" databases, ".zip" archives; anything else is read as JSON. Letter case does not matter.
    static qint64 maxBytesOf(const QString& path);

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

    /// Refuses and fails exactly as `read` would, without reading the file; returns its size.
    static qint64 requireReadable(const QString& path, qint64 maxBytes);

    /// Reads the file once within its kind's limit (`maxBytesOf`), takes the MD5 of the bytes read and hands
    /// it to `check`, when there is one: what is parsed afterwards is exactly what was digested and checked,
    /// whatever happens to the file meanwhile. Throws as `read`, or what `check` throws.
    static QULDigestedBytes readDigested(const QString& path, const QULSourceCheck& check = {});
    /// The same, reading into `buffer` (see RegularFile::read): the bytes handed out share its memory, which
    /// the next read uses again once they are let go.
    static QULDigestedBytes readDigested(const QString& path, const QULSourceCheck& check,
                                         QByteArray& buffer);
};

/// An export file's bytes with their MD5.
struct QULDigestedBytes {
    QULSourceBytes source;
    QString md5;
};

} // namespace tarvilo
