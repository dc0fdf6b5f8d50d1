#pragma once

#include <QString>
#include <exception>

namespace tarvilo {

/// Why a desktop action that reads (continue reading, open an ayah) did nothing. Its message is what the
/// user is shown; over the session bus its case names the error reply.
struct ReadingIntentError : std::exception {
    enum class Kind { emptyReference, unrecognizedReference, noData, noLastRead };

    explicit ReadingIntentError(Kind kind) : kind(kind) {}

    Kind kind;

    /// The case's name: "emptyReference", "unrecognizedReference", "noData", "noLastRead".
    static QString caseName(Kind kind);
    /// The catalogue key of the case's message ("intent.error." followed by the case's name).
    static QString messageKey(Kind kind);
    QString messageKey() const { return messageKey(kind); }
    /// The message in the interface language.
    QString localizedMessage() const;

    /// The error the reading launcher's exception stands for: a missing last-read position, an empty
    /// reference and missing data keep their meaning; every other error is an unrecognised reference.
    /// Call it inside a catch block.
    static ReadingIntentError fromCurrentException() noexcept;

    const char* what() const noexcept override;
    bool operator==(const ReadingIntentError& other) const { return kind == other.kind; }
};

} // namespace tarvilo
