#pragma once

#include <QString>
#include <functional>

namespace tarvilo {

/// Removal of the application's own files and folders that never follows a symbolic link. A link is removed
/// as a link, whatever it points to: the folder or file it names stays untouched, whether the link stands at
/// the path given or anywhere below it. Folders are opened without following a link, so one swapped for a
/// link while a removal runs is unlinked rather than entered. The folders leading to the path given are
/// resolved as usual. Every function may run on any thread and never throws.
struct SafeRemoval {
    /// Which entries of a folder are the application's, by name.
    using Owned = std::function<bool(const QString& name)>;

    /// Removes what stands at `path`: a file or a link (only the link), or a folder with everything below
    /// it. True when nothing is left at `path` (a missing path included); false, with whatever could be
    /// removed gone, when something stays or `path` names no entry of a folder (empty, "/", "." or "..").
    static bool remove(const QString& path) noexcept;

    /// Removes the entries directly inside the folder `folder` whose names `owned` accepts (every entry when
    /// `owned` is empty), each as `remove` does, and leaves the folder and every other entry. Refuses (false,
    /// nothing removed) when `folder` is a link or no folder; a missing folder has nothing to remove (true).
    /// True when every owned entry went.
    static bool removeEntries(const QString& folder, const Owned& owned) noexcept;
};

} // namespace tarvilo
