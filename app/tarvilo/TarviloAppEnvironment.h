#pragma once

#include "audio/RecitationPlayer.h"
#include "platform/NowPlayingCenter.h"
#include "platform/SearchableIndex.h"
#include "platform/UserDefaults.h"

#include <QString>
#include <functional>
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
    /// Makes the desktop's now-playing display and remote commands; unset, or returning null (no session
    /// bus), leaves the application without them.
    std::function<std::unique_ptr<NowPlayingCenter>()> makeNowPlayingCenter;
    /// Makes the desktop's search index of the application's items, which asks the handlers when the user
    /// picks an item or asks to search in the application; unset, or returning null, leaves the surahs out
    /// of the desktop's search.
    std::function<std::unique_ptr<SearchableIndex>(SearchableIndexHandlers handlers)> makeSearchableIndex;
    /// Makes the audio output of a recitation player; unset leaves every window without a controller.
    RecitationPlayer::BackendFactory makeAudioBackend;

    /// The running application's: its user defaults, the generic data location, its resource folder, the
    /// application version, the build number the build was given, MPRIS and the search provider on the
    /// session bus and Qt's audio output.
    static TarviloAppEnvironment standard();
};

} // namespace tarvilo
