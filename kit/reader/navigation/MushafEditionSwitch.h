#pragma once

#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/PageRange.h"

#include <optional>

namespace tarvilo {

class MushafStore;

/// Keeps the reader on the same text across an edition switch: page numbers differ between editions, ayah
/// keys do not. Neither operation fails: store errors fall back as described.
class MushafEditionSwitch {
public:
    MushafEditionSwitch() = delete;

    /// The ayah to keep in view, read from the store of the edition being left: the last-read ayah when one
    /// of its words lies on a visible page, else the ayah of the first word of the first ayah line of the
    /// first visible page that has one; none when no visible page yields one.
    static std::optional<MushafAyahKey> anchor(const std::optional<LastReadPosition>& lastRead,
                                               PageRange visiblePages, MushafStore& store);
    /// The anchor's page in the new edition's store, else `fallback` clamped into its page count (a count
    /// that cannot be read counts as 1).
    static qint64 page(const std::optional<MushafAyahKey>& anchor, MushafStore& store, qint64 fallback);
};

} // namespace tarvilo
