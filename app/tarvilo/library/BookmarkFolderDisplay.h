#pragma once

#include "data/library/BookmarkFolder.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QString>
#include <optional>

namespace tarvilo {

class BookmarkLibrary;

/// The title of a folder: the interface's name of a built-in folder in the current language, the user's
/// name of a custom one, or the empty string when it has none.
QString displayName(const BookmarkFolder& folder);

/// The colour name a folder of `color` is drawn in (its dot, its bookmarks' markers).
TarviloBookmarkFolderToken folderToken(BookmarkFolderColor color);

/// The colour name of the ayah's bookmark marker: none without a bookmark; the name matching the colour
/// of its folder (not the preset); the custom name for a bookmark in no folder or in a folder that is not
/// listed.
std::optional<TarviloBookmarkFolderToken> markerToken(const BookmarkLibrary& library,
                                                      const MushafAyahKey& ayah);

} // namespace tarvilo
