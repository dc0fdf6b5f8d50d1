// Feeds arbitrary command lines (arguments split at NUL bytes) to the command-line reader and checks what must
// hold whatever the input: reading never crashes; the request of a command line that runs is taken from one
// argument exactly as written; a refusal names an argument that is there and says something printable; help and
// the version come only from their options.

#include "FuzzRequire.h"
#include "integrations/CommandLine.h"

#include <QStringDecoder>
#include <cstdint>

using namespace tarvilo;
using tarvilo::fuzz::require;

namespace {

QString decoded(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> arguments = size == 0 ? QList<QByteArray>() : bytes.split('\0');
    const CommandLine commandLine = CommandLine::parse(arguments);

    if (const auto* run = std::get_if<CommandLine::Run>(&commandLine.value)) {
        const OutsideRequest& request = run->request;
        int requests = 0;
        for (const QByteArray& argument : arguments) {
            if (OutsideRequest::fromArgument(decoded(argument)) == request) {
                ++requests;
            }
        }
        require(std::holds_alternative<OutsideRequest::Activate>(request.value) || requests >= 1,
                "the request comes from no argument");
    } else if (const auto* refused = std::get_if<CommandLine::Refused>(&commandLine.value)) {
        require(refused->position >= 1 && refused->position <= arguments.size(), "the refused argument is not there");
        require(decoded(arguments[refused->position - 1]) == refused->argument, "the refusal names another argument");
        const QString message = refused->message();
        require(!message.isEmpty(), "a refusal says nothing");
        for (const char32_t character : message.toUcs4()) {
            require(QChar::isPrint(character), "a refusal quotes something unprintable");
        }
    } else if (std::holds_alternative<CommandLine::Help>(commandLine.value)) {
        require(arguments.contains("-h") || arguments.contains("--help"), "help from nothing");
    } else {
        require(arguments.contains("--version"), "the version from nothing");
    }
    return 0;
}
