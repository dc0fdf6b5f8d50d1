/*
 * Maps the page source and reading mode to the way tajweed colours can be drawn, and derives the
 * state of the switch, its hint and the legend from that.
 */
#include "readingmenu/AaMenuTajweed.h"

#include <QtGlobal>

namespace tarvilo {

AaMenuTajweed AaMenuTajweed::make(const std::optional<MushafPageSource>& source, ReadingMode readingMode) {
    if (!source) {
        return {MushafTajweedSupport::layer, false};
    }
    MushafLayoutEdition deciding = source->edition;
    // A madinah1405 source with a madinah1441 glyph source gives the layer in mushaf mode and the
    // font palette in ayah mode. The data flag still comes from the outer source.
    if (readingMode == ReadingMode::ayah && source->glyphSource) {
        deciding = source->glyphSource->edition;
    }
    const bool hasTajweedData = source->tajweed != nullptr;
    switch (deciding) {
    case MushafLayoutEdition::madinah1441:
        return {MushafTajweedSupport::fontPalette, true};
    case MushafLayoutEdition::madinah1405:
        return {MushafTajweedSupport::layer, hasTajweedData};
    case MushafLayoutEdition::indopak15:
        return {MushafTajweedSupport::unsupported, hasTajweedData};
    }
    // Reaching this point is undefined behaviour, so a new edition needs its own case above.
    Q_UNREACHABLE();
    return {};
}

bool AaMenuTajweed::switchIsEnabled() const {
    return support != MushafTajweedSupport::unsupported && isDataAvailable;
}

bool AaMenuTajweed::switchIsOn(bool showsTajweed) const {
    return showsTajweed && switchIsEnabled();
}

const char* AaMenuTajweed::hintKey() const {
    // Tested first, so an edition that cannot colour says so even when tajweed data exists.
    if (support == MushafTajweedSupport::unsupported) {
        return "aa.tajweed.unsupported";
    }
    if (!isDataAvailable) {
        return "aa.tajweed.unavailable";
    }
    if (support == MushafTajweedSupport::fontPalette) {
        return "aa.tajweed.fontPalette";
    }
    return "aa.tajweed.hint";
}

bool AaMenuTajweed::showsLegend(bool showsTajweed) const {
    return showsTajweed && support == MushafTajweedSupport::layer && isDataAvailable;
}

} // namespace tarvilo
