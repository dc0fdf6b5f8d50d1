#pragma once

#include "design/TarviloThemeID.h"
#include "reader/mushaf/MushafColorGlyphInk.h"

namespace tarvilo {

/// Which palette of a colour font a page is drawn with, and the colour each layer gets from it.
class MushafColorGlyphPalette {
public:
    MushafColorGlyphPalette() = delete;

    /// Tajweed colours: palette 1 on dark paper, 0 otherwise; plain text: 4 on dark paper, 3 otherwise.
    static int index(TarviloThemeID theme, bool tajweed);

    /// The ink of palette entry `entry` in palette `palette`: the foreground for the foreground entry, for a
    /// palette or entry outside the tables, and for any entry whose colour equals entry 0 of the same
    /// palette (entry 0 is the text colour); otherwise that entry's colour.
    static MushafColorGlyphInk ink(int entry, int palette, const MushafColorGlyphTables& tables);
};

} // namespace tarvilo
