#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// The reciter audio storage could not be placed, or a reciter's audio could not be removed.
struct ReciterAudioStorageError : std::exception {
    enum class Kind {
        /// The user's data folder cannot be resolved.
        noDataFolder,
        /// The reciter's folder could not be removed.
        removal,
    };

    ReciterAudioStorageError(Kind kind, QString message);

    Kind kind;
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const ReciterAudioStorageError& other) const {
        return kind == other.kind && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
