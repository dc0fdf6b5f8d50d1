// Feeds arbitrary bytes to the running instance's reading of one connection, split at every arrival point
// the fuzzer picks, and checks what must hold whatever the input: reading never crashes, no frame over the
// cap is taken, a taken payload is exactly the bytes after the prefix, and a request read from it is one of
// the accepted forms whose own payload reads back to the same request.

#include "FuzzRequire.h"
#include "integrations/OutsideRequest.h"
#include "platform/InstanceMessage.h"

#include <QtEndian>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The bytes arrive in chunks, as they do on a socket; reading stops at the first verdict.
    QByteArray received;
    InstanceMessage::Progress progress = InstanceMessage::Progress::incomplete;
    for (qsizetype at = 0; at < bytes.size() && progress == InstanceMessage::Progress::incomplete;) {
        const qsizetype chunk = 1 + (static_cast<unsigned char>(bytes.at(at)) % 97);
        received.append(bytes.mid(at, chunk));
        at += chunk;
        progress = InstanceMessage::progress(received);
        require(received.size() <= InstanceMessage::maximumSize ||
                    progress != InstanceMessage::Progress::complete,
                "a frame over the cap was taken");
    }
    const std::optional<QByteArray> payload = InstanceMessage::payload(received);
    require(payload.has_value() == (progress == InstanceMessage::Progress::complete),
            "verdict and payload differ");
    if (!payload) {
        return 0;
    }
    require(received.size() <= InstanceMessage::maximumSize, "oversized frame");
    require(qFromBigEndian<quint32>(received.constData()) == static_cast<quint32>(payload->size()),
            "payload length differs from the prefix");
    require(InstanceMessage::frame(*payload) == received, "the payload frames to other bytes");

    const std::optional<OutsideRequest> request = OutsideRequest::fromPayload(*payload);
    if (!request) {
        return 0;
    }
    if (const auto* open = std::get_if<OutsideRequest::OpenURL>(&request->value)) {
        require(open->url.isValid(), "an invalid URL was accepted");
        require(open->url.scheme().compare(QStringLiteral("tarvilo"), Qt::CaseInsensitive) == 0,
                "a URL of another scheme was accepted");
    }
    const std::optional<OutsideRequest> again = OutsideRequest::fromPayload(request->toPayload());
    require(again.has_value() && again->value.index() == request->value.index(),
            "a request's payload reads back as another request");
    return 0;
}
