#pragma once

#include <exception>

namespace tarvilo {

/// Why a request to read could not be turned into a destination.
struct ReadingDestinationError : std::exception {
    enum class Kind {
        /// The typed reference is empty after trimming.
        emptyReference,
        /// The text is neither an ayah reference nor a surah name or number.
        unrecognizedReference,
        /// The mushaf store has no page for the ayah, or failed.
        pageUnavailable,
        /// There is no last-read position.
        noLastRead,
    };

    explicit ReadingDestinationError(Kind kind) : kind(kind) {}

    Kind kind;

    const char* what() const noexcept override;
    bool operator==(const ReadingDestinationError& other) const { return kind == other.kind; }
};

} // namespace tarvilo
