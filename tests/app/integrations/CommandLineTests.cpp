/*
 * Checks how a command line is understood, first in the parser and then in the built program. The
 * parser gets raw byte arguments, and its whole result is compared with the expected run, refusal,
 * help or version. The program is started as a process with a platform plugin that does not exist
 * and with an instance listening in its runtime folder, so it has to answer through its exit
 * status and output streams, without a window and without contacting that instance. Expected texts
 * are looked up in the translation catalogue of the language the process is given.
 */
#include "integrations/CommandLine.h"
#include "platform/InstanceGuard.h"
#include "support/CatalogueText.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::catalogueText;

namespace {

using Reason = CommandLine::Refused::Reason;

// The parameter has the type of the request's own value member, so a case can pass any of the
// request kinds directly.
CommandLine run(decltype(OutsideRequest::value) value) {
    return CommandLine{CommandLine::Run{OutsideRequest{std::move(value)}}};
}

// Positions count from 1 and leave out the program's name: in "--help --verbose" the second
// argument has position 2.
CommandLine refused(Reason reason, const char* argument, qsizetype position) {
    return CommandLine{CommandLine::Refused{reason, QString::fromUtf8(argument), position}};
}

// Whole results are compared, so a refusal must have the right reason, argument and position.
TEST(CommandLineTest, AcceptsOneRequestHelpAndVersionAndRefusesEverythingElse) {
    const QByteArray link = "tarvilo://ayah/2/255";
    // The scheme is right, so the refusal expected is invalidLink and not notALink. With its 17
    // leading characters the link is 3017 bytes long.
    const QByteArray overlongLink = "tarvilo://ayah/2/" + QByteArray(3000, '5');
    // The 5000 flags are accepted one by one and still counted, which puts the stray argument at
    // position 5001.
    QList<QByteArray> manyFlags(5000, "-reverse");
    manyFlags.append("stray");
    struct Case {
        const char* name;
        QList<QByteArray> arguments;
        CommandLine expected;
    };
    // The cases also fix what wins: an unknown option over help, and help over the version and a
    // request. A Qt option that takes a value consumes the next argument, so the link after
    // -qwindowtitle opens nothing and the result is a plain activation. The byte ff cannot occur
    // in UTF-8 and is expected back as the replacement character U+FFFD, which is ef bf bd in
    // UTF-8.
    const Case cases[] = {
        {"nothing", {}, run(OutsideRequest::Activate{})},
        {"a link", {link}, run(OutsideRequest::OpenURL{QUrl(QString::fromUtf8(link))})},
        {"continue reading", {"--action=continue-reading"}, run(OutsideRequest::ContinueReading{})},
        {"open an ayah, after Qt's options",
         {"-platform", "offscreen", "--style=fusion", "-reverse", "--action=open-ayah"},
         run(OutsideRequest::OpenAyah{})},
        {"a Qt option's value is Qt's", {"-qwindowtitle", link}, run(OutsideRequest::Activate{})},
        {"help", {"-h"}, CommandLine{CommandLine::Help{}}},
        {"help wins over the version and a request", {"--version", link, "--help"}, CommandLine{CommandLine::Help{}}},
        {"the version", {"--version"}, CommandLine{CommandLine::Version{}}},
        {"an unknown option wins over help", {"--help", "--verbose"}, refused(Reason::unknownOption, "--verbose", 2)},
        {"a lone dash", {"-"}, refused(Reason::unknownOption, "-", 1)},
        {"an unknown action", {"--action=quit"}, refused(Reason::unknownOption, "--action=quit", 1)},
        {"an action with a value", {"--action=open-ayah=2:255"}, refused(Reason::unknownOption, "--action=open-ayah=2:255", 1)},
        {"a split action", {"--action", "continue-reading"}, refused(Reason::unknownOption, "--action", 1)},
        {"a Qt option without its value", {"--platform"}, refused(Reason::missingValue, "--platform", 1)},
        {"a file path", {"/etc/passwd"}, refused(Reason::notALink, "/etc/passwd", 1)},
        {"a file URL", {"file:///etc/passwd"}, refused(Reason::notALink, "file:///etc/passwd", 1)},
        {"an empty argument", {""}, refused(Reason::notALink, "", 1)},
        {"a link that does not parse", {"tarvilo://ayah/2/2 55"}, refused(Reason::invalidLink, "tarvilo://ayah/2/2 55", 1)},
        {"an overlong link", {overlongLink}, refused(Reason::invalidLink, overlongLink.constData(), 1)},
        {"a second request", {link, "--action=open-ayah"}, refused(Reason::secondRequest, "--action=open-ayah", 2)},
        {"bytes that are not UTF-8", {"-reverse", "tarvilo://\xff"}, refused(Reason::notText, "tarvilo://\xef\xbf\xbd", 2)},
        {"a stray argument after many", manyFlags, refused(Reason::notALink, "stray", 5001)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CommandLine::parse(test.arguments), test.expected);
    }
}

// Builds the refusals directly and looks only at message(), with no parsing involved.
TEST(CommandLineTest, ARefusalQuotesAShortPrintableFormOfTheArgument) {
    const CommandLine::Refused huge{Reason::unknownOption, u"--"_qs + QString(100000, u'x'), 1};
    // The kept part is quotedLength characters long with the two dashes included, hence the minus
    // 2; the ellipsis comes on top of that.
    const QString shown = u"--"_qs + QString(CommandLine::quotedLength - 2, u'x') + u'…';
    EXPECT_EQ(huge.message(), qtTrId("commandLine.error.unknownOption").arg(shown));

    // Only the escape character and the line feed turn into question marks. The Arabic letter
    // stays, and so does the emoji, although it takes two UTF-16 units.
    const CommandLine::Refused escape{Reason::notALink, u"\x1b[2J\u0645\U0001F600\n"_qs, 1};
    EXPECT_EQ(escape.message(), qtTrId("commandLine.error.notALink").arg(u"?[2J\u0645\U0001F600?"_qs));
}

/// The built program run with `arguments` in a private environment whose interface language is `language`,
/// whose display cannot be reached and whose runtime folder holds a listening instance.
class BuiltProgramTest : public ::testing::Test {
protected:
    // The result of one finished run; a status of -1 stands until an exit code is filled in.
    struct Outcome {
        int status = -1;
        QString out;
        QString err;
    };

