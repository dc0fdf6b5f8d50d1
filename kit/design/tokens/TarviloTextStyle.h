#pragma once

#include "design/tokens/TarviloFontFamily.h"
#include "design/tokens/TarviloTextFormat.h"

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The thirteen named text styles of the interface. Sizes and line heights are in points, which are Qt
/// logical pixels.
class TarviloTextStyle {
public:
    enum Value : unsigned char {
        quranPage,
        quranAyat,
        quranPoster,
        quranLabel,
        logoDisplay,
        logoIcon,
        title,
        wordmark,
        heading,
        body,
        bodyStrong,
        label,
        caption
    };

    struct Spec {
        TarviloFontFamily family;
        qreal size;
        qreal lineHeight;
        /// On the 100 to 900 weight scale.
        int weight;
        /// Letter spacing as a fraction of the size.
        qreal letterSpacingEm;

        bool operator==(const Spec&) const = default;
    };

    constexpr TarviloTextStyle(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<TarviloTextStyle>& allCases();
    /// The style whose hyphenated raw value ("body-strong") equals `rawValue` exactly, else none.
    static std::optional<TarviloTextStyle> fromRawValue(const QString& rawValue);
    QString rawValue() const;

    const Spec& spec() const;

    /// The style's font at `size` × `scale`: the family's installed name when there is one (registering the
    /// shipped fonts first), else its system fallback face; with the style's weight. No letter spacing.
    QFont font(qreal scale = 1) const { return font(scale, spec().family.installedName()); }
    /// The same with the installed family name given (none: the fallback face).
    QFont font(qreal scale, const std::optional<QString>& installedName) const;

    /// The style as set on interface text: the font at scale 1, a tracking of letter spacing × size and a
    /// line spacing of line height − size (never below 0).
    TarviloTextFormat format() const;
    /// The style as set on long reading text at `scale`: with s = size × scale, the font at `scale`, a
    /// tracking of letter spacing × s and a line spacing of s × 0.35; the style's own line height is unused.
    TarviloTextFormat longTextFormat(qreal scale) const;

    /// The Qt weight of a weight on the 100 to 900 scale: 400 regular, 600 demi-bold, 700 bold, 800
    /// extra-bold.
    static QFont::Weight fontWeight(int weight);
    /// The font point size that draws `logicalPixels` high on the primary screen (96 dpi without one).
    static qreal pointSizeForPixels(qreal logicalPixels);
    /// The size in logical pixels that `font` draws at (the inverse of `pointSizeForPixels`).
    static qreal pixelSizeOf(const QFont& font);

private:
    Value value_;
};

} // namespace tarvilo
