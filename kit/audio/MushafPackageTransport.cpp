/*
 * Adapts the audio transport to the edition download interface: arguments pass straight through,
 * the returned DownloadedFile is dropped, and only the statuses for a vanished archive are
 * translated.
 */
#include "audio/MushafPackageTransport.h"

#include "audio/AudioTransportError.h"
#include "data/download/MushafDownloadTransportError.h"
#include "data/download/PartialDownload.h"

namespace tarvilo {

MushafPackageTransport::MushafPackageTransport(std::shared_ptr<const AudioTransport> transport)
    : transport_(std::move(transport)) {}

void MushafPackageTransport::download(const QUrl& source, const QString& destination,
                                      const DownloadProgress& progress, std::stop_token stop,
                                      std::optional<qint64> maxBytes) const {
    try {
        transport_->download(source, destination, progress, std::move(stop), maxBytes);
    } catch (const AudioTransportError& error) {
        // Another status, such as 503, is rethrown unchanged and nothing is discarded here, so a
        // later call can still continue the partial file.
        if (!error.isHttpStatus(404) && !error.isHttpStatus(410)) {
            throw;
        }
        discardPartialDownload(destination);
        throw MushafDownloadTransportError::gone(error.status);
    }
}

} // namespace tarvilo