    void SetUp() override {
        ASSERT_TRUE(runtime.isValid() && home.isValid());
        // This process becomes the primary instance inside the folder that the program gets as its
        // runtime folder. A message sent to it would end up in received.
        ASSERT_EQ(instance.claim(QByteArray()), InstanceGuard::Claim::primary);
        QObject::connect(&instance, &InstanceGuard::messageReceived,
                         [this](const QByteArray& payload) { received.append(payload); });
    }

    Outcome start(const QStringList& arguments, const QString& language = u"en"_qs) {
        return startProgram(program, arguments, language);
    }

    Outcome startProgram(const QString& executable, const QStringList& arguments, const QString& language) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A window would need this platform, which does not exist: making one ends the program with Qt's
        // complaint instead of an answer.
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"no-such-platform"_qs);
        // Without these two variables the program cannot find the desktop session of the machine
        // that runs the tests.
        environment.remove(u"DISPLAY"_qs);
        environment.remove(u"WAYLAND_DISPLAY"_qs);
        // LANGUAGE can override the language that LC_ALL names, so it is removed to let the next
        // line decide; "ar" gives "ar.UTF-8".
        environment.remove(u"LANGUAGE"_qs);
        environment.insert(u"LC_ALL"_qs, language + u".UTF-8"_qs);
        // The private folders keep the program away from the user's own running instance and
        // settings.
        environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
        environment.insert(u"HOME"_qs, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_qs, home.path());
        process.setProcessEnvironment(environment);
        process.start(executable, arguments);
        // The event loop runs while waiting, so the listening instance would take a request it is sent.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000))
            << "the program did not end";
        // A program that outlives the wait is killed and waited for, so that QProcess is not
        // destroyed while it runs. The exit then counts as a crash, and the check below fails too.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // The streams are read after the process has ended, so each holds the complete output.
        return Outcome{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                       QString::fromUtf8(process.readAllStandardError())};
    }

    const QString program = QStringLiteral(TARVILO_BINARY_DIR "/app/tarvilo/tarvilo");
    // Declared before instance, whose path lies inside it: the folder exists when the guard is
    // built and is removed only after the guard is gone.
    QTemporaryDir runtime;
    QTemporaryDir home;
    InstanceGuard instance{QDir(runtime.path()).filePath(u"tarvilo/instance"_qs)};
    QList<QByteArray> received;
};

