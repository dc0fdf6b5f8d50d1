#pragma once

#include <QHashFunctions>
#include <QtGlobal>
#include <compare>
#include <cstddef>
#include <functional>

namespace tarvilo {

/// One ayah of the reading progress. Ordered by surah, then ayah.
struct LibraryAyah {
    qint64 surah = 0;
    qint64 ayah = 0;

    bool operator==(const LibraryAyah&) const = default;
    auto operator<=>(const LibraryAyah&) const = default;
};

inline size_t qHash(const LibraryAyah& ayah, size_t seed = 0) noexcept {
    return ::qHash(ayah.surah, seed) ^ (::qHash(ayah.ayah, seed) * 31u);
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::LibraryAyah> {
    size_t operator()(const tarvilo::LibraryAyah& ayah) const noexcept { return tarvilo::qHash(ayah); }
};
