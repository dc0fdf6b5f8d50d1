#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

namespace tarvilo {

/// One row of the verse-by-verse list: the header of a surah, or one ayah. The row value is its own identity
/// (list element and scroll position).
struct AyahListRow {
    struct SurahHeader {
        qint64 surah = 0;
        bool operator==(const SurahHeader&) const = default;
    };
    struct Ayah {
        MushafAyahKey key;
        bool operator==(const Ayah&) const = default;
    };

    std::variant<SurahHeader, Ayah> value;

    static AyahListRow surahHeader(qint64 surah) { return {SurahHeader{surah}}; }
    static AyahListRow ayah(MushafAyahKey key) { return {Ayah{key}}; }

    /// The surah number of a header row, else none.
    std::optional<qint64> headerSurah() const;
    /// The ayah of an ayah row, else none.
    std::optional<MushafAyahKey> ayahKey() const;

    bool operator==(const AyahListRow&) const = default;
};

/// Combines the case index (0 for a header, 1 for an ayah), then the surah number, then the ayah number.
size_t qHash(const AyahListRow& row, size_t seed = 0) noexcept;

} // namespace tarvilo

template <> struct std::hash<tarvilo::AyahListRow> {
    size_t operator()(const tarvilo::AyahListRow& row) const noexcept { return tarvilo::qHash(row); }
};
