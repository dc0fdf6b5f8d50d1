#pragma once

#include "data/download/ZipArchiveError.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// A deliberately narrow ZIP reader for downloaded edition archives: one disk, no ZIP64, stored or
/// deflated entries with flat names from a small character set, no encryption, no symbolic links.
/// Opening checks the whole central directory against every local header and against a budget on
/// the declared sizes before anything is extracted. The value holds no open file: every operation
/// opens and closes its own handles, so a copy may be used from any thread.
///
/// Errors: `ZipArchiveError` for anything about the archive's content, `FileSystemError` when a
/// file cannot be opened, positioned, read or written.
class ZipArchive {
public:
    struct Entry {
        QString name;
        quint16 method = 0; // 0 stored, 8 deflate
        quint32 crc32 = 0;
        qint64 compressedSize = 0;
        qint64 uncompressedSize = 0;
        qint64 dataOffset = 0; // absolute offset of the first data byte

        bool operator==(const Entry&) const = default;
    };

    static constexpr quint16 stored = 0;
    static constexpr quint16 deflated = 8;
    /// Size of every read from the archive, of the decoder's output area and of the write buffer.
    static constexpr qint64 bufferSize = 1'048'576;

    /// Opens, checks and lists the archive at the file path `url`. `maxUncompressedBytes` bounds the
    /// sum of all entries' declared uncompressed sizes (none: no bound).
    explicit ZipArchive(QString url, std::optional<qint64> maxUncompressedBytes = std::nullopt);

    const QString& url() const { return url_; }
    const std::vector<Entry>& entries() const { return entries_; }

    /// Writes `entry` (one of `entries()`) to the file `destination`, replacing whatever is there; its
    /// folder must exist. `isCancelled` may be called from this thread between reads. On any failure
    /// the destination file is removed and the error rethrown; other files are left alone.
    void extract(const Entry& entry, const QString& destination,
                 const std::function<bool()>& isCancelled) const;

private:
    QString url_;
    std::vector<Entry> entries_;
};

} // namespace tarvilo
