/*
 * Chooses between page-font glyphs and plain text for a whole ayah. resolve walks the words, gets
 * each page's font name from the registry and has hasGlyphs test the word against that font; the
 * first word that fails ends the walk and discards those gathered so far.
 */
#include "reader/widget/WidgetArabic.h"

#include "design/tokens/TarviloTextStyle.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageFontRegistry.h"

#include <QRawFont>
#include <algorithm>

namespace tarvilo {

WidgetArabic WidgetArabic::resolve(const WidgetSnapshot::DailyAyah& ayah, MushafPageFontRegistry* fonts) {
    const WidgetArabic plain{Text{ayah.arabicText}};
    if (!fonts || ayah.words.empty()) {
        return plain;
    }
    Qpc qpc;
    for (const WidgetSnapshot::DailyAyah::Word& word : ayah.words) {
        const std::optional<QString> name = fonts->fontName(word.page);
        if (!name || !hasGlyphs(word.glyph, *name, *fonts)) {
            return plain;
        }
        qpc.words.push_back({word.glyph, *name, word.text});
    }
    return {qpc};
}

bool WidgetArabic::hasGlyphs(const QString& glyph, const QString& fontName, MushafPageFontRegistry& fonts) {
    const qreal size = TarviloTextStyle(TarviloTextStyle::quranPage).spec().size;
    const QRawFont raw = QRawFont::fromFont(MushafNamedFont::fontOfSize(fontName, size, fonts.registrar()));
    // Font matching may silently substitute another font, so the name of the font actually loaded
    // is compared.
    if (!raw.isValid() || MushafNamedFont::postScriptName(raw) != fontName) {
        return false;
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(glyph);
    // Index 0 is a font's missing-glyph entry. The count is taken against code points, so a
    // surrogate pair counts as one.
    return glyphs.size() == glyph.toUcs4().size() &&
           std::none_of(glyphs.begin(), glyphs.end(), [](quint32 index) { return index == 0; });
}

} // namespace tarvilo
