#pragma once

#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafDataOrigin.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class SQLiteMushafStore;
class SQLiteRecitationStore;

/// Decides which data roots supply each edition, writable first, and opens the first store that works.
/// A plain value that caches nothing: every call looks at the disk again. Nothing here throws.
class MushafDataResolver {
public:
    /// A store that opened, with the candidate it came from.
    struct OpenedStore {
        std::shared_ptr<SQLiteMushafStore> store;
        MushafDataLocation location;
        MushafDataOrigin origin;
    };

    /// A location already switched to the requested edition, and where it comes from.
    struct Candidate {
        MushafDataLocation location;
        MushafDataOrigin origin;
        bool operator==(const Candidate&) const = default;
    };

    /// `installed` is the writable root: it supplies `madinah1441` always, and the editions that also ship
    /// with the application only when `usesInstalled`. `bundled` is the read-only built-in root.
    MushafDataResolver(std::optional<MushafDataLocation> installed, std::optional<MushafDataLocation> bundled,
                       bool usesInstalled);

    /// The writable root as a source of the built-in editions; none unless created with `usesInstalled`.
    const std::optional<MushafDataLocation>& installed() const { return installed_; }
    const std::optional<MushafDataLocation>& bundled() const { return bundled_; }
    /// The writable root as the source of the edition that is only downloaded.
    const std::optional<MushafDataLocation>& downloaded() const { return downloaded_; }

    /// The locations where `edition` is installed: the writable one first, then the built-in one.
    std::vector<Candidate> candidates(MushafLayoutEdition edition) const;
    std::optional<Candidate> resolve(MushafLayoutEdition edition) const;
    std::optional<Candidate> resolve() const { return resolve(MushafLayoutEdition::required); }
    /// The editions with at least one candidate, in edition order.
    std::vector<MushafLayoutEdition> availableEditions() const;

    /// The store of the first candidate that opens and has pages; a candidate that fails (not installed,
    /// empty, damaged) is skipped, so a broken writable copy falls back to the built-in one.
    std::optional<OpenedStore> openStore(MushafLayoutEdition edition) const;

    /// The recitation store of the first root, among those holding the default edition, where
    /// "recitation.sqlite" exists and opens; null when there is none. Opens a new store at every call.
    std::shared_ptr<SQLiteRecitationStore> openRecitationStore() const;

private:
    std::optional<MushafDataLocation> installed_;
    std::optional<MushafDataLocation> bundled_;
    std::optional<MushafDataLocation> downloaded_;
};

} // namespace tarvilo
