#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>

namespace tarvilo {

/// One ayah of the mushaf: surah and ayah number. Ordered by surah, then ayah.
struct AyahLocation {
    qint64 surah = 0;
    qint64 ayah = 0;

    /// "surah:ayah" in decimal, for example "2:255".
    QString key() const;
    /// The location of a key: exactly two decimal integers (an optional sign, no spaces) joined by one
    /// colon, both above 0; none for anything else.
    static std::optional<AyahLocation> fromKey(QStringView key);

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
