#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace tarvilo {

/// Tells when anything in the application group's container folder changes. The folder is watched, not the
/// snapshot file: the application replaces the file by renaming a new one over it, which ends a watch on the
/// file itself. While the folder does not exist yet, its nearest existing parent is watched until it appears.
class SnapshotFolderWatcher : public QObject {
    Q_OBJECT
public:
    /// Watches `folder`; an empty folder (no container) watches nothing.
    explicit SnapshotFolderWatcher(QString folder, QObject* parent = nullptr);

    const QString& folder() const { return folder_; }
    /// The folder watched now: the container, or the parent waited on.
    QStringList watched() const { return watcher_.directories(); }

Q_SIGNALS:
    /// The container folder or something in it changed, or it appeared.
    void changed();

private:
    void arm();
    void directoryChanged(const QString& path);

    QString folder_;
    QFileSystemWatcher watcher_;
};

} // namespace tarvilo
