/*
 * Turns the bytes of the feed into an AppRelease, or throws. release() reads the keys through
 * small helpers that throw through malformed(), so past each read the value has the right type. It
 * checks the type of each key it uses first, then the version, then the address, so a feed with
 * several faults reports a wrong type before an unreadable version or an untrusted address.
 * Optional values of the right type but without use are dropped instead of failing the feed.
 */
#include "data/appupdate/AppReleaseDecoding.h"

#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/AppVersion.h"
#include "data/storage/JsonInteger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace tarvilo {

namespace {

// Being [[noreturn]], it can end a branch in a function that must return a value.
[[noreturn]] void malformed(const QString& description) {
    throw AppUpdateError::malformedResponse(QStringLiteral("latest.json: ") + description);
}

// An absent key reads as Undefined and an explicit null as Null. Both count as missing, but only a
// required key throws, so callers reading an optional key must test for both.
QJsonValue member(const QJsonObject& object, const QString& name, bool required) {
    const QJsonValue value = object.value(name);
    if (required && (value.isUndefined() || value.isNull())) {
        malformed(QStringLiteral("kunci \"%1\" tidak ada").arg(name));
    }
    return value;
}

QString requiredString(const QJsonObject& object, const QString& name) {
    const QJsonValue value = member(object, name, true);
    if (!value.isString()) {
        malformed(QStringLiteral("kunci \"%1\" bukan teks").arg(name));
    }
    return value.toString();
}

std::optional<QString> optionalString(const QJsonObject& object, const QString& name) {
    const QJsonValue value = member(object, name, false);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        malformed(QStringLiteral("kunci \"%1\" bukan teks").arg(name));
    }
    return value.toString();
}

/// 2024-05-01T08:00:00Z or with an offset (no fractions), else 2024-05-01 as midnight UTC, else none.
std::optional<QDateTime> releaseDate(const QString& text) {
    // Qt::ISODate accepts more forms than the feed may use, fractions of a second among them, so
    // the patterns settle the form before Qt parses the text.
    static const QRegularExpression dateTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
    static const QRegularExpression dateOnly(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (dateTime.match(text).hasMatch()) {
        const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
        // The pattern still lets impossible values such as month 13 through; those are invalid
        // here and end as none, because the date-only pattern cannot match a text with a time. A
        // valid 2024-05-01T08:00:00+07:00 becomes 01:00 UTC.
        if (parsed.isValid()) {
            return parsed.toUTC();
        }
    }
    if (dateOnly.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid()) {
            return QDateTime(date, QTime(0, 0), Qt::UTC);
        }
    }
    return std::nullopt;
}

} // namespace

AppRelease AppReleaseDecoding::release(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        malformed(
            QStringLiteral("JSON tidak sah pada posisi %1: %2").arg(error.offset).arg(error.errorString()));
    }
    if (!document.isObject()) {
        malformed(QStringLiteral("dokumen bukan objek"));
    }
    const QJsonObject object = document.object();

    AppRelease release;
    release.version = requiredString(object, QStringLiteral("version"));
    const QJsonValue build = member(object, QStringLiteral("build"), true);
    if (build.isString()) {
        release.build = build.toString();
    } else if (const std::optional<qint64> number = jsonInteger(build)) {
        // The number 412 and the string "412" give the same build text.
        release.build = QString::number(*number);
    } else {
        malformed(QStringLiteral("kunci \"build\" bukan teks atau bilangan bulat"));
    }
    const QJsonValue size = member(object, QStringLiteral("size"), false);
    // A size of the wrong type rejects the whole feed although the key is optional; zero or a
    // negative number passes here and is dropped below.
    std::optional<qint64> sizeValue;
    if (!size.isUndefined() && !size.isNull()) {
        sizeValue = jsonInteger(size);
        if (!sizeValue) {
            malformed(QStringLiteral("kunci \"size\" bukan bilangan bulat"));
        }
    }
    const QString url = requiredString(object, QStringLiteral("url"));
    const std::optional<QString> notes = optionalString(object, QStringLiteral("notes"));
    const std::optional<QString> releasedAt = optionalString(object, QStringLiteral("releasedAt"));

    // Only the success of the parse matters here; the release keeps its texts. A build text that
    // is no integer still passes, since parse() treats it as no build.
    if (!AppVersion::parse(release.version, QStringView(release.build))) {
        throw AppUpdateError::malformedResponse(QStringLiteral("versi tidak terbaca"));
    }
    // StrictMode makes a malformed address invalid, where QUrl's default mode would try to repair
    // it and the trust check would judge the repaired form.
    release.url = QUrl(url, QUrl::StrictMode);
    if (!release.url.isValid() || !AppRelease::isTrusted(release.url)) {
        throw AppUpdateError::untrustedURL();
    }
    if (notes) {
        const QString trimmed = notes->trimmed();
        if (!trimmed.isEmpty()) {
            release.notes = trimmed;
        }
    }
    if (sizeValue && *sizeValue > 0) {
        release.size = sizeValue;
    }
    if (releasedAt) {
        release.releasedAt = releaseDate(*releasedAt);
    }
    return release;
}

} // namespace tarvilo
