#pragma once

#include "data/appupdate/AppRelease.h"

#include <optional>

namespace tarvilo {

/// The result of one successful update check: a newer release, or up to date (also when there is no feed).
struct AppUpdateOutcome {
    /// The newer release; none means up to date.
    std::optional<AppRelease> available;

    static AppUpdateOutcome upToDate() { return {}; }
    static AppUpdateOutcome availableRelease(AppRelease release) { return {std::move(release)}; }
    bool isUpToDate() const { return !available.has_value(); }

    bool operator==(const AppUpdateOutcome&) const = default;
};

} // namespace tarvilo
