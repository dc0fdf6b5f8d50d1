#pragma once

#include "data/search/TableOfContentsSurahEntry.h"

namespace tarvilo {

/// One ayah that a query names: its surah's table-of-contents entry and an ayah number between 1 and
/// the entry's verse count.
struct SearchReference {
    TableOfContentsSurahEntry surah;
    qint64 ayah = 0;

    bool operator==(const SearchReference&) const = default;
};

} // namespace tarvilo
