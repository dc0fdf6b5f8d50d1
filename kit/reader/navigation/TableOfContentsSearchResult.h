#pragma once

#include "data/search/TableOfContentsSurahEntry.h"

#include <variant>
#include <vector>

namespace tarvilo {

/// The quick search found these surahs, in index order (possibly none).
struct TableOfContentsSurahsResult {
    std::vector<TableOfContentsSurahEntry> surahs;
    bool operator==(const TableOfContentsSurahsResult&) const = default;
};

/// The query named one existing ayah of one surah.
struct TableOfContentsAyahResult {
    TableOfContentsSurahEntry surah;
    qint64 ayah = 0;
    bool operator==(const TableOfContentsAyahResult&) const = default;
};

/// The query was empty: every surah is listed.
struct TableOfContentsAllResult {
    bool operator==(const TableOfContentsAllResult&) const = default;
};

/// The outcome of one quick search over the surah list.
using TableOfContentsSearchResult =
    std::variant<TableOfContentsSurahsResult, TableOfContentsAyahResult, TableOfContentsAllResult>;

} // namespace tarvilo
