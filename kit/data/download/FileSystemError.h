#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A file could not be opened, positioned, read or written; `message` is the system's description.
struct FileSystemError : std::exception {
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
