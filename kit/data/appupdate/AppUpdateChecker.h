#pragma once

#include "data/appupdate/AppReleaseClient.h"
#include "data/appupdate/AppUpdateOutcome.h"

#include <memory>
#include <optional>
#include <stop_token>

namespace tarvilo {

/// Decides whether the feed's release is newer than the running application. A plain value; checks may run
/// on several threads at once.
class AppUpdateChecker {
public:
    AppUpdateChecker(std::shared_ptr<const AppReleaseClient> client, QString installedVersion,
                     std::optional<QString> installedBuild);

    /// available when the installed version orders before the release's; upToDate otherwise and when the
    /// server has no feed. Throws the client's other errors unchanged, and
    /// AppUpdateError::malformedResponse("versi tidak terbaca") when either version does not parse.
    AppUpdateOutcome check(std::stop_token stop = {}) const;

    const QString& installedVersion() const { return installedVersion_; }
    const std::optional<QString>& installedBuild() const { return installedBuild_; }

private:
    std::shared_ptr<const AppReleaseClient> client_;
    QString installedVersion_;
    std::optional<QString> installedBuild_;
};

} // namespace tarvilo
