/*
 * Derives the page measures that take more than one multiplication: font sizes that combine a text
 * style with an edition factor, the row height and the start of the header label. The lengths grow
 * in proportion to `scale`, so a scale of 0 makes them 0.
 */
#include "reader/mushaf/MushafPageMetrics.h"

#include "design/tokens/TarviloTextStyle.h"

#include <algorithm>

namespace tarvilo {

namespace {

/// The label line height, read from the text style once per process.
qreal baseHeaderHeight() {
    static const qreal height = TarviloTextStyle(TarviloTextStyle::quranLabel).spec().lineHeight;
    return height;
}

} // namespace

qreal MushafPageMetrics::wordFontScale(MushafLayoutEdition edition) {
    switch (edition) {
    case MushafLayoutEdition::madinah1405:
        return 1.0;
    case MushafLayoutEdition::madinah1441:
        return 0.85;
    case MushafLayoutEdition::indopak15:
        return 0.785;
    }
    return 1.0;
}

qreal MushafPageMetrics::basmalahGlyphScale(MushafLayoutEdition edition) {
    switch (edition) {
    case MushafLayoutEdition::madinah1405:
        return 1.5;
    case MushafLayoutEdition::madinah1441:
        return 1.1;
    case MushafLayoutEdition::indopak15:
        return 1.0;
    }
    return defaultBasmalahGlyphScale;
}

qreal MushafPageMetrics::wordFontSize() const {
    return scale * TarviloTextStyle(TarviloTextStyle::quranPage).spec().size * wordFontScale(edition);
}

qreal MushafPageMetrics::labelFontSize() const {
    return TarviloTextStyle(TarviloTextStyle::quranLabel).spec().size * scale;
}

qreal MushafPageMetrics::headerHeight() const {
    return baseHeaderHeight() * scale;
}

qreal MushafPageMetrics::rowHeight(qint64 lineCount, bool isCurved) const {
    // Eight rows on a spread curved page at scale 1 are 15 * 38 / 8 = 71.25 units high. The check
    // on `lineCount` keeps an empty page from dividing by zero.
    if (isCurved && lineCount > 0 && curvedPlacement == MushafCurvedPlacement::spread) {
        return linesPerPage * lineHeight() / static_cast<qreal>(lineCount);
    }
    return lineHeight();
}

qreal MushafPageMetrics::basmalahFontSize(bool isCurved) const {
    // On a flat madinah1441 page the two factors multiply: 0.85 * 1.1 = 0.935 of the design word
    // size.
    return isCurved ? wordFontSize() : wordFontSize() * basmalahGlyphScale(edition);
}

qreal MushafPageMetrics::headerLeadingLabelX(bool showsRibbon) const {
    // At scale 1 the label starts at 16 + 6 = 22, or beside the ribbon at 36 + 18 + 8 = 62.
    const qreal plain = pagePaddingHorizontal() + headerPaddingHorizontal();
    return showsRibbon ? std::max(plain, ribbonLeading() + ribbonWidth() + ribbonClearance()) : plain;
}

} // namespace tarvilo
