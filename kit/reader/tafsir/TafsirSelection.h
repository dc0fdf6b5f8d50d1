#pragma once

#include "data/tafsir/TafsirInfo.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// Which installed tafsir the study panel shows.
class TafsirSelection {
public:
    TafsirSelection() = delete;

    /// The entry whose id is `preferredId`, else the first default entry, else the first entry; none for an
    /// empty catalog. A preferred tafsir that is no longer installed falls back silently.
    static std::optional<TafsirInfo> resolve(const std::optional<QString>& preferredId,
                                             const std::vector<TafsirInfo>& catalog);
};

} // namespace tarvilo
