#pragma once

#include <QByteArray>
#include <exception>

namespace tarvilo {

/// The transport's own failures: an answer outside 200 to 299, or a partial answer that does not continue
/// the file on disk exactly where it ends.
struct AudioTransportError : std::exception {
    enum class Kind { httpStatus, rangeMismatch };

    static AudioTransportError httpStatus(int status) {
        return AudioTransportError(Kind::httpStatus, status);
    }
    static AudioTransportError rangeMismatch() { return AudioTransportError(Kind::rangeMismatch, 0); }

    Kind kind;
    /// The answer's status for Kind::httpStatus; 0 otherwise.
    int status;

    bool isHttpStatus(int code) const { return kind == Kind::httpStatus && status == code; }

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const AudioTransportError& other) const {
        return kind == other.kind && status == other.status;
    }

private:
    AudioTransportError(Kind kind, int status);
    QByteArray utf8_;
};

} // namespace tarvilo
