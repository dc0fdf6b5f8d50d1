#pragma once

#include "data/library/BookmarkFolderColor.h"
#include "data/library/BookmarkFolderPreset.h"

#include <QString>
#include <optional>

namespace tarvilo {

/// A bookmark folder: one of the three built-in ones (a preset, no name) or one the user made (a name, no
/// preset). Identified by `id`.
struct BookmarkFolder {
    /// The row id in the library database.
    qint64 id = 0;
    std::optional<BookmarkFolderPreset> preset;
    /// The user's name of a custom folder; built-in folders are named by the interface.
    std::optional<QString> name;
    BookmarkFolderColor color = BookmarkFolderColor::sage;

    bool operator==(const BookmarkFolder&) const = default;
};

} // namespace tarvilo
