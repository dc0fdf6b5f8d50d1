/*
 * Holds one of several cases in a variant, together with the data that belongs to it: a fraction
 * while downloading, the failure after a failed run. States are built through the static functions
 * and read through is(), isBusy(), fraction() and failure(), so callers need not visit the
 * variant. Equality compares the case and its data, which lets an owner detect that an update
 * changed nothing.
 */
#pragma once

#include "data/download/MushafEditionDownloadFailure.h"

#include <variant>

namespace tarvilo {

/// What the download of an optional edition is doing or how it last ended.
struct MushafEditionDownloadState {
    struct Downloading {
        double fraction = 0;
        bool operator==(const Downloading&) const = default;
    };
    struct Failed {
        MushafEditionDownloadFailure failure;
        bool operator==(const Failed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Verifying {
        bool operator==(const Verifying&) const = default;
    };
    struct Installing {
        bool operator==(const Installing&) const = default;
    };
    struct Installed {
        bool operator==(const Installed&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    // An attempt to delete files threw; the edition itself may still be installed.
    struct RemoveFailed {
        bool operator==(const RemoveFailed&) const = default;
    };

    static MushafEditionDownloadState downloading(double fraction) { return {Downloading{fraction}}; }
    static MushafEditionDownloadState failed(MushafEditionDownloadFailure failure) {
        return {Failed{std::move(failure)}};
    }
    static MushafEditionDownloadState idle() { return {Idle{}}; }
    static MushafEditionDownloadState verifying() { return {Verifying{}}; }
    static MushafEditionDownloadState installing() { return {Installing{}}; }
    static MushafEditionDownloadState installed() { return {Installed{}}; }
    static MushafEditionDownloadState cancelled() { return {Cancelled{}}; }
    static MushafEditionDownloadState removeFailed() { return {RemoveFailed{}}; }

    // Idle must be named here: a variant without an initialiser takes its first alternative, which
    // would be Downloading at fraction 0, and isBusy() would then be true for a fresh state.
    std::variant<Downloading, Failed, Idle, Verifying, Installing, Installed, Cancelled, RemoveFailed> value =
        Idle{};

    template <typename Case> bool is() const { return std::holds_alternative<Case>(value); }
    /// True while a download runs: downloading, verifying or installing.
    bool isBusy() const { return is<Downloading>() || is<Verifying>() || is<Installing>(); }
    /// The fraction of a downloading state, else none.
    std::optional<double> fraction() const {
        const auto* downloading = std::get_if<Downloading>(&value);
        return downloading ? std::optional(downloading->fraction) : std::nullopt;
    }
    /// The failure of a failed state, else null.
    const MushafEditionDownloadFailure* failure() const {
        // The returned pointer refers into this state, so it must not be used after value is
        // replaced or the state is destroyed.
        const auto* failed = std::get_if<Failed>(&value);
        return failed ? &failed->failure : nullptr;
    }

    bool operator==(const MushafEditionDownloadState&) const = default;
};

} // namespace tarvilo
