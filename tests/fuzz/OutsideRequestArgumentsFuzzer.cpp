// Feeds arbitrary command lines (arguments split at NUL bytes) to the parser of outside requests and checks
// what must hold whatever the input: parsing never crashes, the request is one of the three accepted forms
// or activation, an accepted form comes from one argument exactly as written, and nothing else (a path, an
// option of another program) is ever taken.

#include "FuzzRequire.h"
#include "integrations/OutsideRequest.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const QByteArray& part : bytes.split('\0')) {
        arguments.append(QString::fromLocal8Bit(part));
    }
    const OutsideRequest request = OutsideRequest::fromArguments(arguments);
    if (std::holds_alternative<OutsideRequest::Activate>(request.value)) {
        for (const QString& argument : arguments) {
            require(!OutsideRequest::fromArgument(argument), "a request argument was ignored");
        }
        return 0;
    }
    const QString argument = request.toArgument();
    require(!argument.isEmpty() && argument.size() <= OutsideRequest::maximumArgumentLength * 3,
            "an accepted request has no argument form");
    if (std::holds_alternative<OutsideRequest::ContinueReading>(request.value)) {
        require(arguments.contains(OutsideRequest::continueReadingArgument), "continue reading from nothing");
    } else if (std::holds_alternative<OutsideRequest::OpenAyah>(request.value)) {
        require(arguments.contains(OutsideRequest::openAyahArgument), "open ayah from nothing");
    } else {
        const QUrl& url = std::get<OutsideRequest::OpenURL>(request.value).url;
        require(url.isValid(), "an invalid URL was accepted");
        require(url.scheme().compare(QStringLiteral("tarvilo"), Qt::CaseInsensitive) == 0,
                "a URL of another scheme was accepted");
        bool fromOneArgument = false;
        for (const QString& candidate : arguments) {
            fromOneArgument = fromOneArgument || (candidate.size() <= OutsideRequest::maximumArgumentLength &&
                                                  QUrl(candidate, QUrl::StrictMode) == url);
        }
        require(fromOneArgument, "the URL is no argument as written");
    }
    // The first accepted argument decides; nothing before it was a request.
    for (const QString& candidate : arguments) {
        if (const std::optional<OutsideRequest> first = OutsideRequest::fromArgument(candidate)) {
            require(*first == request, "a later argument won over an earlier request");
            break;
        }
    }
    return 0;
}
