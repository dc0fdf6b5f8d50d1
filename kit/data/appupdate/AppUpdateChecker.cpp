/*
 * Compares the running application's version with the one the client fetches and reports the
 * release only when it is strictly newer. Both sides go through AppVersion::parse, so they follow
 * the same reading and ordering rules.
 */
#include "data/appupdate/AppUpdateChecker.h"

#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/AppVersion.h"

namespace tarvilo {

AppUpdateChecker::AppUpdateChecker(std::shared_ptr<const AppReleaseClient> client, QString installedVersion,
                                   std::optional<QString> installedBuild)
    : client_(std::move(client)), installedVersion_(std::move(installedVersion)),
      installedBuild_(std::move(installedBuild)) {}

AppUpdateOutcome AppUpdateChecker::check(std::stop_token stop) const {
    AppRelease release;
    try {
        release = client_->latestRelease(std::move(stop));
    } catch (const AppUpdateError& error) {
        // A server without a feed is a normal answer, not a failure; the other kinds go on to the
        // caller.
        if (error.kind == AppUpdateError::Kind::noRelease) {
            return AppUpdateOutcome::upToDate();
        }
        throw;
    }
    // The view points into installedBuild_, which outlives this call.
    const std::optional<QStringView> build =
        installedBuild_ ? std::optional<QStringView>(*installedBuild_) : std::nullopt;
    const std::optional<AppVersion> installed = AppVersion::parse(installedVersion_, build);
    const std::optional<AppVersion> offered = AppVersion::parse(release.version, QStringView(release.build));
    if (!installed || !offered) {
        throw AppUpdateError::malformedResponse(QStringLiteral("versi tidak terbaca"));
    }
    // Installed 1.2 build 7 against 1.2.0 build 8 ties on components, then 7 < 8 offers the
    // release; without an installed build it would be up to date.
    return *installed < *offered ? AppUpdateOutcome::availableRelease(std::move(release))
                                 : AppUpdateOutcome::upToDate();
}

} // namespace tarvilo
