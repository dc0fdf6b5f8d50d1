#include "reader/widget/WidgetSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <limits>

namespace tarvilo {

namespace {

/// Thrown inside decoding when the document does not have the snapshot's form.
struct Malformed {};

QJsonValue required(const QJsonObject& object, const QString& name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull()) {
        throw Malformed{};
    }
    return value;
}

qint64 integer(const QJsonValue& value) {
    if (!value.isDouble()) {
        throw Malformed{};
    }
    // A number that is not integral or does not fit answers each default with itself.
    const qint64 low = value.toInteger(std::numeric_limits<qint64>::min());
    const qint64 high = value.toInteger(std::numeric_limits<qint64>::max());
    if (low != high) {
        throw Malformed{};
    }
    return low;
}

QString text(const QJsonValue& value) {
    if (!value.isString()) {
        throw Malformed{};
    }
    return value.toString();
}

QJsonObject object(const QJsonValue& value) {
    if (!value.isObject()) {
        throw Malformed{};
    }
    return value.toObject();
}

QJsonArray array(const QJsonValue& value) {
    if (!value.isArray()) {
        throw Malformed{};
    }
    return value.toArray();
}

qint64 requiredInteger(const QJsonObject& object, const QString& name) {
    return integer(required(object, name));
}

QString requiredText(const QJsonObject& object, const QString& name) { return text(required(object, name)); }

std::optional<QJsonValue> optional(const QJsonObject& object, const QString& name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return value;
}

std::optional<qint64> optionalInteger(const QJsonObject& object, const QString& name) {
    const std::optional<QJsonValue> value = optional(object, name);
    return value ? std::optional<qint64>(integer(*value)) : std::nullopt;
}

WidgetSnapshot::LastRead decodeLastRead(const QJsonObject& json) {
    return {requiredInteger(json, QStringLiteral("page")),       requiredInteger(json, QStringLiteral("surah")),
            requiredText(json, QStringLiteral("surahName")),     requiredText(json, QStringLiteral("surahNameArabic")),
            optionalInteger(json, QStringLiteral("ayah")),       optionalInteger(json, QStringLiteral("juz"))};
}

WidgetSnapshot::Khatam decodeKhatam(const QJsonObject& json) {
    return {requiredInteger(json, QStringLiteral("readPages")), requiredInteger(json, QStringLiteral("totalPages")),
            requiredInteger(json, QStringLiteral("completedCount"))};
}

WidgetSnapshot::DailyAyah decodeDailyAyah(const QJsonObject& json) {
    WidgetSnapshot::DailyAyah daily;
    daily.date = requiredText(json, QStringLiteral("date"));
    daily.surah = requiredInteger(json, QStringLiteral("surah"));
    daily.ayah = requiredInteger(json, QStringLiteral("ayah"));
    daily.surahName = requiredText(json, QStringLiteral("surahName"));
    daily.page = requiredInteger(json, QStringLiteral("page"));
    daily.arabicText = requiredText(json, QStringLiteral("arabicText"));
    for (const QJsonValue& value : array(required(json, QStringLiteral("words")))) {
        const QJsonObject word = object(value);
        daily.words.push_back({requiredInteger(word, QStringLiteral("page")),
                               requiredText(word, QStringLiteral("glyph")),
                               requiredText(word, QStringLiteral("text"))});
    }
    daily.translation = requiredText(json, QStringLiteral("translation"));
    daily.translator = requiredText(json, QStringLiteral("translator"));
    daily.attribution = requiredText(json, QStringLiteral("attribution"));
    return daily;
}

QJsonObject encodeDailyAyah(const WidgetSnapshot::DailyAyah& daily) {
    QJsonArray words;
    for (const WidgetSnapshot::DailyAyah::Word& word : daily.words) {
        words.append(QJsonObject{{QStringLiteral("page"), word.page},
                                 {QStringLiteral("glyph"), word.glyph},
                                 {QStringLiteral("text"), word.text}});
    }
    return QJsonObject{{QStringLiteral("date"), daily.date},
                       {QStringLiteral("surah"), daily.surah},
                       {QStringLiteral("ayah"), daily.ayah},
                       {QStringLiteral("surahName"), daily.surahName},
                       {QStringLiteral("page"), daily.page},
                       {QStringLiteral("arabicText"), daily.arabicText},
                       {QStringLiteral("words"), words},
                       {QStringLiteral("translation"), daily.translation},
                       {QStringLiteral("translator"), daily.translator},
                       {QStringLiteral("attribution"), daily.attribution}};
}

} // namespace

