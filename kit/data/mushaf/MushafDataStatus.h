#pragma once

#include "data/mushaf/VarozaVnstallManifest.h"

#include <QString>
#include <variant>

namespace tarvilo {

/// The edition is installed; `manifest` is the manifest read.
struct MushafDataInstalled {
    VarozaVnstallManifest manifest;
    bool operator==(const MushafDataInstalled&) const = default;
};

/// The edition is not installed (or its folder could not be read as installed, for whatever reason).
struct MushafDataNotInstalled {
    /// Empty when the folder holds no installed edition; otherwise why an edition that its manifest calls
    /// installed cannot be read: its database is not a whole database file (cut short, or malformed as the
    /// engine opens it), or a journal or log that does not belong to it lies beside it.
    QString damage;
    bool operator==(const MushafDataNotInstalled&) const = default;
};

/// Whether an edition is installed in a data root.
using MushafDataStatus = std::variant<MushafDataInstalled, MushafDataNotInstalled>;

/// Why an edition reads as not installed although its manifest is there; empty otherwise.
inline QString damageOf(const MushafDataStatus& status) {
    const auto* notInstalled = std::get_if<MushafDataNotInstalled>(&status);
    return notInstalled ? notInstalled->damage : QString();
}

inline bool isInstalled(const MushafDataStatus& status) {
    return std::holds_alternative<MushafDataInstalled>(status);
}

/// The manifest of an installed status, or null.
inline const VarozaVnstallManifest* installedManifest(const MushafDataStatus& status) {
    const auto* installed = std::get_if<MushafDataInstalled>(&status);
    return installed ? &installed->manifest : nullptr;
}

} // namespace tarvilo
