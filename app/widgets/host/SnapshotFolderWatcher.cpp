/*
 * Keeps one directory watched, either the wanted folder or its closest existing ancestor. Each
 * reported change picks the target again before deciding whether to emit changed(), so the watch
 * climbs down as missing folders are created and back up when they vanish.
 */
#include "host/SnapshotFolderWatcher.h"

#include <QDir>
#include <QFileInfo>

namespace tarvilo {

SnapshotFolderWatcher::SnapshotFolderWatcher(QString folder, QObject* parent)
    : QObject(parent), folder_(folder.isEmpty() ? QString() : QDir::cleanPath(folder)) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SnapshotFolderWatcher::directoryChanged);
    arm();
}

void SnapshotFolderWatcher::arm() {
    if (folder_.isEmpty()) {
        return;
    }
    QString target = folder_;
    // With /a/b/c wanted and only /a present, this climbs from /a/b/c over /a/b to /a. A path that
    // is its own parent ends the search, leaving the watch as it was.
    while (!QFileInfo(target).isDir()) {
        const QString parent = QFileInfo(target).path();
        if (parent == target) {
            return;
        }
        target = parent;
    }
    const QStringList current = watcher_.directories();
    if (current == QStringList{target}) {
        return;
    }
    if (!current.isEmpty()) {
        watcher_.removePaths(current);
    }
    watcher_.addPath(target);
}

void SnapshotFolderWatcher::directoryChanged(const QString& path) {
    const bool wasContainer = path == folder_;
    arm();
    // A change in a parent matters only once the container is there (its creation); one in the container is
    // always told.
    if (wasContainer || watcher_.directories() == QStringList{folder_}) {
        Q_EMIT changed();
    }
}

} // namespace tarvilo
