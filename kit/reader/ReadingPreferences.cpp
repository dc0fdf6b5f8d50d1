/*
 * Turns the reading preferences into compact JSON and back, and keeps the font scale on its grid
 * of tenths. Decoding starts from a default record and passes each key through one helper, which
 * either fills the field, leaves its default or fails the whole record. The scale takes a detour
 * through a local variable, because it may enter the record only through the normalising setter.
 * Writer and reader share the key constants, so renaming one makes values stored under the old
 * name read as missing.
 */
#include "reader/ReadingPreferences.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

const QString kTheme = QStringLiteral("theme");
const QString kFontScale = QStringLiteral("fontScale");
const QString kMushaf = QStringLiteral("mushaf");
const QString kShowsTranslationOnAyahTap = QStringLiteral("showsTranslationOnAyahTap");
const QString kPageMode = QStringLiteral("pageMode");
const QString kTranslation = QStringLiteral("translation");
const QString kReadingMode = QStringLiteral("readingMode");
const QString kTafsirId = QStringLiteral("tafsirId");
const QString kLongTextSize = QStringLiteral("longTextSize");
const QString kReciterId = QStringLiteral("reciterId");
const QString kShowsTajweed = QStringLiteral("showsTajweed");

bool isAbsent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

std::optional<bool> boolean(const QJsonValue& value) {
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::optional<double> number(const QJsonValue& value) {
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

/// Reads one key into `field`. A missing key leaves the default; an undecodable value leaves the default
/// too, unless the key is `required` to decode, which answers false.
template <class T, class Decode>
bool read(const QJsonObject& object, const QString& key, T& field, Decode decode, bool required) {
    // QJsonObject::value gives an undefined value for a missing key, so missing and null keys take
    // the same path and succeed even when the key is required.
    const QJsonValue value = object.value(key);
    if (isAbsent(value)) {
        return true;
    }
    // The decoder answers with an optional, and `field` is assigned only on success, so a failed
    // decode can't leave it half changed.
    const auto decoded = decode(value);
    if (!decoded) {
        return !required;
    }
    field = *decoded;
    return true;
}

} // namespace

// The initialisers follow the order in which the members are declared, which differs from the
// parameter order: translation comes before pageMode, and fontScale_ is last.
ReadingPreferences::ReadingPreferences(ReadingTheme theme, double fontScale, MushafEdition mushaf,
                                       bool showsTranslationOnAyahTap, PageDisplayMode pageMode,
                                       IndonesianTranslation translation, ReadingMode readingMode,
                                       std::optional<QString> tafsirId, ReadingTextSize longTextSize,
                                       std::optional<QString> reciterId, bool showsTajweed)
    : theme(theme), mushaf(mushaf), showsTranslationOnAyahTap(showsTranslationOnAyahTap),
      translation(translation), pageMode(pageMode), readingMode(readingMode), tafsirId(std::move(tafsirId)),
      longTextSize(longTextSize), reciterId(std::move(reciterId)), showsTajweed(showsTajweed),
      fontScale_(normalizedFontScale(fontScale)) {}

double ReadingPreferences::normalizedFontScale(double scale) {
    // This comes first because NaN compares false with everything and would slip past the lower
    // bound below; infinities also give the default rather than a limit.
    if (!std::isfinite(scale)) {
        return defaultFontScale;
    }
    if (scale <= fontScaleMinimum) {
        return fontScaleMinimum;
    }
    // Rounding removes the drift of repeated steps: 1.1 + 0.1 gives 1.2000000000000002, which
    // becomes 12 / 10 = 1.2. A value of 1.26 gives 12.6, then 13, then 1.3. The cap yields 14 /
    // 10, which equals fontScaleMaximum exactly, so canIncreaseFontScale() turns false there.
    return std::round(std::min(scale, fontScaleMaximum) * 10) / 10;
}

QByteArray ReadingPreferences::toJson() const {
    QJsonObject object{
        {kTheme, theme.toJson()},
        {kFontScale, fontScale_},
        {kMushaf, mushaf.toJson()},
        {kShowsTranslationOnAyahTap, showsTranslationOnAyahTap},
        {kPageMode, pageMode.toJson()},
        {kTranslation, translation.toJson()},
        {kReadingMode, readingMode.toJson()},
        {kLongTextSize, longTextSize.toJson()},
        {kShowsTajweed, showsTajweed},
    };
    // An unset id is left out rather than written as null; fromJson then keeps its default of
    // none, so the record survives a round trip.
    if (tafsirId) {
        object.insert(kTafsirId, *tafsirId);
    }
    if (reciterId) {
        object.insert(kReciterId, *reciterId);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ReadingPreferences> ReadingPreferences::fromJson(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Empty input is a parse error too, and a valid document with an array at its root is refused
    // as well.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    ReadingPreferences preferences;
    double scale = defaultFontScale;
    // The outer optional says whether decoding worked and the inner one is the field's own value.
    // A number under "tafsirId" therefore gives an empty outer optional and the field stays none,
    // while an empty string is kept as a set id.
    const auto optionalText = [](const QJsonValue& value) {
        return value.isString() ? std::optional<std::optional<QString>>(value.toString()) : std::nullopt;
    };
    // The chain stops at the first required key that fails. Reads passed false answer true
    // whatever they find, so they can't end it.
    const bool decoded =
        read(object, kTheme, preferences.theme, ReadingTheme::fromJson, true) &&
        read(object, kFontScale, scale, number, true) &&
        read(object, kMushaf, preferences.mushaf, MushafEdition::fromJson, false) &&
        read(object, kShowsTranslationOnAyahTap, preferences.showsTranslationOnAyahTap, boolean, true) &&
        read(object, kPageMode, preferences.pageMode, PageDisplayMode::fromJson, true) &&
        read(object, kTranslation, preferences.translation, IndonesianTranslation::fromJson, false) &&
        read(object, kReadingMode, preferences.readingMode, ReadingMode::fromJson, false) &&
        read(object, kTafsirId, preferences.tafsirId, optionalText, false) &&
        read(object, kLongTextSize, preferences.longTextSize, ReadingTextSize::fromJson, false) &&
        read(object, kReciterId, preferences.reciterId, optionalText, false) &&
        read(object, kShowsTajweed, preferences.showsTajweed, boolean, false);
    if (!decoded) {
        return std::nullopt;
    }
    // A stored number outside the range is corrected, not refused: 5 becomes 1.4 and 0.3 becomes
    // 0.8.
    preferences.setFontScale(scale);
    return preferences;
}

} // namespace tarvilo
