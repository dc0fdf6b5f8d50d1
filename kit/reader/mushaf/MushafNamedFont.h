#pragma once

#include <QFont>
#include <QString>

class QRawFont;

namespace tarvilo {

class FontRegistrar;

/// Qt fonts for the PostScript names that the page-font registry and the tajweed font hand out.
class MushafNamedFont {
public:
    /// The font named `name` at `pixelSize`: the family, weight and slant of the font registered with that
    /// PostScript name, else `name` taken as a family. No font merging (a glyph the font lacks never comes
    /// from another font), no hinting (advances and outlines as designed), kerning on. A name nobody knows
    /// gives the font Qt substitutes.
    static QFont font(const QString& name, int pixelSize);
    static QFont font(const QString& name, int pixelSize, const FontRegistrar& registrar);
    /// The same at a fractional size in logical pixels, kept exact (28 × 0.85 stays 23.8, not 24).
    static QFont fontOfSize(const QString& name, qreal pixelSize);
    static QFont fontOfSize(const QString& name, qreal pixelSize, const FontRegistrar& registrar);

    /// The PostScript name of the font file behind `raw`; empty when it has none.
    static QString postScriptName(const QRawFont& raw);
};

} // namespace tarvilo