TEST_F(BuiltProgramTest, HelpAndVersionAnswerOnStandardOutputInTheInterfaceLanguage) {
    for (const QString& language : {u"en"_qs, u"ar"_qs}) {
        SCOPED_TRACE(language.toStdString());
        const Outcome help = start({u"--help"_qs}, language);
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
        // The summary and the link text depend on the language, while the option spellings must
        // appear unchanged in both.
        for (const QString& expected :
             {catalogueText(language, u"commandLine.summary"_qs), catalogueText(language, u"commandLine.link"_qs),
              u"tarvilo:LINK"_qs, u"--action=continue-reading"_qs, u"--action=open-ayah"_qs, u"--version"_qs}) {
            EXPECT_TRUE(help.out.contains(expected)) << expected.toStdString() << "\n" << help.out.toStdString();
        }
        // The short option must print exactly the same text as the long one.
        EXPECT_EQ(start({u"-h"_qs}, language).out, help.out);
    }

    const Outcome version = start({u"--version"_qs});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    // The output is compared in full: the name, a space, the version and a single line feed.
    EXPECT_EQ(version.out, catalogueText(u"en"_qs, u"app.name"_qs) + QStringLiteral(" " TARVILO_VERSION "\n"));
    EXPECT_TRUE(received.isEmpty()) << "the running instance was contacted";
}

TEST_F(BuiltProgramTest, ARefusedCommandLineSaysWhyOnStandardErrorAndExitsWithTwo) {
    // The expected message is the catalogue text under key with quoted put in its placeholder.
    struct Case {
        const char* name;
        QStringList arguments;
        QString key;
        QString quoted;
    };
    QStringList many(2000, u"-reverse"_qs);
    many.append(u"notes.txt"_qs);
    const Case cases[] = {
        {"an unknown option", {u"--verbose"_qs}, u"commandLine.error.unknownOption"_qs, u"--verbose"_qs},
        {"an unknown option with help", {u"--help"_qs, u"--bogus"_qs}, u"commandLine.error.unknownOption"_qs,
         u"--bogus"_qs},
        {"a stray argument", {u"/etc/passwd"_qs}, u"commandLine.error.notALink"_qs, u"/etc/passwd"_qs},
        {"a huge argument", {QString(100000, u'x')}, u"commandLine.error.notALink"_qs,
         QString(CommandLine::quotedLength, u'x') + u'…'},
        {"a stray argument after many", many, u"commandLine.error.notALink"_qs, u"notes.txt"_qs},
        {"two links", {u"tarvilo://ayah/1/1"_qs, u"tarvilo://ayah/2/255"_qs}, u"commandLine.error.secondRequest"_qs,
         u"tarvilo://ayah/2/255"_qs},
    };
    const QString hint = catalogueText(u"en"_qs, u"commandLine.error.hint"_qs).arg(u"tarvilo"_qs);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Outcome outcome = start(test.arguments);
        EXPECT_EQ(outcome.status, CommandLine::refusedStatus);
        EXPECT_TRUE(outcome.out.isEmpty()) << outcome.out.toStdString();
        // Standard error must hold exactly two lines, the reason after the program's name and then
        // the hint, so any extra complaint from Qt would fail here.
        EXPECT_EQ(outcome.err,
                  u"tarvilo: "_qs + catalogueText(u"en"_qs, test.key).arg(test.quoted) + u'\n' + hint + u'\n');
    }

    // Bytes that are not UTF-8 cannot go through QProcess's text arguments: a shell passes them on.
    const Outcome bytes = startProgram(
        u"/bin/sh"_qs, {u"-c"_qs, u"exec \"$0\" -reverse \"$(printf 'tarvilo://\\377')\""_qs, program}, u"en"_qs);
    // The shell's $0 is the program's path, and exec replaces the shell, so this status is the
    // program's own. printf turns \377 into the byte ff. The bad argument comes after -reverse,
    // and the message gives its position, 2, in place of its text.
    EXPECT_EQ(bytes.status, CommandLine::refusedStatus);
    EXPECT_EQ(bytes.err, u"tarvilo: "_qs + catalogueText(u"en"_qs, u"commandLine.error.notText"_qs).arg(u"2"_qs) +
                             u'\n' + hint + u'\n');
    EXPECT_TRUE(received.isEmpty()) << "the running instance was contacted";
}

} // namespace
