#pragma once

#include <QString>
#include <optional>

namespace tarvilo {

/// What one transfer wrote.
struct DownloadedFile {
    /// The destination that was written.
    QString filePath;
    /// The destination's size when the transfer ended; 0 when it cannot be read.
    qint64 byteCount = 0;
    /// The full length of the resource as the server announced it; none when unknown.
    std::optional<qint64> expectedByteCount;

    bool operator==(const DownloadedFile&) const = default;
};

} // namespace tarvilo
