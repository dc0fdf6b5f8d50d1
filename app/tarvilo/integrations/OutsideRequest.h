#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

namespace tarvilo {

/// What another process, the command line or the desktop asks of the running application: bring a window
/// up, open a link of the application's scheme, continue reading, or open an ayah (asking which). Nothing
/// here ever names a file to open or a command to run.
struct OutsideRequest {
    struct Activate {
        bool operator==(const Activate&) const = default;
    };
    struct OpenURL {
        QUrl url;
        bool operator==(const OpenURL&) const = default;
    };
    struct ContinueReading {
        bool operator==(const ContinueReading&) const = default;
    };
    struct OpenAyah {
        bool operator==(const OpenAyah&) const = default;
    };

    std::variant<Activate, OpenURL, ContinueReading, OpenAyah> value;

    bool operator==(const OutsideRequest&) const = default;

    /// "--action=continue-reading"
    static const QString continueReadingArgument;
    /// "--action=open-ayah"
    static const QString openAyahArgument;
    /// Longer arguments are never looked at.
    static constexpr qsizetype maximumArgumentLength = 2048;

    /// The request of one argument: a URL whose scheme is "tarvilo" (any case) that parses strictly, or one
    /// of the two action arguments exactly; none for anything else. (CommandLine reads a whole command line.)
    static std::optional<OutsideRequest> fromArgument(const QString& argument);

    /// The argument that stands for the request; empty for Activate.
    QString toArgument() const;

    /// The bytes the running instance is sent: the argument in UTF-8.
    QByteArray toPayload() const { return toArgument().toUtf8(); }
    /// The request of a payload: empty means Activate; otherwise it must be valid UTF-8 and one request
    /// argument. None for anything else.
    static std::optional<OutsideRequest> fromPayload(const QByteArray& payload);
};

} // namespace tarvilo
