#pragma once

#include <QtGlobal>

namespace tarvilo {

/// One ayah whose search key holds every token of a query.
struct SearchIndexHit {
    qint64 surah = 0;
    qint64 ayah = 0;

    bool operator==(const SearchIndexHit&) const = default;
};

} // namespace tarvilo
