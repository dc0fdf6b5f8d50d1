/*
 * Turns at most two data roots into an ordered list of places that hold an edition, and builds
 * every answer on that list. Resolving takes its head, listing the editions tests whether it is
 * empty, and opening a store walks it until one works.
 */
#include "data/mushaf/MushafDataResolver.h"

#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"

namespace tarvilo {

// `installed` is copied into `installed_` before it is moved into `downloaded_` because members
// are initialised in the order the class declares them; declaring `downloaded_` first would leave
// `installed_` a moved-from value.
MushafDataResolver::MushafDataResolver(std::optional<MushafDataLocation> installed,
                                       std::optional<MushafDataLocation> bundled, bool usesInstalled)
    : installed_(usesInstalled ? installed : std::nullopt), bundled_(std::move(bundled)),
      downloaded_(std::move(installed)) {}

std::vector<MushafDataResolver::Candidate> MushafDataResolver::candidates(MushafLayoutEdition edition) const {
    std::vector<Candidate> found;
    // With `usesInstalled` false, madinah1405 is looked for in the bundled root alone, while
    // madinah1441 still tries the writable root first.
    const std::optional<MushafDataLocation>& writable =
        edition == MushafLayoutEdition::madinah1441 ? downloaded_ : installed_;
    if (writable) {
        const MushafDataLocation location = writable->forEdition(edition);
        if (isInstalled(location.status())) {
            found.push_back({location, MushafDataOrigin::installed});
        }
    }
    if (bundled_) {
        const MushafDataLocation location = bundled_->forEdition(edition);
        if (isInstalled(location.status())) {
            found.push_back({location, MushafDataOrigin::bundled});
        }
    }
    return found;
}

// Goes by the status alone and opens nothing, so it can name a writable copy that openStore() then
// passes over.
std::optional<MushafDataResolver::Candidate> MushafDataResolver::resolve(MushafLayoutEdition edition) const {
    std::vector<Candidate> found = candidates(edition);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

std::vector<MushafLayoutEdition> MushafDataResolver::availableEditions() const {
    std::vector<MushafLayoutEdition> editions;
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        if (!candidates(edition).empty()) {
            editions.push_back(edition);
        }
    }
    return editions;
}

std::optional<MushafDataResolver::OpenedStore>
MushafDataResolver::openStore(MushafLayoutEdition edition) const {
    for (const Candidate& candidate : candidates(edition)) {
        try {
            return OpenedStore{candidate.location.openStore(), candidate.location, candidate.origin};
        } catch (...) {
            // Not installed after all, empty or damaged: the next root may hold a sound copy.
        }
    }
    return std::nullopt;
}

std::shared_ptr<SQLiteRecitationStore> MushafDataResolver::openRecitationStore() const {
    for (const Candidate& candidate : candidates(MushafLayoutEdition::required)) {
        // Null moves on to the next root, so the recitation can come from another root than the
        // text does.
        if (auto store = candidate.location.openRecitationStore()) {
            return store;
        }
    }
    return nullptr;
}

} // namespace tarvilo
