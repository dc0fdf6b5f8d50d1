#pragma once

#include <exception>

namespace tarvilo {

/// Why the reading launcher refused a request before resolving it.
struct ReadingLauncherError : std::exception {
    enum class Kind {
        /// No edition data is available, or its table of contents cannot be built.
        noData,
    };

    explicit ReadingLauncherError(Kind kind = Kind::noData) : kind(kind) {}

    Kind kind;

    const char* what() const noexcept override { return "ReadingLauncherError.noData"; }
    bool operator==(const ReadingLauncherError& other) const { return kind == other.kind; }
};

} // namespace tarvilo
