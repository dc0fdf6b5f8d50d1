#pragma once

#include "reader/navigation/MushafAyahKey.h"

namespace tarvilo {

/// A bookmark dot on a page line: the line's number and the bookmarked ayah that begins on it.
struct BookmarkedAyahMarker {
    qint64 line = 0;
    MushafAyahKey ayah;

    bool operator==(const BookmarkedAyahMarker&) const = default;
};

} // namespace tarvilo
