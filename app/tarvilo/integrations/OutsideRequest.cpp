/*
 * Converts requests to and from a single text argument, which in UTF-8 is also the payload sent
 * between processes. Payloads are decoded and then go through fromArgument, so both entrances
 * accept the same texts. Activate is the exception: it is written as an empty text, which only
 * fromPayload reads back.
 */
#include "integrations/OutsideRequest.h"

#include <QStringDecoder>

namespace tarvilo {

const QString OutsideRequest::continueReadingArgument = QStringLiteral("--action=continue-reading");
const QString OutsideRequest::openAyahArgument = QStringLiteral("--action=open-ayah");

namespace {

const QString kScheme = QStringLiteral("tarvilo");

} // namespace

std::optional<OutsideRequest> OutsideRequest::fromArgument(const QString& argument) {
    if (argument.isEmpty() || argument.size() > maximumArgumentLength) {
        return std::nullopt;
    }
    if (argument == continueReadingArgument) {
        return OutsideRequest{ContinueReading{}};
    }
    if (argument == openAyahArgument) {
        return OutsideRequest{OpenAyah{}};
    }
    // The colon belongs to the test: "tarvilox:a" stops here, while "TARVILO:a" goes on to strict
    // parsing.
    if (!argument.startsWith(kScheme + u':', Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const QUrl url(argument, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(kScheme, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    return OutsideRequest{OpenURL{url}};
}

QString OutsideRequest::toArgument() const {
    if (const auto* open = std::get_if<OpenURL>(&value)) {
        return open->url.toString(QUrl::FullyEncoded);
    }
    if (std::holds_alternative<ContinueReading>(value)) {
        return continueReadingArgument;
    }
    if (std::holds_alternative<OpenAyah>(value)) {
        return openAyahArgument;
    }
    return QString();
}

std::optional<OutsideRequest> OutsideRequest::fromPayload(const QByteArray& payload) {
    if (payload.isEmpty()) {
        return OutsideRequest{Activate{}};
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() works lazily: the conversion to QString runs the decoder, so hasError() may only be
    // asked afterwards. Being stateless, it counts a sequence cut off at the end as an error.
    const QString text = decoder.decode(payload);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return fromArgument(text);
}

} // namespace tarvilo
