/*
 * Builds QFont objects from PostScript names by asking the font registrar for the matching family,
 * weight and slant. The overloads without a registrar use the shared one, and the fractional-size
 * variant starts from the whole-pixel font and changes only its size. The reverse lookup reads the
 * name from a raw font's own name table.
 */
#include "reader/mushaf/MushafNamedFont.h"

#include "design/tokens/TarviloTextStyle.h"
#include "platform/FontRegistrar.h"
#include "platform/OpenTypeNameTable.h"

#include <QRawFont>

namespace tarvilo {

QFont MushafNamedFont::font(const QString& name, int pixelSize) {
    return font(name, pixelSize, FontRegistrar::shared());
}

QFont MushafNamedFont::font(const QString& name, int pixelSize, const FontRegistrar& registrar) {
    QFont font;
    if (const std::optional<FontRegistration> registered = registrar.registeredFont(name)) {
        // Fonts of one family can differ in weight and slant, so the family alone would not pick
        // out the registered font.
        font.setFamilies({registered->family()});
        font.setWeight(static_cast<QFont::Weight>(registered->weight));
        font.setItalic(registered->italic);
    } else {
        font.setFamilies({name});
    }
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QFont MushafNamedFont::fontOfSize(const QString& name, qreal pixelSize) {
    return fontOfSize(name, pixelSize, FontRegistrar::shared());
}

QFont MushafNamedFont::fontOfSize(const QString& name, qreal pixelSize, const FontRegistrar& registrar) {
    // The size 1 is a placeholder, since setting a point size replaces the pixel size.
    QFont sized = font(name, 1, registrar);
    // Pixel sizes are whole numbers; a point size carries the fraction.
    sized.setPointSizeF(TarviloTextStyle::pointSizeForPixels(pixelSize));
    return sized;
}

QString MushafNamedFont::postScriptName(const QRawFont& raw) {
    if (!raw.isValid()) {
        return {};
    }
    return OpenTypeNameTable::postScriptName(raw.fontTable("name")).value_or(QString());
}

} // namespace tarvilo
