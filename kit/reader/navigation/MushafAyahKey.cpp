/*
 * Builds ayah keys from words and from JSON, writes them back to JSON and hashes them.
 */
#include "reader/navigation/MushafAyahKey.h"

#include "data/mushaf/MushafModels.h"
#include "data/storage/JsonInteger.h"

#include <QHashFunctions>

namespace tarvilo {

namespace {

const QString kSurahKey = QStringLiteral("surah");
const QString kAyahKey = QStringLiteral("ayah");

} // namespace

MushafAyahKey::MushafAyahKey(const MushafWord& word) : surah(word.surah), ayah(word.ayah) {}

QJsonObject MushafAyahKey::toJson() const {
    return QJsonObject{{kSurahKey, surah}, {kAyahKey, ayah}};
}

std::optional<MushafAyahKey> MushafAyahKey::fromJson(const QJsonValue& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const std::optional<qint64> surah = jsonInteger(object.value(kSurahKey));
    const std::optional<qint64> ayah = jsonInteger(object.value(kAyahKey));
    // Half a key identifies no ayah, so one unreadable number discards the other as well.
    if (!surah || !ayah) {
        return std::nullopt;
    }
    return MushafAyahKey(*surah, *ayah);
}

size_t qHash(const MushafAyahKey& key, size_t seed) noexcept {
    // Covers the same two fields that equality compares, so equal keys hash alike; the `std::hash`
    // specialization also comes through here, with seed 0.
    return qHashMulti(seed, key.surah, key.ayah);
}

} // namespace tarvilo
