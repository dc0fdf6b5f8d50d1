#pragma once

#include "audio/DownloadedFile.h"
#include "data/download/MushafDownloadTransport.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <stop_token>

namespace tarvilo {

/// Fetches one file over HTTP into a destination file, continuing an earlier interrupted transfer of the
/// same destination. It never moves the file into a final place.
class AudioTransport {
public:
    virtual ~AudioTransport() = default;

    /// Blocks the calling thread until the transfer ends. `progress` is called on the calling thread after
    /// every chunk written. Throws AudioTransportError, URLLoadingError (Code::cancelled once `stop` was
    /// requested) or FileSystemError; what the transfer wrote stays on disk for the next call. A file that
    /// would grow past `maxBytes` (the transport's own ceiling when none is given) fails with
    /// URLLoadingError::Code::badServerResponse and is removed.
    virtual DownloadedFile download(const QUrl& source, const QString& destination,
                                    const DownloadProgress& progress, std::stop_token stop = {},
                                    std::optional<qint64> maxBytes = std::nullopt) const = 0;
};

} // namespace tarvilo
