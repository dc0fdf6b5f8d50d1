/*
 * Chooses a palette number from the theme and text style, and resolves a palette entry to an ink.
 * Lookups that find no colour fall back to the foreground, so ink() has a result for out-of-range
 * numbers too.
 */
#include "reader/mushaf/MushafColorGlyphPalette.h"

namespace tarvilo {

int MushafColorGlyphPalette::index(TarviloThemeID theme, bool tajweed) {
    const bool dark = theme == TarviloThemeID::dark;
    if (tajweed) {
        return dark ? 1 : 0;
    }
    return dark ? 4 : 3;
}

MushafColorGlyphInk MushafColorGlyphPalette::ink(int entry, int palette,
                                                 const MushafColorGlyphTables& tables) {
    if (entry == MushafColorGlyphTables::foregroundIndex) {
        return MushafColorGlyphInk::ink();
    }
    const auto color = tables.color(palette, entry);
    if (!color || color == tables.color(palette, 0)) {
        return MushafColorGlyphInk::ink();
    }
    return MushafColorGlyphInk::palette(*color);
}

} // namespace tarvilo
