/*
 * Turns the raw arguments into one value (help, version, run with a request, or a refusal) and
 * prints the reply for those that have one. `arguments` copies argv without the program name,
 * `parse` classifies the list without printing, and `answer` writes the text and returns the exit
 * status. Since a run and an answered help both give 0, a caller has to look at the value itself
 * to know whether to start the application.
 */
#include "integrations/CommandLine.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>
#include <cstdio>

namespace tarvilo {

namespace {

const QString kProgram = QStringLiteral("tarvilo");
const QString kSchemePrefix = QStringLiteral("tarvilo:");

/// Qt's standard options, which QApplication takes out of the command line itself (with one dash or two).
const QLatin1StringView kQtOptionsWithValue[] = {
    QLatin1StringView("platform"),        QLatin1StringView("platformpluginpath"),
    QLatin1StringView("platformtheme"),   QLatin1StringView("plugin"),
    QLatin1StringView("qwindowgeometry"), QLatin1StringView("qwindowicon"),
    QLatin1StringView("qwindowtitle"),    QLatin1StringView("session"),
    QLatin1StringView("display"),         QLatin1StringView("geometry"),
    QLatin1StringView("style"),           QLatin1StringView("stylesheet"),
};
const QLatin1StringView kQtFlags[] = {QLatin1StringView("reverse"), QLatin1StringView("widgetcount")};

/// The name of a Qt option without its dashes; empty for anything else.
QStringView optionName(QStringView argument) {
    // Two dashes are tested first, since "--style" also starts with one and would otherwise yield
    // "-style". A bare "-" or "--" gives an empty name, which ends up refused as an unknown
    // option.
    if (argument.startsWith(u"--")) {
        return argument.mid(2);
    }
    if (argument.startsWith(u'-')) {
        return argument.mid(1);
    }
    return {};
}

// Tells the parser how far to advance: `withValue` uses up the following argument as well, while
// the other kinds are complete in one.
enum class QtOption { none, flag, withValue, withAttachedValue };

// Names must match exactly, case included. "-style=fusion" counts as an attached value, but
// "-platform=xcb" is none of the known forms and is reported as unknown.
QtOption qtOption(QStringView argument) {
    const QStringView name = optionName(argument);
    if (name.isEmpty()) {
        return QtOption::none;
    }
    for (const QLatin1StringView flag : kQtFlags) {
        if (name == flag) {
            return QtOption::flag;
        }
    }
    for (const QLatin1StringView option : kQtOptionsWithValue) {
        if (name == option) {
            return QtOption::withValue;
        }
    }
    // QApplication also takes "-style=NAME" and "-stylesheet=PATH".
    if (name.startsWith(u"style=") || name.startsWith(u"stylesheet=")) {
        return QtOption::withAttachedValue;
    }
    return QtOption::none;
}

/// At most `CommandLine::quotedLength` characters of `argument`, anything unprintable as "?", "…" when cut.
QString quoted(const QString& argument) {
    QString shown;
    qsizetype count = 0;
    // Counting code points rather than UTF-16 units means the cut cannot split a surrogate pair.
    for (const char32_t character : argument.toUcs4()) {
        // The mark appears only when a further character exists: with a limit of 3, "abc" stays
        // whole and "abcd" becomes "abc…".
        if (count++ == CommandLine::quotedLength) {
            shown += u'…';
            break;
        }
        if (QChar::isPrint(character)) {
            shown += QString::fromUcs4(&character, 1);
        } else {
            shown += u'?';
        }
    }
    return shown;
}

// Writes UTF-8 whatever encoding the locale uses, and flushes so the text is out before the
// process goes on.
void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QString CommandLine::Refused::message() const {
    const QString shown = quoted(argument);
    switch (reason) {
    case Reason::unknownOption:
        return qtTrId("commandLine.error.unknownOption").arg(shown);
    case Reason::missingValue:
        return qtTrId("commandLine.error.missingValue").arg(shown);
    case Reason::notALink:
        return qtTrId("commandLine.error.notALink").arg(shown);
    case Reason::invalidLink:
        return qtTrId("commandLine.error.invalidLink").arg(shown);
    case Reason::notText:
        // The argument did not decode, so the message names its place in the command line, written
        // in the locale's digits, instead of quoting it.
        return qtTrId("commandLine.error.notText").arg(QLocale().toString(static_cast<qlonglong>(position)));
    case Reason::secondRequest:
        return qtTrId("commandLine.error.secondRequest").arg(shown);
    }
    return QString();
}

// Scans left to right and stops at the first refusal. Help and version only set flags, so "--help
// --bogus" is still refused because of the later argument.
CommandLine CommandLine::parse(const QList<QByteArray>& arguments) {
    std::optional<OutsideRequest> request;
    std::optional<Refused> refused;
    bool help = false;
    bool version = false;
    for (qsizetype index = 0; index < arguments.size() && !refused; ++index) {
        // Counted from 1, as the first argument after the program name is at index 0.
        const qsizetype position = index + 1;
        // A new decoder for each argument keeps an error from carrying over to the next. With the
        // stateless flag, a sequence cut off at the end of the argument is an error too, instead
        // of being held back for more input.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString argument = decoder.decode(arguments[index]);
        if (decoder.hasError()) {
            refused = Refused{Refused::Reason::notText, argument, position};
            break;
        }
        if (argument == u"-h" || argument == u"--help") {
            help = true;
            continue;
        }
        if (argument == u"--version") {
            version = true;
            continue;
        }
        std::optional<OutsideRequest> found;
        // The scheme matches in any case, so "TARVILO:" is also taken as a link; the two option
        // forms must match exactly. This test has to come before the one for a leading dash, which
        // would otherwise treat any option form starting with a dash as a possible Qt option.
        if (argument == OutsideRequest::continueReadingArgument ||
            argument == OutsideRequest::openAyahArgument ||
            argument.startsWith(kSchemePrefix, Qt::CaseInsensitive)) {
            found = OutsideRequest::fromArgument(argument);
            if (!found) {
                refused = Refused{Refused::Reason::invalidLink, argument, position};
                break;
            }
        } else if (argument.startsWith(u'-')) {
            // A `break` in here leaves only the switch. After a refusal it is the `!refused`
            // condition of the loop that ends the scan.
            switch (qtOption(argument)) {
            case QtOption::none:
                refused = Refused{Refused::Reason::unknownOption, argument, position};
                break;
            case QtOption::withValue:
                if (index + 1 == arguments.size()) {
                    refused = Refused{Refused::Reason::missingValue, argument, position};
                }
                // Steps over the value so that it is not judged as an argument: in "-style --help"
                // the second word is the style's value and no help is shown. The value is not
                // decoded or checked here.
                ++index;
                break;
            case QtOption::flag:
            case QtOption::withAttachedValue:
                break;
            }
            continue;
        } else {
            refused = Refused{Refused::Reason::notALink, argument, position};
            break;
        }
        // One request at most, even if the second repeats the first.
        if (request) {
            refused = Refused{Refused::Reason::secondRequest, argument, position};
            break;
        }
        request = found;
    }
    // The order sets the precedence: a refusal beats help, help beats version, and each of them
    // drops a request found on the way. "--version --help" therefore prints the help.
    if (refused) {
        return CommandLine{*refused};
    }
    if (help) {
        return CommandLine{Help{}};
    }
    if (version) {
        return CommandLine{Version{}};
    }
    // With no request on the command line, starting the program means simply activating it.
    return CommandLine{Run{request.value_or(OutsideRequest{OutsideRequest::Activate{}})}};
}

QList<QByteArray> CommandLine::arguments(int argc, const char* const* argv) {
    QList<QByteArray> arguments;
    // Starts at 1 to skip the program name; an `argc` of 0 or 1 gives an empty list. Each
    // QByteArray copies its bytes, so the list does not depend on argv afterwards.
    for (int index = 1; index < argc; ++index) {
        arguments.append(QByteArray(argv[index]));
    }
    return arguments;
}

// The texts are looked up at each call, so the translator must be installed before; without one,
// qtTrId returns the bare ids.
QString CommandLine::helpText() {
    struct Form {
        QString form;
        QString text;
    };
    const Form forms[] = {
        {kSchemePrefix + QStringLiteral("LINK"), qtTrId("commandLine.link")},
        {OutsideRequest::continueReadingArgument, qtTrId("commandLine.continueReading")},
        {OutsideRequest::openAyahArgument, qtTrId("commandLine.openAyah")},
        {QStringLiteral("-h, --help"), qtTrId("commandLine.help")},
        {QStringLiteral("--version"), qtTrId("commandLine.version")},
    };
    QString text = qtTrId("commandLine.usage").arg(kProgram) + u'\n' + qtTrId("commandLine.summary") + QStringLiteral("\n\n");
    for (const Form& form : forms) {
        // The negative width pads on the right, so the descriptions line up after 27 columns; a
        // longer form is not cut and pushes its description along.
        text += QStringLiteral("  %1  %2\n").arg(form.form, -27).arg(form.text);
    }
    text += u'\n' + qtTrId("commandLine.qtOptions") + u'\n';
    return text;
}

QString CommandLine::versionText() {
    return qtTrId("app.name") + u' ' + QCoreApplication::applicationVersion() + u'\n';
}

// Requested output goes to stdout with status 0, a refusal to stderr with `refusedStatus`, so
// scripts can tell them apart. A run prints nothing.
int CommandLine::answer() const {
    if (std::holds_alternative<Help>(value)) {
        write(stdout, helpText());
        return 0;
    }
    if (std::holds_alternative<Version>(value)) {
        write(stdout, versionText());
        return 0;
    }
    if (const auto* refusal = std::get_if<Refused>(&value)) {
        write(stderr, kProgram + QStringLiteral(": ") + refusal->message() + u'\n' +
                          qtTrId("commandLine.error.hint").arg(kProgram) + u'\n');
        return refusedStatus;
    }
    return 0;
}

} // namespace tarvilo
