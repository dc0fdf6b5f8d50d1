#pragma once

#include <QByteArray>
#include <exception>

namespace tarvilo {

/// Why the recitation player cannot start or move.
struct RecitationPlayerError : std::exception {
    enum class Kind {
        /// The storage has no playable file of the reciter for the surah.
        notDownloaded,
        /// No timing data for the reciter and surah, or a timeline without ayahs.
        noTiming,
        /// The timeline has no start for the ayah, or (for a seek) nothing is loaded for its surah.
        ayahNotInTiming,
    };

    explicit RecitationPlayerError(Kind kind) : kind(kind) {}

    Kind kind;

    const char* what() const noexcept override;
    bool operator==(const RecitationPlayerError& other) const { return kind == other.kind; }
};

} // namespace tarvilo
