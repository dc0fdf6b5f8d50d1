/*
 * Maps bookmark folders to what the interface shows of them: a title and a colour token.
 * `markerToken` goes from an ayah to its bookmark, from there to the bookmark's folder, and lets
 * `folderToken` translate that folder's colour.
 */
#include "library/BookmarkFolderDisplay.h"

#include "reader/library/BookmarkLibrary.h"

#include <algorithm>

namespace tarvilo {

QString displayName(const BookmarkFolder& folder) {
    if (folder.preset) {
        // The switch has no default, so a preset matched by no case falls through to the stored
        // name.
        switch (*folder.preset) {
        case BookmarkFolderPreset::memorization:
            return qtTrId("bookmark.folder.memorization");
        case BookmarkFolderPreset::reflection:
            return qtTrId("bookmark.folder.reflection");
        case BookmarkFolderPreset::review:
            return qtTrId("bookmark.folder.review");
        }
    }
    return folder.name.value_or(QString());
}

std::optional<TarviloBookmarkFolderToken> markerToken(const BookmarkLibrary& library,
                                                      const MushafAyahKey& ayah) {
    const std::optional<Bookmark> bookmark = library.bookmark(ayah);
    if (!bookmark) {
        return std::nullopt;
    }
    const auto& folders = library.folders();
    const auto folder = std::find_if(folders.begin(), folders.end(), [&](const BookmarkFolder& candidate) {
        // An empty `folderID` equals no candidate's id, so a bookmark without a folder ends in the
        // custom token below, just like one whose folder is not listed.
        return bookmark->folderID == candidate.id;
    });
    if (folder == folders.end()) {
        return TarviloBookmarkFolderToken::bookmarkFolderCustom;
    }
    return folderToken(folder->color);
}

TarviloBookmarkFolderToken folderToken(BookmarkFolderColor color) {
    // The token names sound like presets, but only the colour counts: a user's own folder coloured
    // gold gets `bookmarkFolderReflection`.
    switch (color) {
    case BookmarkFolderColor::sage:
        return TarviloBookmarkFolderToken::bookmarkFolderMemorization;
    case BookmarkFolderColor::gold:
        return TarviloBookmarkFolderToken::bookmarkFolderReflection;
    case BookmarkFolderColor::ribbon:
        return TarviloBookmarkFolderToken::bookmarkFolderReview;
    case BookmarkFolderColor::textMuted:
        return TarviloBookmarkFolderToken::bookmarkFolderCustom;
    }
    return TarviloBookmarkFolderToken::bookmarkFolderCustom;
}

} // namespace tarvilo
