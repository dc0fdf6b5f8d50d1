#pragma once

#include <QHashFunctions>
#include <compare>
#include <cstddef>
#include <functional>

namespace tarvilo {

/// One ayah of the data layer: surah number and ayah number within the surah. Ordered by surah, then ayah.
struct AyahLocation {
    qint64 surah = 0;
    qint64 ayah = 0;

    auto operator<=>(const AyahLocation&) const = default;
};

inline size_t qHash(const AyahLocation& location, size_t seed = 0) noexcept {
    return qHashMulti(seed, location.surah, location.ayah);
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::AyahLocation> {
    size_t operator()(const tarvilo::AyahLocation& location) const noexcept {
        return tarvilo::qHash(location);
    }
};
