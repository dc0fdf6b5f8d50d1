/*
 * Turns a text style into a font with its tracking and extra line spacing. A style's enumerator
 * picks its row of design numbers; the font is built from that row at a scale, and the two format
 * functions add the spacing, one from the row's line height, the other from a fixed ratio. Sizes
 * are designed in logical pixels but set on the font in points, so both conversions share one
 * reading of the primary screen's DPI.
 */
#include "design/tokens/TarviloTextStyle.h"

#include "design/tokens/RawValueTable.h"
#include "design/tokens/TarviloComponentMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tarvilo {

namespace {

constexpr RawValueTable<TarviloTextStyle, 13> kTextStyleRawValues{{
    "quran-page",
    "quran-ayat",
    "quran-poster",
    "quran-label",
    "logo-display",
    "logo-icon",
    "title",
    "wordmark",
    "heading",
    "body",
    "body-strong",
    "label",
    "caption",
}};

using Family = TarviloFontFamily;

// Indexed directly by enumerator value, so rows must keep the enum's order and a new style needs
// its row at the same place. Row 6, for instance, is `title`: size 32, line height 40, weight 800,
// letter spacing -0.01 of the size.
const TarviloTextStyle::Spec kSpecs[] = {
    {Family::quran, 22.5, 38, 400, 0}, {Family::quran, 28, 56, 400, 0},    {Family::quran, 32, 60, 400, 0},
    {Family::quran, 15, 24, 400, 0},   {Family::logo, 168, 184.8, 700, 0}, {Family::logo, 62, 62, 700, 0},
    {Family::ui, 32, 40, 800, -0.01},  {Family::ui, 22, 28, 700, 0},       {Family::ui, 17, 24, 700, 0},
    {Family::ui, 14, 21, 400, 0},      {Family::ui, 15, 23, 600, 0},       {Family::ui, 12, 16, 700, 0},
    {Family::ui, 12, 16, 400, 0},
};

qreal logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

const std::vector<TarviloTextStyle>& TarviloTextStyle::allCases() {
    return kTextStyleRawValues.allCases();
}

std::optional<TarviloTextStyle> TarviloTextStyle::fromRawValue(const QString& rawValue) {
    return kTextStyleRawValues.fromRawValue(rawValue);
}

QString TarviloTextStyle::rawValue() const {
    return kTextStyleRawValues.rawValue(*this);
}

const TarviloTextStyle::Spec& TarviloTextStyle::spec() const {
    return kSpecs[value_];
}

// Size, weight and upright style are set on whichever face was chosen, replacing what the fallback
// font carried.
QFont TarviloTextStyle::font(qreal scale, const std::optional<QString>& installedName) const {
    const Spec& style = spec();
    QFont font = installedName ? QFont(*installedName) : style.family.fallbackFont();
    font.setPointSizeF(pointSizeForPixels(style.size * scale));
    font.setWeight(fontWeight(style.weight));
    font.setStyle(QFont::StyleNormal);
    return font;
}

TarviloTextFormat TarviloTextStyle::format() const {
    const Spec& style = spec();
    // `title` gets a tracking of -0.01 × 32 = -0.32 and a line spacing of 40 − 32 = 8; `logoIcon`,
    // with 62 for both size and line height, gets 0.
    TarviloTextFormat format{font(1), style.letterSpacingEm * style.size,
                             std::max<qreal>(0, style.lineHeight - style.size)};
    format.font.setLetterSpacing(QFont::AbsoluteSpacing, format.tracking);
    return format;
}

TarviloTextFormat TarviloTextStyle::longTextFormat(qreal scale) const {
    const Spec& style = spec();
    const qreal size = style.size * scale;
    // Tracking and line spacing both grow with the scaled size: `body` at scale 2 has size 28 and
    // a line spacing of 9.8.
    TarviloTextFormat format{font(scale), style.letterSpacingEm * size,
                             size * TarviloComponentMetrics::longTextLineSpacingRatio};
    format.font.setLetterSpacing(QFont::AbsoluteSpacing, format.tracking);
    return format;
}

QFont::Weight TarviloTextStyle::fontWeight(int weight) {
    switch (weight) {
    case 400:
        return QFont::Normal;
    case 600:
        return QFont::DemiBold;
    case 700:
        return QFont::Bold;
    case 800:
        return QFont::ExtraBold;
    default:
        // Qt's weights share the 100 to 900 scale; other values keep their number.
        return static_cast<QFont::Weight>(std::clamp(weight, 1, 1000));
    }
}

qreal TarviloTextStyle::pointSizeForPixels(qreal logicalPixels) {
    // A point is 1/72 inch: at 96 dpi, 14 logical pixels become 10.5 points.
    return logicalPixels * 72.0 / logicalDpi();
}

qreal TarviloTextStyle::pixelSizeOf(const QFont& font) {
    // Qt reports a pixel size of -1 for a font sized in points, as `font()` sizes them, so those
    // are converted back: 10.5 points at 96 dpi give 14.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * logicalDpi() / 72.0;
}

} // namespace tarvilo
