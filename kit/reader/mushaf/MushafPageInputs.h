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
    /// Tells bookmark functions apart, as functions cannot be compared: inputs with the same nonzero
    /// revision answer alike for every ayah. Whoever sets a new function gives it `newBookmarkRevision()`;
    /// 0 says nothing, so two functions of revision 0 count as different.
    quint64 bookmarkRevision = 0;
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

    /// A revision no function has had before in this process.
    static quint64 newBookmarkRevision();

    /// Whether `a` and `b` make the same scene: every field equal (the last-read ayah as far as the page
    /// shows its words), the tajweed layer the same object, and either both without a bookmark function or
    /// both with one of the same nonzero revision.
    static bool drawAlike(const MushafPageInputs& a, const MushafPageInputs& b);
};

} // namespace tarvilo
