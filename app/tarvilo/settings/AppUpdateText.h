#pragma once

#include "data/appupdate/AppUpdateModel.h"

#include <QString>
#include <optional>

namespace tarvilo {

/// The texts the update card shows for a state of the update check.
struct AppUpdateText {
    /// The status line: the release found, up to date or failed; none while idle or checking (the card
    /// then shows the installed version).
    static std::optional<QString> status(const AppUpdateModel::State& state);
    /// The line under it: the installed version after a check, the release's size and notes (trimmed,
    /// plain text) when one is available; none otherwise. Sizes in the locale named `locale`.
    static std::optional<QString> detail(const AppUpdateModel::State& state, const QString& installedVersion,
                                         const QString& locale);
};

} // namespace tarvilo
