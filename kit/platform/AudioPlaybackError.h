#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A file that an audio backend cannot play: missing, unreadable or not decodable.
struct AudioPlaybackError : std::exception {
    AudioPlaybackError(QString path, QString message)
        : path(std::move(path)), message(std::move(message)),
          utf8_((this->path + QStringLiteral(": ") + this->message).toUtf8()) {}

    QString path;
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const AudioPlaybackError& other) const {
        return path == other.path && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
