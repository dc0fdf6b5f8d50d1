#pragma once

#include <QtGlobal>

namespace tarvilo {

/// Why recitation could not start or go on; compared by kind and surah.
struct PlaybackNotice {
    enum class Kind {
        /// The surah has no usable audio for the reciter that was tried.
        notDownloaded,
        /// The surah that should follow the finished one has no usable audio.
        nextSurahNotDownloaded,
        /// The timing data is missing for the reciter and surah.
        noTiming,
    };

    static PlaybackNotice notDownloaded(qint64 surah) { return {Kind::notDownloaded, surah}; }
    static PlaybackNotice nextSurahNotDownloaded(qint64 surah) {
        return {Kind::nextSurahNotDownloaded, surah};
    }
    static PlaybackNotice noTiming() { return {Kind::noTiming, 0}; }

    Kind kind = Kind::noTiming;
    /// The surah of notDownloaded and nextSurahNotDownloaded; 0 for noTiming.
    qint64 surah = 0;

    bool operator==(const PlaybackNotice&) const = default;
};

} // namespace tarvilo
