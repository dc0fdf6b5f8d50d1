#pragma once

#include "data/appupdate/AppReleaseClient.h"
#include "data/download/HTTPDataLoader.h"

#include <QUrl>

namespace tarvilo {

/// The release feed over HTTP: one GET without cookies or cache, a 20-second inactivity limit, 60 seconds
/// for the whole request, and reading stopped at the first byte past 256 KiB.
class NetworkAppReleaseClient final : public AppReleaseClient {
public:
    /// The largest feed accepted.
    static constexpr qint64 maximumFeedSize = 262144;

    /// The loader the application uses: no cookies, always the network, 20 s inactivity, 60 s in all, the
    /// feed cap.
    static HTTPDataLoader::Configuration sessionConfiguration();

    explicit NetworkAppReleaseClient(QUrl url);
    NetworkAppReleaseClient(QUrl url, HTTPDataLoader::Configuration configuration);

    /// 404 is AppUpdateError::noRelease, another status than 200 badStatus, a longer feed
    /// malformedResponse("berkas terlalu besar") without decoding; otherwise AppReleaseDecoding::release.
    AppRelease latestRelease(std::stop_token stop) const override;

    const QUrl& url() const { return url_; }

private:
    QUrl url_;
    HTTPDataLoader loader_;
};

} // namespace tarvilo
