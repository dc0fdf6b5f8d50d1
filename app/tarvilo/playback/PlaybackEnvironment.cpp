#include "playback/PlaybackEnvironment.h"

#include "data/recitation/RecitationStore.h"

namespace tarvilo {

std::optional<PlaybackEnvironment> PlaybackEnvironment::make(const QString& dataFolder,
                                                             RecitationStoreOpener openStore) {
    try {
        ReciterAudioStorage storage = dataFolder.isEmpty() ? ReciterAudioStorage::standard()
                                                           : ReciterAudioStorage::standard(dataFolder);
        return PlaybackEnvironment{std::move(storage), timelineLookup(std::move(openStore))};
    } catch (...) {
        return std::nullopt;
    }
}

RecitationPlayer::TimelineLookup PlaybackEnvironment::timelineLookup(RecitationStoreOpener openStore) {
    return [openStore = std::move(openStore)](const Reciter& reciter,
                                              qint64 surah) -> std::optional<RecitationTimeline> {
        try {
            const std::shared_ptr<RecitationStore> store = openStore ? openStore() : nullptr;
            if (!store) {
                return std::nullopt;
            }
            RecitationTimeline timeline = store->timeline(reciter.id, surah);
            // A surah without timing rows has no timeline to follow.
            if (timeline.isEmpty()) {
                return std::nullopt;
            }
            return timeline;
        } catch (...) {
            return std::nullopt;
        }
    };
}

} // namespace tarvilo
