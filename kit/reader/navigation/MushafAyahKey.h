#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QtGlobal>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>

namespace tarvilo {

struct MushafWord;

/// The identity of one ayah, the same in every edition (page numbers differ between editions, ayah keys do
/// not). No range is checked. Ordered by surah, then ayah.
///
/// Stored inside saved records as the JSON object {"surah": <integer>, "ayah": <integer>}.
struct MushafAyahKey {
    qint64 surah = 0;
    qint64 ayah = 0;

    MushafAyahKey() = default;
    MushafAyahKey(qint64 surah, qint64 ayah) : surah(surah), ayah(ayah) {}
    /// The ayah the word belongs to.
    explicit MushafAyahKey(const MushafWord& word);

    bool operator==(const MushafAyahKey&) const = default;
    auto operator<=>(const MushafAyahKey&) const = default;

    /// {"surah": surah, "ayah": ayah}.
    QJsonObject toJson() const;
    /// Decodes an object holding integers under both "surah" and "ayah" (other keys are ignored); none for
    /// anything else: not an object, a key missing, a value that is not an integral number.
    static std::optional<MushafAyahKey> fromJson(const QJsonValue& value);
};

size_t qHash(const MushafAyahKey& key, size_t seed = 0) noexcept;

} // namespace tarvilo

template <> struct std::hash<tarvilo::MushafAyahKey> {
    size_t operator()(const tarvilo::MushafAyahKey& key) const noexcept { return tarvilo::qHash(key); }
};
