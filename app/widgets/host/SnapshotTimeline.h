#pragma once

#include "host/SnapshotEntry.h"

#include <vector>

namespace tarvilo {

/// The entries the widgets show one after another, and when the host builds the next timeline.
struct SnapshotTimeline {
    enum class ReloadPolicy {
        /// Once the last entry's day has ended.
        atEnd,
        /// Only when the snapshot file changes.
        never,
    };

    /// One to fourteen entries, in ascending order of their dates.
    std::vector<SnapshotEntry> entries;
    ReloadPolicy policy = ReloadPolicy::never;

    bool operator==(const SnapshotTimeline&) const = default;
};

} // namespace tarvilo
