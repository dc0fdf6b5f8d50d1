/*
 * Fetches the feed over HTTP and maps the answer to a release or an AppUpdateError. The status is
 * judged first, then the size, and only a complete 200 answer reaches the decoder; what the loader
 * throws passes through.
 */
#include "data/appupdate/NetworkAppReleaseClient.h"

#include "data/appupdate/AppReleaseDecoding.h"
#include "data/appupdate/AppUpdateError.h"

namespace tarvilo {

// With the cache off, a check does not settle for a stored copy of the feed.
HTTPDataLoader::Configuration NetworkAppReleaseClient::sessionConfiguration() {
    return {.inactivityTimeout = std::chrono::seconds(20),
            .deadline = std::chrono::seconds(60),
            .maximumBodySize = maximumFeedSize,
            .cookies = false,
            .cache = false};
}

NetworkAppReleaseClient::NetworkAppReleaseClient(QUrl url)
    : NetworkAppReleaseClient(std::move(url), sessionConfiguration()) {}

NetworkAppReleaseClient::NetworkAppReleaseClient(QUrl url, HTTPDataLoader::Configuration configuration)
    : url_(std::move(url)), loader_(configuration) {}

AppRelease NetworkAppReleaseClient::latestRelease(std::stop_token stop) const {
    const HTTPDataLoader::Response response = loader_.get(url_, std::move(stop));
    // Tested apart from other statuses because the checker turns noRelease into "up to date",
    // while badStatus stays an error.
    if (response.status == 404) {
        throw AppUpdateError::noRelease();
    }
    if (response.status != 200) {
        throw AppUpdateError::badStatus(response.status);
    }
    // Coming after the status tests, this leaves an oversized 404 page as noRelease.
    if (response.bodyTooLarge) {
        throw AppUpdateError::malformedResponse(QStringLiteral("berkas terlalu besar"));
    }
    return AppReleaseDecoding::release(response.body);
}

} // namespace tarvilo
