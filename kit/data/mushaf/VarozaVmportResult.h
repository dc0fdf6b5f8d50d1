#pragma once

#include "data/mushaf/VarozaVmportSummary.h"

#include <optional>
#include <variant>

namespace tarvilo {

/// The outcome of an import: the counts of what was written, or that the store already held exactly these
/// source files.
struct VarozaVmportResult {
    struct Imported {
        VarozaVmportSummary summary;
        bool operator==(const Imported&) const = default;
    };
    struct AlreadyCurrent {
        bool operator==(const AlreadyCurrent&) const = default;
    };

    static VarozaVmportResult imported(VarozaVmportSummary summary) { return {Imported{summary}}; }
    static VarozaVmportResult alreadyCurrent() { return {AlreadyCurrent{}}; }

    bool isAlreadyCurrent() const { return std::holds_alternative<AlreadyCurrent>(value); }
    /// The counts of an import that ran; none when the store was already current.
    std::optional<VarozaVmportSummary> summary() const {
        if (const auto* imported = std::get_if<Imported>(&value)) {
            return imported->summary;
        }
        return std::nullopt;
    }

    std::variant<Imported, AlreadyCurrent> value;

    bool operator==(const VarozaVmportResult&) const = default;
};

} // namespace tarvilo
