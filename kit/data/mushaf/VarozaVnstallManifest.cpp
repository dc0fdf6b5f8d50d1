/*
 * Turns an install manifest into JSON text and back, and adds up its font sizes. Writing and
 * reading share the key constants, so both directions agree on the member names. Reading is all or
 * nothing: the first member that fails its test makes decode return none instead of a partly
 * filled manifest. The version is only carried along, so a caller has to ask isSupportedVersion
 * itself.
 */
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

/// A JSON number that is a whole 64-bit integerValue; none for fractions, out-of-range numbers and other
/// types.
std::optional<qint64> integerValue(const QJsonValue& value) {
    return jsonInteger(value);
}

std::optional<qint64> nonNegativeInteger(const QJsonValue& value) {
    const auto number = integerValue(value);
    return number && *number >= 0 ? number : std::nullopt;
}

/// A name that stays inside the folder it is joined to.
bool isPlainFileName(const QString& name) {
    // Only the whole names "." and ".." are refused, so "a..ttf" passes while "../a.ttf" fails on
    // its slash. The backslash is refused too because Windows treats it as a separator.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString encodeDate(const QDateTime& date) {
    // The appended Z is true only because the date was moved to UTC first: 07:00:00 at UTC+7 is
    // written as 00:00:00Z. Fractions of a second are dropped, so a date that has them does not
    // compare equal after a round trip.
    return date.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QLatin1Char('Z');
}

// The instant is built in UTC from the written fields, so the local zone (its daylight-saving gaps and
// repeated hours) never changes which moment a text names.
std::optional<QDateTime> decodeDate(const QJsonValue& value) {
    static const QRegularExpression form(
        QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})Z$)"));
    if (!value.isString()) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = form.match(value.toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto field = [&match](int index) { return match.capturedView(index).toInt(); };
    const QDate date(field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    // The pattern only counts digits, so 2024-02-30 or 24:00:00 gets this far and is refused here.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time, QTimeZone::utc());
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
    // A missing member and a null both mean a per-page font, which takes its name from the page.
    // Any other value must be a plain file name, or the font and with it the whole manifest is
    // refused.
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
        // Compares by subtraction because the addition itself could overflow, which is undefined
        // for signed integers. With `total` at kMaximum - 5, a size of 5 still adds up to exactly
        // kMaximum, while a size of 6 saturates. The test for a positive size comes first because
        // subtracting a negative one from kMaximum would overflow.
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
    const auto version = integerValue(object.value(kVersion));
    const auto installedAt = decodeDate(object.value(kInstalledAt));
    const QJsonValue fonts = object.value(kFonts);
    if (!version || !installedAt || !fonts.isArray()) {
        return std::nullopt;
    }
    VarozaVnstallManifest manifest;
    manifest.version = *version;
    manifest.installedAt = *installedAt;
    const QJsonValue edition = object.value(kEdition);
    // Without an edition, or with null, the manifest keeps the default from its declaration. A
    // value that is present but not an edition fails the decode instead of falling back to that
    // default.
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
        // decodeFont lets no negative size through, so the subtraction cannot overflow. Where
        // fontBytes saturates, decode refuses, so the sum for a freshly decoded manifest is exact.
        if (!font || total > kMaximum - font->size) {
            return std::nullopt;
        }
        total += font->size;
        manifest.fonts.push_back(*font);
    }
    return manifest;
}

} // namespace tarvilo
