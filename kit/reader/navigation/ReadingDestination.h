#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <optional>

namespace tarvilo {

/// Where a request to read leads: the page to show and, when known, the ayah to reveal and its surah.
struct ReadingDestination {
    /// What was asked for.
    enum class Kind { ayah, surah, lastRead };

    Kind kind = Kind::surah;
    qint64 page = 1;
    std::optional<MushafAyahKey> ayah;
    std::optional<qint64> surah;

    bool operator==(const ReadingDestination&) const = default;
};

} // namespace tarvilo
