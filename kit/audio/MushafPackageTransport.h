#pragma once

#include "audio/AudioTransport.h"
#include "data/download/MushafDownloadTransport.h"

#include <memory>

namespace tarvilo {

/// Lets the edition downloads fetch their archives with the resumable audio transport; an archive the
/// server says is gone (404 or 410) loses its partial download and fails with
/// MushafDownloadTransportError::gone.
class MushafPackageTransport final : public MushafDownloadTransport {
public:
    explicit MushafPackageTransport(std::shared_ptr<const AudioTransport> transport);

    void download(const QUrl& source, const QString& destination, const DownloadProgress& progress,
                  std::stop_token stop = {}, std::optional<qint64> maxBytes = std::nullopt) const override;

    const std::shared_ptr<const AudioTransport>& transport() const { return transport_; }

private:
    std::shared_ptr<const AudioTransport> transport_;
};

} // namespace tarvilo
