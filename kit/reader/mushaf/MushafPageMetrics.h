#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "design/tokens/TarviloLayout.h"
#include "reader/mushaf/MushafCurvedPlacement.h"

#include <QtGlobal>

namespace tarvilo {

/// The one source of mushaf page geometry: a page designed on a 480 by 704 grid with a 384-unit text block
/// and fifteen 38-unit lines, every length that design value times `scale` (points per design unit). A window
/// size or font scale change only changes `scale`.
struct MushafPageMetrics {
    qreal scale = 1;
    MushafCurvedPlacement curvedPlacement = MushafCurvedPlacement::spread;
    /// The page layout whose fonts are drawn; chooses the word and basmalah font scales.
    MushafLayoutEdition edition = MushafLayoutEdition::madinah1405;

    /// Member-wise; a NaN scale is never equal.
    bool operator==(const MushafPageMetrics&) const = default;

    /// The word size of an edition's font relative to the design word size.
    static qreal wordFontScale(MushafLayoutEdition edition);
    /// The basmalah size of an edition's font relative to its word size.
    static qreal basmalahGlyphScale(MushafLayoutEdition edition);
    static constexpr qreal defaultBasmalahGlyphScale = 1.5;
    static constexpr qreal tajweedFontScale = 0.77;
    static constexpr int linesPerPage = TarviloLayout::linesPerPage;

    qreal pageWidth() const { return TarviloLayout::pageWidth * scale; }
    qreal pageHeight() const { return TarviloLayout::pageHeight * scale; }
    qreal textBlockWidth() const { return TarviloLayout::textBlockWidth * scale; }
    qreal lineHeight() const { return TarviloLayout::lineHeight * scale; }

    /// The design word size (the quran-page text style) at this scale and edition.
    qreal wordFontSize() const;
    qreal tajweedWordFontSize() const { return wordFontSize() * tajweedFontScale; }
    /// The quran-label text style's size at this scale.
    qreal labelFontSize() const;
    /// The quran-label text style's line height at this scale.
    qreal headerHeight() const;
    qreal footerHeight() const { return 26 * scale; }

    qreal pagePaddingTop() const { return 10 * scale; }
    qreal pagePaddingHorizontal() const { return 16 * scale; }
    qreal pagePaddingBottom() const { return 6 * scale; }
    qreal headerPaddingHorizontal() const { return 6 * scale; }
    qreal innerPaddingVertical() const { return 10 * scale; }
    qreal innerPaddingHorizontal() const { return 14 * scale; }
    /// The page's corner radius.
    qreal pageRadius() const { return 4 * scale; }
    qreal outerFrameWidth() const { return 1.5 * scale; }
    qreal innerFrameWidth() const { return 1 * scale; }
    qreal bandWidth() const { return 5 * scale; }
    qreal ayahBandHorizontalPad() const { return 4 * scale * 0.5; }
    qreal highlightRadius() const { return 4 * scale; }
    qreal naturalWordGap() const { return 4 * scale; }
    qreal tajweedMinimumWordGap() const { return 4 * scale; }
    qreal coverVerticalInset() const { return 4 * scale; }
    qreal coverStrokeWidth() const { return 1 * scale; }

    qreal surahFrameWidth() const { return 310 * scale; }
    qreal surahFrameHeight() const { return lineHeight(); }
    /// The outer rectangle's border.
    qreal surahFrameStroke() const { return 1.5 * scale; }
    /// The inner rectangle's border.
    qreal surahFrameInnerStroke() const { return 1 * scale; }
    /// The inner rectangle's inset from the outer one.
    qreal surahFrameGap() const { return 4 * scale; }
    /// The side of each diamond ornament.
    qreal surahOrnamentSize() const { return 14 * scale; }
    /// From the frame's side edge to a diamond's centre.
    qreal surahOrnamentInset() const { return 22 * scale; }
    qreal surahNameFontSize() const { return 19 * scale; }

    qreal ribbonWidth() const { return 18 * scale; }
    qreal ribbonHeight() const { return 58 * scale; }
    qreal ribbonLeading() const { return 36 * scale; }
    /// Negative: the ribbon starts above the page's top edge.
    qreal ribbonTop() const { return -4 * scale; }
    qreal ribbonClearance() const { return 8 * scale; }
    qreal lastReadUnderlineHeight() const { return 1.5 * scale; }
    qreal lastReadUnderlineInset() const { return 1 * scale; }
    qreal bookmarkDotSize() const { return 8 * scale; }
    qreal bookmarkDotEdgeInset() const { return 4 * scale; }
    /// From the page's centre line to a bookmark dot's centre, beside the text block.
    qreal bookmarkDotCenterOffset() const {
        return (pageWidth() - textBlockWidth()) * 0.5 - bookmarkDotEdgeInset() - bookmarkDotSize() * 0.5;
    }

    /// The height of one row: on a curved page with `spread` placement the rows share the height of fifteen
    /// lines; otherwise one line.
    qreal rowHeight(qint64 lineCount, bool isCurved) const;
    /// The word size on a curved page, else the word size times the edition's basmalah scale.
    qreal basmalahFontSize(bool isCurved) const;
    /// Where the header's leading label starts: beyond the ribbon when the page shows it.
    qreal headerLeadingLabelX(bool showsRibbon) const;
    /// `headerLeadingLabelX` less the page's horizontal padding.
    qreal headerLeadingInset(bool showsRibbon) const {
        return headerLeadingLabelX(showsRibbon) - pagePaddingHorizontal();
    }
};

} // namespace tarvilo
