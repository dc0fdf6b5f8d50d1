#pragma once

#include "reader/mushaf/BookmarkedAyahMarker.h"
#include "reader/mushaf/MushafPageContent.h"

#include <functional>
#include <vector>

namespace tarvilo {

/// Finds the lines of a page that carry a bookmark marker.
struct BookmarkedAyahMarkers {
    /// In row order, one marker per ayah line: for the first bookmarked ayah that begins on the line (its
    /// word of position 1 is drawn there). Header and basmalah rows carry none, and an ayah that began on an
    /// earlier line or page has none here. `isBookmarked` is called on the caller's thread.
    static std::vector<BookmarkedAyahMarker>
    markers(const MushafPageContent& content, const std::function<bool(const MushafAyahKey&)>& isBookmarked);
};

} // namespace tarvilo
