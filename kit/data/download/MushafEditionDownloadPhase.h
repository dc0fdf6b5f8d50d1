#pragma once

#include <variant>

namespace tarvilo {

/// What an edition download is doing, as it reports it.
struct MushafEditionDownloadPhase {
    /// Archives are fetched; `fraction` (0 to 1) of the package's bytes are on disk.
    struct Downloading {
        double fraction = 0;
        bool operator==(const Downloading&) const = default;
    };
    /// Every archive is on disk; unpacking and checking runs.
    struct Verifying {
        bool operator==(const Verifying&) const = default;
    };
    /// The installer runs.
    struct Installing {
        bool operator==(const Installing&) const = default;
    };

    static MushafEditionDownloadPhase downloading(double fraction) { return {Downloading{fraction}}; }
    static MushafEditionDownloadPhase verifying() { return {Verifying{}}; }
    static MushafEditionDownloadPhase installing() { return {Installing{}}; }

    std::variant<Downloading, Verifying, Installing> value;

    bool operator==(const MushafEditionDownloadPhase&) const = default;
};

} // namespace tarvilo
