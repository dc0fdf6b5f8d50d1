#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <stop_token>

namespace tarvilo {

/// Progress of one transfer: the bytes of the destination file so far (a continued transfer counts from
/// the start of the file) and the full length when the server announced it. Called from the thread that
/// runs the transfer.
using DownloadProgress = std::function<void(qint64 written, std::optional<qint64> expectedTotal)>;

/// The network side of the edition downloads: fetches one archive into a file, continuing an earlier
/// interrupted transfer of the same destination.
class MushafDownloadTransport {
public:
    virtual ~MushafDownloadTransport() = default;

    /// Blocks the calling thread until `destination` holds the whole answer of `source`. An interrupted
    /// transfer leaves its bytes in `destination` for the next call. Throws
    /// MushafDownloadTransportError::gone for an archive that no longer exists, URLLoadingError with
    /// Code::cancelled once `stop` was requested, and other exceptions (std::exception) for other failures.
    /// An archive that would grow past `maxBytes` (its known size) fails and its partial file is removed.
    virtual void download(const QUrl& source, const QString& destination, const DownloadProgress& progress,
                          std::stop_token stop = {}, std::optional<qint64> maxBytes = std::nullopt) const = 0;
};

} // namespace tarvilo
