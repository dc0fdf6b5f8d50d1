#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A transfer's file could not be created, opened or written.
struct DownloadFileError : std::exception {
    DownloadFileError(QString path, QString message);

    /// The file that failed.
    QString path;
    /// The file system's description of the failure.
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const DownloadFileError& other) const {
        return path == other.path && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
