#include "data/mushaf/VarozaVnstallManifest.h"

#include "data/storage/JsonInteger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
#include <limits>

namespace tarvilo {

namespace {

const QString kVersion = QStringLiteral("version");
const QString kInstalledAt = QStringLiteral("installedAt");
const QString kFonts = QStringLiteral("fonts");
const QString kEdition = QStringLiteral("edition");
const QString kPage = QStringLiteral("page");
const QString kSize = QStringLiteral("size");
const QString kSha256 = QStringLiteral("sha256");
const QString kFileName = QStringLiteral("fileName");

constexpr qint64 kMaximum = std::numeric_limits<qint64>::max();

/// A JSON number that is a whole 64-bit integer; none for fractions, out-of-range numbers and other types.
std::optional<qint64> integer(const QJsonValue& value) {
    return jsonInteger(value);
}

std::optional<qint64> nonNegativeInteger(const QJsonValue& value) {
    const auto number = integer(value);
    return number && *number >= 0 ? number : std::nullopt;
}

/// A name that stays inside the folder it is joined to.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString encodeDate(const QDateTime& date) {
    return date.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QLatin1Char('Z');
}

std::optional<QDateTime> decodeDate(const QJsonValue& value) {
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$)"));
    const QString text = value.toString();
    if (!value.isString() || !form.match(text).hasMatch()) {
        return std::nullopt;
    }
    QDateTime date = QDateTime::fromString(text.chopped(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!date.isValid()) {
        return std::nullopt;
    }
    date.setTimeZone(QTimeZone::utc());
    return date;
}

std::optional<VarozaVnstallManifest::Font> decodeFont(const QJsonValue& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const auto page = nonNegativeInteger(object.value(kPage));
    const auto size = nonNegativeInteger(object.value(kSize));
    const QJsonValue sha256 = object.value(kSha256);
    if (!page || !size || !sha256.isString()) {
        return std::nullopt;
    }
    VarozaVnstallManifest::Font font{*page, *size, sha256.toString(), std::nullopt};
    const QJsonValue fileName = object.value(kFileName);
    if (!fileName.isUndefined() && !fileName.isNull()) {
        if (!fileName.isString() || !isPlainFileName(fileName.toString())) {
            return std::nullopt;
        }
        font.fileName = fileName.toString();
    }
    return font;
}

} // namespace

QString VarozaVnstallManifest::Font::resolvedFileName() const {
    return fileName.value_or(QStringLiteral("p%1.ttf").arg(page));
}

qint64 VarozaVnstallManifest::fontBytes() const {
    qint64 total = 0;
    for (const Font& font : fonts) {
        if (font.size > 0 && total > kMaximum - font.size) {
            return kMaximum;
        }
        total += font.size;
    }
    return total;
}

QJsonObject VarozaVnstallManifest::toJson() const {
    QJsonArray fontArray;
    for (const Font& font : fonts) {
        QJsonObject object{{kPage, font.page}, {kSize, font.size}, {kSha256, font.sha256}};
        if (font.fileName) {
            object.insert(kFileName, *font.fileName);
        }
        fontArray.append(object);
    }
    return QJsonObject{{kVersion, version},
                       {kInstalledAt, encodeDate(installedAt)},
                       {kFonts, fontArray},
                       {kEdition, edition.toJson()}};
}

QByteArray VarozaVnstallManifest::encoded() const {
    // QJsonObject keeps its keys sorted, so the text lists them in key order.
    return QJsonDocument(toJson()).toJson(QJsonDocument::Indented);
}

std::optional<VarozaVnstallManifest> VarozaVnstallManifest::decode(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const auto version = integer(object.value(kVersion));
    const auto installedAt = decodeDate(object.value(kInstalledAt));
    const QJsonValue fonts = object.value(kFonts);
    if (!version || !installedAt || !fonts.isArray()) {
        return std::nullopt;
    }
    VarozaVnstallManifest manifest;
    manifest.version = *version;
    manifest.installedAt = *installedAt;
    const QJsonValue edition = object.value(kEdition);
    if (!edition.isUndefined() && !edition.isNull()) {
        const auto decoded = MushafLayoutEdition::fromJson(edition);
        if (!decoded) {
            return std::nullopt;
        }
        manifest.edition = *decoded;
    }
    qint64 total = 0;
    for (const QJsonValue& value : fonts.toArray()) {
        const auto font = decodeFont(value);
        if (!font || total > kMaximum - font->size) {
            return std::nullopt;
        }
        total += font->size;
        manifest.fonts.push_back(*font);
    }
    return manifest;
}

} // namespace tarvilo
