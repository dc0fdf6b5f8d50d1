#pragma once

#include <QHashFunctions>
#include <QtGlobal>
#include <compare>
#include <cstddef>
#include <functional>

namespace tarvilo {

/// One ayah of the mushaf: surah and ayah number. Ordered by surah, then ayah.
struct AyahLocation {
    qint64 surah = 0;
    qint64 ayah = 0;

    bool operator==(const AyahLocation&) const = default;
    auto operator<=>(const AyahLocation&) const = default;
};

inline size_t qHash(const AyahLocation& location, size_t seed = 0) noexcept {
    return qHashMulti(seed, location.surah, location.ayah);
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::AyahLocation> {
    std::size_t operator()(const tarvilo::AyahLocation& location) const noexcept {
        return tarvilo::qHash(location);
    }
};
