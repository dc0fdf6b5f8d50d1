#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A file-system operation failed (a folder that cannot be located or created, a copy or move that failed).
struct FileSystemError : std::exception {
    explicit FileSystemError(QString message) : message(std::move(message)), utf8_(this->message.toUtf8()) {}

    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const FileSystemError& other) const { return message == other.message; }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
