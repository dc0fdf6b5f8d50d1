/*
 * Reads the two-case row value through `std::get_if`, so asking a row for the other case gives
 * none instead of throwing.
 */
#include "reader/ayah/AyahListRow.h"

#include <QHashFunctions>

namespace tarvilo {

std::optional<qint64> AyahListRow::headerSurah() const {
    if (const auto* header = std::get_if<SurahHeader>(&value)) {
        return header->surah;
    }
    return std::nullopt;
}

std::optional<MushafAyahKey> AyahListRow::ayahKey() const {
    if (const auto* ayah = std::get_if<Ayah>(&value)) {
        return ayah->key;
    }
    return std::nullopt;
}

size_t qHash(const AyahListRow& row, size_t seed) noexcept {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, static_cast<int>(row.value.index()));
    if (const auto* header = std::get_if<AyahListRow::SurahHeader>(&row.value)) {
        return combine(seed, header->surah);
    }
    // A row that is not a header must hold an ayah here; a third case in the variant would make
    // `std::get` throw inside this noexcept function and end the program.
    const auto& key = std::get<AyahListRow::Ayah>(row.value).key;
    seed = combine(seed, key.surah);
    return combine(seed, key.ayah);
}

} // namespace tarvilo
