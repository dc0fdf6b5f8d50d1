#pragma once

#include "data/mushaf/MushafModels.h"

#include <optional>
#include <vector>

namespace tarvilo {

class MushafStore;

/// What one surah header shows: the surah and the basmalah words drawn above its first ayah.
struct SurahHeaderContent {
    MushafSurah surah;
    /// Empty when the surah has no basmalah, or the edition keeps none apart from ayah 1:1.
    std::vector<MushafWord> basmalah;

    bool operator==(const SurahHeaderContent&) const = default;

    /// None when the surah cannot be read or is missing. With the surah's basmalah flag set, the basmalah is
    /// the first `wordsCount` words of ayah 1:1 when that ayah holds more words than that, else empty; a
    /// failing read of 1:1 gives an empty basmalah. Never throws.
    static std::optional<SurahHeaderContent> load(qint64 surah, MushafStore& store) noexcept;
};

} // namespace tarvilo
