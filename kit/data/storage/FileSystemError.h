#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A file-system operation failed: a folder that cannot be located or created, a file that cannot be
/// opened, read or written, a copy or move that failed. `path` names the file when there is one.
struct FileSystemError : std::exception {
    explicit FileSystemError(QString message);
    FileSystemError(QString path, QString message);

    QString path;
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const FileSystemError& other) const {
        return path == other.path && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
