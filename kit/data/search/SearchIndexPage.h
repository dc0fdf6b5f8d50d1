#pragma once

#include "data/search/SearchIndexHit.h"

#include <vector>

namespace tarvilo {

/// The first hits of a query, by surah and ayah, and how many rows matched in all.
struct SearchIndexPage {
    std::vector<SearchIndexHit> hits;
    /// Every matching row, not only those in `hits`.
    qint64 total = 0;

    bool operator==(const SearchIndexPage&) const = default;
};

} // namespace tarvilo
