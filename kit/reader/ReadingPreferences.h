#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/MushafEdition.h"
#include "reader/ReadingMode.h"
#include "reader/ReadingTextSize.h"
#include "reader/ReadingTheme.h"
#include "reader/mushaf/PageDisplayMode.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarvilo {

/// The reader's settings record. Every field is freely settable except the font scale, which changes only
/// through the operations that keep it normalised (one of 0.8, 0.9, ... 1.4).
///
/// Stored as one JSON object with the keys "theme", "fontScale", "mushaf", "showsTranslationOnAyahTap",
/// "pageMode", "translation", "readingMode", "tafsirId" (only when set), "longTextSize", "reciterId" (only
/// when set) and "showsTajweed".
class ReadingPreferences {
public:
    static constexpr double fontScaleMinimum = 0.8;
    static constexpr double fontScaleMaximum = 1.4;
    static constexpr double fontScaleStep = 0.1;
    static constexpr double defaultFontScale = 1.0;

    ReadingTheme theme = ReadingTheme::light;
    MushafEdition mushaf = MushafEdition::madinah1405;
    /// Tapping an ayah also opens its translation card.
    bool showsTranslationOnAyahTap = true;
    IndonesianTranslation translation = IndonesianTranslation::kemenag;
    PageDisplayMode pageMode = PageDisplayMode::automatic;
    ReadingMode readingMode = ReadingMode::mushaf;
    /// None until a tafsir is chosen.
    std::optional<QString> tafsirId;
    ReadingTextSize longTextSize = ReadingTextSize::standard;
    /// None until a reciter is chosen.
    std::optional<QString> reciterId;
    bool showsTajweed = false;

    /// The defaults of a fresh install.
    ReadingPreferences() = default;
    /// Every value as given, the font scale normalised.
    ReadingPreferences(ReadingTheme theme, double fontScale, MushafEdition mushaf,
                       bool showsTranslationOnAyahTap, PageDisplayMode pageMode,
                       IndonesianTranslation translation, ReadingMode readingMode,
                       std::optional<QString> tafsirId, ReadingTextSize longTextSize,
                       std::optional<QString> reciterId, bool showsTajweed);

    /// The size factor of the mushaf page.
    double fontScale() const { return fontScale_; }
    void setFontScale(double scale) { fontScale_ = normalizedFontScale(scale); }
    void increaseFontScale() { setFontScale(fontScale_ + fontScaleStep); }
    void decreaseFontScale() { setFontScale(fontScale_ - fontScaleStep); }
    bool canIncreaseFontScale() const { return fontScale_ < fontScaleMaximum; }
    bool canDecreaseFontScale() const { return fontScale_ > fontScaleMinimum; }

    /// 1.0 for a value that is not finite, 0.8 for anything up to 0.8, else the value capped at 1.4 and
    /// rounded to tenths (halves away from zero).
    static double normalizedFontScale(double scale);

    bool operator==(const ReadingPreferences&) const = default;

    /// The UTF-8 JSON form.
    QByteArray toJson() const;
    /// Decodes the JSON form key by key: a missing (or null) key takes its default; an undecodable
    /// "theme", "fontScale", "showsTranslationOnAyahTap" or "pageMode" fails the whole record (none), an
    /// undecodable value of any other key takes that key's default alone. Extra keys are ignored.
    static std::optional<ReadingPreferences> fromJson(const QByteArray& data);

private:
    double fontScale_ = defaultFontScale;
};

} // namespace tarvilo
