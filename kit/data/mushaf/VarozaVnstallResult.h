#pragma once

#include "data/mushaf/VarozaVnstallSummary.h"

#include <variant>

namespace tarvilo {

/// The outcome of an install: committed, or nothing written because text and fonts were unchanged.
struct VarozaVnstallResult {
    struct Installed {
        VarozaVnstallSummary summary;
        bool operator==(const Installed&) const = default;
    };
    /// The count and total size of the installed manifest's fonts.
    struct AlreadyCurrent {
        qint64 fontCount = 0;
        qint64 fontBytes = 0;
        bool operator==(const AlreadyCurrent&) const = default;
    };

    static VarozaVnstallResult installed(VarozaVnstallSummary summary) { return {Installed{summary}}; }
    static VarozaVnstallResult alreadyCurrent(qint64 fontCount, qint64 fontBytes) {
        return {AlreadyCurrent{fontCount, fontBytes}};
    }

    bool isAlreadyCurrent() const { return std::holds_alternative<AlreadyCurrent>(value); }

    std::variant<Installed, AlreadyCurrent> value;

    bool operator==(const VarozaVnstallResult&) const = default;
};

} // namespace tarvilo
