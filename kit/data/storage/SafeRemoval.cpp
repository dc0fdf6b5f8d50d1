#include "data/storage/SafeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvilo {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool removeEntryAt(int parent, const QByteArray& name);

/// Removes the entries of the open folder `fd` that `owned` accepts (every entry when it is empty); closes
/// `fd`.
bool removeEntriesOf(int fd, const SafeRemoval::Owned& owned) {
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return false;
    }
    // The names are read in full before anything goes, so that no entry is skipped as the folder shrinks.
    std::vector<QByteArray> names;
    bool removed = true;
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            removed = errno == 0;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && (!owned || owned(QFile::decodeName(name)))) {
            names.push_back(name);
        }
    }
    for (const QByteArray& name : names) {
        removed = removeEntryAt(::dirfd(folder), name) && removed;
    }
    ::closedir(folder);
    return removed;
}

/// Removes the entry `name` of the open folder `parent`: anything but a folder is unlinked, a folder is
/// emptied through a descriptor opened without following a link and then removed.
bool removeEntryAt(int parent, const QByteArray& name) {
    struct stat status {};
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ::unlinkat(parent, name.constData(), 0) == 0 || errno == ENOENT;
    }
    const int fd = ::openat(parent, name.constData(), kFolderFlags);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) {
            // Swapped for a link or a file since it was looked at: that goes instead, and nothing it names.
            return ::unlinkat(parent, name.constData(), 0) == 0 || errno == ENOENT;
        }
        return errno == ENOENT;
    }
    const bool emptied = removeEntriesOf(fd, {});
    return (::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) && emptied;
}

} // namespace

bool SafeRemoval::remove(const QString& path) noexcept {
    try {
        if (path.isEmpty()) {
            return false;
        }
        const QFileInfo info(QDir::cleanPath(path));
        const QString name = info.fileName();
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            return false;
        }
        const int parent =
            ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0) {
            // No folder holds it: nothing stands at the path.
            return errno == ENOENT;
        }
        const bool removed = removeEntryAt(parent, QFile::encodeName(name));
        ::close(parent);
        return removed;
    } catch (...) {
        return false;
    }
}

bool SafeRemoval::removeEntries(const QString& folder, const Owned& owned) noexcept {
    try {
        if (folder.isEmpty()) {
            return false;
        }
        const int fd = ::open(QFile::encodeName(QDir::cleanPath(folder)).constData(), kFolderFlags);
        if (fd < 0) {
            return errno == ENOENT;
        }
        return removeEntriesOf(fd, owned);
    } catch (...) {
        return false;
    }
}

} // namespace tarvilo
