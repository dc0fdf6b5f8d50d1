#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <optional>

namespace tarvilo {

/// True when the file system reports a readable regular file (links followed) at `path`.
inline bool isReadableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

/// True when something is at `path`, a link that leads nowhere included.
inline bool itemExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

/// `name` inside `folder`.
inline QString joinPath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

/// `relativePath` inside `directory` when a readable file is there, else none.
inline std::optional<QString> readableFileIn(const QString& directory, const QString& relativePath) {
    QString path = QDir(directory).filePath(relativePath);
    return isReadableFile(path) ? std::optional(std::move(path)) : std::nullopt;
}

} // namespace tarvilo
