#pragma once

#include "integrations/OutsideRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <variant>

namespace tarvilo {

/// The program's command line, read before anything else happens: at most one request (a link of the
/// application's scheme or one of the two desktop actions), the help and version options, and Qt's own
/// options, which are left to Qt. Anything else refuses the whole command line.
struct CommandLine {
    /// Start, or hand the request to the running instance.
    struct Run {
        OutsideRequest request;
        bool operator==(const Run&) const = default;
    };
    /// "-h" or "--help": print the accepted forms.
    struct Help {
        bool operator==(const Help&) const = default;
    };
    /// "--version": print the version.
    struct Version {
        bool operator==(const Version&) const = default;
    };
    /// A refused command line: the first argument that is not accepted, and why.
    struct Refused {
        enum class Reason {
            /// An option that is neither the program's nor Qt's.
            unknownOption,
            /// Qt's option that takes a value, last on the line.
            missingValue,
            /// An argument that is no option and no link of the application's scheme.
            notALink,
            /// A link of the application's scheme that does not parse (or is too long to be looked at).
            invalidLink,
            /// Bytes that are not UTF-8 text.
            notText,
            /// A second link or action.
            secondRequest,
        };
        Reason reason;
        /// The argument as decoded (invalid bytes replaced).
        QString argument;
        /// Its place on the command line, from 1.
        qsizetype position = 0;

        bool operator==(const Refused&) const = default;

        /// Why, in the interface language, quoting at most `quotedLength` characters of the argument with
        /// anything unprintable replaced.
        QString message() const;
    };

    std::variant<Run, Help, Version, Refused> value;

    bool operator==(const CommandLine&) const = default;

    /// The exit status of a refused command line.
    static constexpr int refusedStatus = 2;
    /// How much of an argument a message quotes.
    static constexpr qsizetype quotedLength = 60;

    /// Reads the arguments (without the program's name) as the process received them. A refused argument
    /// wins over help and version, help over version.
    static CommandLine parse(const QList<QByteArray>& arguments);
    /// The arguments of `main`, without the program's name.
    static QList<QByteArray> arguments(int argc, const char* const* argv);

    /// The help text: the usage line, the accepted forms one a line, and a note on Qt's options.
    static QString helpText();
    /// The name and version of the application.
    static QString versionText();

    /// Answers help or the version on standard output, a refusal on standard error with a pointer to the
    /// help, and returns the exit status. Prints nothing and returns 0 for `Run`.
    int answer() const;
};

} // namespace tarvilo
