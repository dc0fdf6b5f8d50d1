#pragma once

#include "design/TarviloThemeID.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "reader/memorization/MushafLineCover.h"
#include "reader/mushaf/MushafCurvedPlacement.h"
#include "reader/mushaf/MushafHighlight.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageLabels.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

struct MushafTajweedLayer;

/// Everything one drawn mushaf page depends on besides its fonts. The page view and the spread view keep one
/// of these per page and make a new scene from it whenever it changes.
struct MushafPageInputs {
    /// Which side of the page the spread's fold shadow lies on; `none` for a page shown alone.
    enum class Fold { none, left, right };

    MushafPageContent content;
    MushafPageLabels labels;
    TarviloThemeID theme = TarviloThemeID::light;
    /// Points per design unit.
    qreal scale = 1;
    MushafCurvedPlacement curvedPlacement = MushafCurvedPlacement::spread;
    MushafHighlight highlight;
    /// The reading-position ribbon at the page's top-left corner.
    bool showsRibbon = false;
    /// Underlined on its words.
    std::optional<MushafAyahKey> lastReadAyah;
    /// The bookmark-folder colour of an ayah; none (or an empty function) when it is not bookmarked.
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> bookmarkToken;
    /// Whether surah frames take taps (the owner listens for them).
    bool surahTappable = false;
    /// The tajweed words of the page and their font: ayah words it holds are drawn as coloured tajweed
    /// text; none draws every word from the page font.
    std::shared_ptr<const MushafTajweedLayer> tajweed;
    /// Colour-glyph words (Madinah 1441 H) show their tajweed palette.
    bool colorGlyphTajweed = false;
    /// The memorization cover of this page.
    std::optional<MushafLineCover> cover;
    Fold fold = Fold::none;
};

} // namespace tarvilo
