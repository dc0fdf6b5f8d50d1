#pragma once

#include "platform/UserDefaults.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarvilo {

/// What the composition root takes from its surroundings; tests make their own.
struct TarviloAppEnvironment {
    /// The application's user defaults.
    std::shared_ptr<UserDefaults> defaults;
    /// The user's data folder, which holds "Tarvilo" with the per-user databases and "Tarvilo/Data"; empty
    /// when it cannot be located.
    QString dataFolder;
    /// The folder of the built-in data ("MushafData" inside); none without one.
    std::optional<QString> resourceFolder;
    /// The installed version; none (read as "0") when unknown.
    std::optional<QString> version;
    /// The installed build; none when the build defines none.
    std::optional<QString> build;

    /// The running application's: its user defaults, the generic data location, its resource folder, the
    /// application version and the build number the build was given.
    static TarviloAppEnvironment standard();
};

} // namespace tarvilo
