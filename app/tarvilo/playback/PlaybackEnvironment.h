#pragma once

#include "audio/RecitationPlayer.h"
#include "audio/ReciterAudioStorage.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

class RecitationStore;

/// The two process-wide things every window makes its recitation player from: where reciter audio lies on
/// disk, and the timing timeline of a reciter's surah. The application holds one, or none when the audio
/// folder cannot be set up (then no window gets a controller).
struct PlaybackEnvironment {
    using RecitationStoreOpener = std::function<std::shared_ptr<RecitationStore>()>;

    ReciterAudioStorage storage;
    RecitationPlayer::TimelineLookup timelines;

    /// The standard audio folder below the user's data folder, made when missing; none when there is no data
    /// folder or the audio folder cannot be made.
    static std::optional<ReciterAudioStorage> audioStorage(const QString& dataFolder);

    /// The audio folder of `audioStorage` (none without it) and a timeline lookup that opens the current
    /// recitation store with `openStore` at every call, so it always reads the data that is current then; no
    /// store, or a failing read, gives none.
    static std::optional<PlaybackEnvironment> make(const QString& dataFolder,
                                                   RecitationStoreOpener openStore);

    /// The lookup alone.
    static RecitationPlayer::TimelineLookup timelineLookup(RecitationStoreOpener openStore);
};

} // namespace tarvilo
