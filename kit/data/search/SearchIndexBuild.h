#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// What one preparation of the search index rebuilt.
struct SearchIndexBuild {
    bool arabicRebuilt = false;
    /// Translation keys in the order they were rebuilt.
    std::vector<QString> rebuiltTranslations;

    bool operator==(const SearchIndexBuild&) const = default;
};

} // namespace tarvilo
