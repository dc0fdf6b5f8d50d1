/*
 * Builds the audio storage and the timeline lookup, turning failures of the storage and store
 * calls, thrown or returned, into empty optionals. The storage comes first in make: without its
 * folder no lookup is built.
 */
#include "playback/PlaybackEnvironment.h"

#include "data/recitation/RecitationStore.h"

#include <QDir>

namespace tarvilo {

std::optional<ReciterAudioStorage> PlaybackEnvironment::audioStorage(const QString& dataFolder) {
    try {
        ReciterAudioStorage storage = ReciterAudioStorage::standard(dataFolder);
        if (!QDir().mkpath(storage.root())) {
            return std::nullopt;
        }
        return storage;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<PlaybackEnvironment> PlaybackEnvironment::make(const QString& dataFolder,
                                                             RecitationStoreOpener openStore) {
    std::optional<ReciterAudioStorage> storage = audioStorage(dataFolder);
    if (!storage) {
        return std::nullopt;
    }
    return PlaybackEnvironment{std::move(*storage), timelineLookup(std::move(openStore))};
}

RecitationPlayer::TimelineLookup PlaybackEnvironment::timelineLookup(RecitationStoreOpener openStore) {
    // The lambda owns the opener, so the lookup can outlive the call that made it. The store is
    // held only for one lookup.
    return [openStore = std::move(openStore)](const Reciter& reciter,
                                              qint64 surah) -> std::optional<RecitationTimeline> {
        try {
            // Calling an empty std::function would throw; testing it first makes a missing opener
            // count as no store.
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