double WidgetSnapshot::Khatam::fraction() const {
    if (totalPages < 1) {
        return 0;
    }
    return std::min(1.0, static_cast<double>(readPages) / static_cast<double>(totalPages));
}

QString WidgetSnapshot::DailyAyah::reference() const {
    return QStringLiteral("QS. %1: %2").arg(surahName).arg(ayah);
}

QByteArray WidgetSnapshot::encoded() const {
    // QJsonObject keeps its members sorted by name, which gives the stable member order.
    QJsonObject json;
    QJsonArray daily;
    for (const DailyAyah& entry : dailyAyahs) {
        daily.append(encodeDailyAyah(entry));
    }
    json.insert(QStringLiteral("dailyAyahs"), daily);
    if (khatam) {
        json.insert(QStringLiteral("khatam"), QJsonObject{{QStringLiteral("readPages"), khatam->readPages},
                                                          {QStringLiteral("totalPages"), khatam->totalPages},
                                                          {QStringLiteral("completedCount"), khatam->completedCount}});
    }
    if (lastRead) {
        QJsonObject last{{QStringLiteral("page"), lastRead->page},
                         {QStringLiteral("surah"), lastRead->surah},
                         {QStringLiteral("surahName"), lastRead->surahName},
                         {QStringLiteral("surahNameArabic"), lastRead->surahNameArabic}};
        if (lastRead->ayah) {
            last.insert(QStringLiteral("ayah"), *lastRead->ayah);
        }
        if (lastRead->juz) {
            last.insert(QStringLiteral("juz"), *lastRead->juz);
        }
        json.insert(QStringLiteral("lastRead"), last);
    }
    if (theme) {
        json.insert(QStringLiteral("theme"), theme->rawValue());
    }
    json.insert(QStringLiteral("version"), version);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<WidgetSnapshot> WidgetSnapshot::decode(const QByteArray& bytes) noexcept {
    try {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            return std::nullopt;
        }
        const QJsonObject json = document.object();
        WidgetSnapshot snapshot;
        snapshot.version = requiredInteger(json, QStringLiteral("version"));
        if (snapshot.version != currentVersion) {
            return std::nullopt;
        }
        if (const std::optional<QJsonValue> theme = optional(json, QStringLiteral("theme"))) {
            snapshot.theme = ReadingTheme::fromJson(*theme);
            if (!snapshot.theme) {
                return std::nullopt;
            }
        }
        if (const std::optional<QJsonValue> last = optional(json, QStringLiteral("lastRead"))) {
            snapshot.lastRead = decodeLastRead(object(*last));
        }
        if (const std::optional<QJsonValue> khatam = optional(json, QStringLiteral("khatam"))) {
            snapshot.khatam = decodeKhatam(object(*khatam));
        }
        for (const QJsonValue& value : array(required(json, QStringLiteral("dailyAyahs")))) {
            snapshot.dailyAyahs.push_back(decodeDailyAyah(object(value)));
        }
        return snapshot;
    } catch (...) {
        // Malformed documents, and anything that fails on the way, are no snapshot.
        return std::nullopt;
    }
}

std::optional<WidgetSnapshot::DailyAyah> WidgetSnapshot::dailyAyah(const QString& dayKey) const {
    const auto found = std::find_if(dailyAyahs.begin(), dailyAyahs.end(),
                                    [&](const DailyAyah& entry) { return entry.date == dayKey; });
    return found == dailyAyahs.end() ? std::nullopt : std::optional<DailyAyah>(*found);
}

} // namespace tarvilo
