#pragma once

#include <optional>

namespace tarvilo {

/// How far a running download of one reciter has come.
struct ReciterDownloadProgress {
    /// Surahs of the list whose file is playable.
    int completedSurahs = 0;
    /// The length of the reciter's surah list.
    int totalSurahs = 0;
    /// The surah being fetched; none before the first fetch begins.
    std::optional<int> currentSurah;
    /// Overall progress, 0 to 1, weighted by expected duration.
    double fraction = 0;

    bool operator==(const ReciterDownloadProgress&) const = default;
};

} // namespace tarvilo
