#pragma once

#include "reader/search/SearchAyahHit.h"

#include <vector>

namespace tarvilo {

/// The first hits of one kind of text search and how many ayahs matched in all.
struct SearchAyahGroup {
    std::vector<SearchAyahHit> hits;
    qint64 total = 0;

    /// Fewer hits shown than matched.
    bool isTruncated() const { return static_cast<qint64>(hits.size()) < total; }

    bool operator==(const SearchAyahGroup&) const = default;
};

} // namespace tarvilo
