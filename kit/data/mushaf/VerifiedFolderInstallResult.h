#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/VarozaVnstallResult.h"
#include "data/surahinfo/SurahInfoImporter.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// What a verified folder install did with each part of the export.
struct VerifiedFolderInstallResult {
    /// One further edition that was attempted.
    struct EditionInstall {
        MushafLayoutEdition edition;
        /// Present when the edition was installed or found current.
        std::optional<VarozaVnstallResult> result;
        /// The install error's description when it failed; exactly one of `result` and `failure` is set.
        std::optional<QString> failure;

        bool operator==(const EditionInstall&) const = default;
    };

    /// The default edition's install.
    VarozaVnstallResult mushaf;
    /// The surah-information import; absent when it failed.
    std::optional<SurahInfoImportResult> surahInfo;
    /// The further editions, in edition order.
    std::vector<EditionInstall> otherEditions;

    bool operator==(const VerifiedFolderInstallResult&) const = default;
};

} // namespace tarvilo
