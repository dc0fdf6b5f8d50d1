#pragma once

#include "reader/ReadingMode.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/mushaf/MushafTajweedSupport.h"

#include <optional>

namespace tarvilo {

/// What tajweed colouring the active page source can offer the reading menu.
struct AaMenuTajweed {
    MushafTajweedSupport support = MushafTajweedSupport::layer;
    bool isDataAvailable = false;

    /// Decided by the glyph source's edition in the ayah reading mode when the source has one, else by the
    /// source's own edition: madinah1441 colours through its fonts (always available), madinah1405 through
    /// the tajweed layer and indopak15 not at all, both available exactly when the source has tajweed data.
    /// Without a source: the layer, without data.
    static AaMenuTajweed make(const std::optional<MushafPageSource>& source, ReadingMode readingMode);

    /// The tajweed switch shows on only while the reader wants it and the colours can be drawn.
    bool switchIsOn(bool showsTajweed) const;
    bool switchIsEnabled() const;
    /// The localization key of the switch's hint.
    const char* hintKey() const;
    /// The legend is shown under the switch while it is on and the colours come from the layer.
    bool showsLegend(bool showsTajweed) const;

    bool operator==(const AaMenuTajweed&) const = default;
};

} // namespace tarvilo
