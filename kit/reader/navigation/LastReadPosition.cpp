/*
 * Converts the reading position to compact JSON and back. Writing leaves out unset fields. Reading
 * gives either a whole position or none: a field that is present but malformed rejects the record
 * instead of being skipped.
 */
#include "reader/navigation/LastReadPosition.h"

#include "data/storage/JsonInteger.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarvilo {

namespace {

const QString kPageKey = QStringLiteral("page");
const QString kLastReadAyahKey = QStringLiteral("ayah");
const QString kSourceKey = QStringLiteral("source");

// A missing key reads as undefined and an explicit JSON null as null; both mean the field is not
// set.
bool isAbsentValue(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

} // namespace

LastReadPosition::LastReadPosition(qint64 page, std::optional<MushafAyahKey> ayah,
                                   std::optional<LastReadSource> source)
    : page(page), ayah(ayah), source(ayah ? source : std::nullopt) {}

QByteArray LastReadPosition::toJson() const {
    QJsonObject object{{kPageKey, page}};
    if (ayah) {
        object.insert(kLastReadAyahKey, ayah->toJson());
    }
    if (source) {
        object.insert(kSourceKey, toRawValue(*source));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<LastReadPosition> LastReadPosition::fromJson(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const std::optional<qint64> page = jsonInteger(object.value(kPageKey));
    if (!page) {
        return std::nullopt;
    }
    // Filled field by field, not through the constructor that drops a lone source, so {"page": 3,
    // "source": "audio"} decodes with its source and no ayah. The page is not range-checked
    // either: 0 or a negative number comes through, and callers must clamp it.
    LastReadPosition position;
    position.page = *page;
    const QJsonValue ayah = object.value(kLastReadAyahKey);
    if (!isAbsentValue(ayah)) {
        position.ayah = MushafAyahKey::fromJson(ayah);
        if (!position.ayah) {
            return std::nullopt;
        }
    }
    const QJsonValue source = object.value(kSourceKey);
    if (!isAbsentValue(source)) {
        position.source = source.isString() ? lastReadSourceFromRawValue(source.toString()) : std::nullopt;
        if (!position.source) {
            return std::nullopt;
        }
    }
    return position;
}

} // namespace tarvilo
