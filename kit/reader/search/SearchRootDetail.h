#pragma once

#include "reader/search/SearchRootMatch.h"
#include "reader/search/SearchRootSurahGroup.h"

namespace tarvilo {

/// Every ayah of an opened root, grouped by surah in surah order.
struct SearchRootDetail {
    SearchRootMatch match;
    std::vector<SearchRootSurahGroup> groups;

    /// The groups' ayahs in order.
    std::vector<SearchRootAyah> ayahs() const {
        std::vector<SearchRootAyah> all;
        for (const SearchRootSurahGroup& group : groups) {
            all.insert(all.end(), group.ayahs.begin(), group.ayahs.end());
        }
        return all;
    }

    bool operator==(const SearchRootDetail&) const = default;
};

} // namespace tarvilo
