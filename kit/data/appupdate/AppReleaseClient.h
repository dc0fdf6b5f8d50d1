#pragma once

#include "data/appupdate/AppRelease.h"

#include <stop_token>

namespace tarvilo {

/// Where the latest release comes from. Blocks the calling worker thread.
class AppReleaseClient {
public:
    virtual ~AppReleaseClient() = default;

    /// The feed's release. Throws AppUpdateError (noRelease for a missing feed, badStatus, malformedResponse,
    /// untrustedURL) and URLLoadingError for transport failures.
    virtual AppRelease latestRelease(std::stop_token stop) const = 0;
};

} // namespace tarvilo
