#include "reader/navigation/MushafAyahKey.h"

#include "data/mushaf/MushafModels.h"

#include <QHashFunctions>

namespace tarvilo {

namespace {

const QString kSurahKey = QStringLiteral("surah");
const QString kAyahKey = QStringLiteral("ayah");

/// The integer a JSON number holds exactly; none for text, booleans, fractions and out-of-range numbers.
std::optional<qint64> integerValue(const QJsonValue& value) {
    // toInteger answers its fallback for anything that is not a whole number in range: two different
    // fallbacks tell that case from a stored 0 or 1.
    const qint64 integer = value.toInteger(0);
    if (integer != value.toInteger(1)) {
        return std::nullopt;
    }
    return integer;
}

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
    const std::optional<qint64> surah = integerValue(object.value(kSurahKey));
    const std::optional<qint64> ayah = integerValue(object.value(kAyahKey));
    if (!surah || !ayah) {
        return std::nullopt;
    }
    return MushafAyahKey(*surah, *ayah);
}

size_t qHash(const MushafAyahKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.surah, key.ayah);
}

} // namespace tarvilo
