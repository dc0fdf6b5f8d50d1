#pragma once

#include <QtGlobal>
#include <optional>

namespace tarvilo {

/// The bookmark of one ayah (an ayah has at most one). Identified by `id`.
struct Bookmark {
    /// The row id in the library database.
    qint64 id = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    /// The folder's id; none when the bookmark is in no folder.
    std::optional<qint64> folderID;
    /// Seconds since 1970, exactly as stored.
    double createdAt = 0;

    bool operator==(const Bookmark&) const = default;
};

} // namespace tarvilo
