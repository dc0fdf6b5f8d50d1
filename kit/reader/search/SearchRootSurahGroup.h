#pragma once

#include "reader/search/SearchRootAyah.h"

namespace tarvilo {

/// The ayahs of one surah in a root's detail, ascending.
struct SearchRootSurahGroup {
    qint64 surah = 0;
    QString surahName;
    std::vector<SearchRootAyah> ayahs;

    qint64 count() const { return static_cast<qint64>(ayahs.size()); }

    bool operator==(const SearchRootSurahGroup&) const = default;
};

} // namespace tarvilo
