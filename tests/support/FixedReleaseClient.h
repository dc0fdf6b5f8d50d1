#pragma once

#include "data/appupdate/AppReleaseClient.h"

namespace tarvilo::test {

/// A release feed that always offers one release.
class FixedReleaseClient : public AppReleaseClient {
public:
    explicit FixedReleaseClient(AppRelease release) : release_(std::move(release)) {}
    AppRelease latestRelease(std::stop_token) const override { return release_; }

private:
    AppRelease release_;
};

} // namespace tarvilo::test
