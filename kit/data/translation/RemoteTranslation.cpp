/*
 * Decodes one entry of the service's list into a RemoteTranslation. fromJson() reads each member
 * through string() or integer(), which fetch it with required() and then check its type. Every
 * failure ends in fail(), which puts "list: " before the text and throws.
 */
#include "data/translation/RemoteTranslation.h"

#include "data/storage/JsonInteger.h"
#include "data/translation/QuranEncError.h"

#include <QJsonObject>
#include <cmath>

namespace tarvilo {

namespace {

// Marked noreturn because integer() ends with a call to it and has no value to return there.
[[noreturn]] void fail(const QString& description) {
    throw QuranEncError::malformedResponse(QStringLiteral("list: ") + description);
}

QJsonValue required(const QJsonObject& entry, const QString& name) {
    const auto found = entry.constFind(name);
    if (found == entry.constEnd()) {
        fail(QStringLiteral("kunci \"%1\" tidak ada").arg(name));
    }
    // A member that is present as null is returned like any other; the type check of the caller
    // rejects it.
    return *found;
}

QString string(const QJsonObject& entry, const QString& name) {
    const QJsonValue value = required(entry, name);
    if (!value.isString()) {
        fail(QStringLiteral("kunci \"%1\" bukan teks").arg(name));
    }
    return value.toString();
}

qint64 integer(const QJsonObject& entry, const QString& name) {
    const QJsonValue value = required(entry, name);
    // A whole number within 64 bits; a fraction or a number out of range is not an integer.
    if (const std::optional<qint64> number = jsonInteger(value)) {
        return *number;
    }
    fail(QStringLiteral("kunci \"%1\" bukan bilangan bulat").arg(name));
}

} // namespace

RemoteTranslation RemoteTranslation::fromJson(const QJsonValue& value) {
    if (!value.isObject()) {
        fail(QStringLiteral("entri terjemahan bukan objek"));
    }
    const QJsonObject entry = value.toObject();
    RemoteTranslation translation;
    // Members are checked in this order and the first failure ends the decoding: an entry with
    // only "key" fails with "list: kunci "version" tidak ada".
    translation.key = string(entry, QStringLiteral("key"));
    translation.version = string(entry, QStringLiteral("version"));
    translation.title = string(entry, QStringLiteral("title"));
    translation.description = string(entry, QStringLiteral("description"));
    translation.languageCode = string(entry, QStringLiteral("language_iso_code"));
    translation.lastUpdate = integer(entry, QStringLiteral("last_update"));
    return translation;
}

} // namespace tarvilo
