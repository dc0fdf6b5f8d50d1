#pragma once

#include "data/mushaf/VarozaVnstallManifest.h"

#include <variant>

namespace tarvilo {

/// The edition is installed; `manifest` is the manifest read.
struct MushafDataInstalled {
    VarozaVnstallManifest manifest;
    bool operator==(const MushafDataInstalled&) const = default;
};

/// The edition is not installed (or its folder could not be read as installed, for whatever reason).
struct MushafDataNotInstalled {
    bool operator==(const MushafDataNotInstalled&) const = default;
};

/// Whether an edition is installed in a data root.
using MushafDataStatus = std::variant<MushafDataInstalled, MushafDataNotInstalled>;

inline bool isInstalled(const MushafDataStatus& status) {
    return std::holds_alternative<MushafDataInstalled>(status);
}

/// The manifest of an installed status, or null.
inline const VarozaVnstallManifest* installedManifest(const MushafDataStatus& status) {
    const auto* installed = std::get_if<MushafDataInstalled>(&status);
    return installed ? &installed->manifest : nullptr;
}

} // namespace tarvilo
