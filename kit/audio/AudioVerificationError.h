#pragma once

#include <QByteArray>
#include <exception>

namespace tarvilo {

/// Why a downloaded recording is refused.
struct AudioVerificationError : std::exception {
    enum class Kind {
        /// The file on disk does not have the announced length (`expectedBytes`, `actualBytes`).
        sizeMismatch,
        /// The recording is shorter than the expected duration allows (`expectedSeconds`, `actualSeconds`).
        tooShort,
        /// The file has no bytes.
        empty,
        /// No positive, finite duration can be read from the file.
        unreadable,
    };

    static AudioVerificationError sizeMismatch(qint64 expected, qint64 actual);
    static AudioVerificationError tooShort(double expected, double actual);
    static AudioVerificationError empty() { return AudioVerificationError(Kind::empty); }
    static AudioVerificationError unreadable() { return AudioVerificationError(Kind::unreadable); }

    Kind kind;
    qint64 expectedBytes = 0;
    qint64 actualBytes = 0;
    double expectedSeconds = 0;
    double actualSeconds = 0;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const AudioVerificationError& other) const {
        return kind == other.kind && expectedBytes == other.expectedBytes &&
               actualBytes == other.actualBytes && expectedSeconds == other.expectedSeconds &&
               actualSeconds == other.actualSeconds;
    }

private:
    explicit AudioVerificationError(Kind kind);
    QByteArray utf8_;
};

} // namespace tarvilo
