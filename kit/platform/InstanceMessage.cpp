/*
 * Builds and checks length-prefixed frames without keeping state: a reader passes everything
 * received so far to the progress check after each read, until the result is no longer incomplete.
 */
#include "platform/InstanceMessage.h"

#include <QtEndian>

namespace tarvilo {

std::optional<QByteArray> InstanceMessage::frame(const QByteArray& payload) {
    if (payload.size() > maximumSize - prefixSize) {
        return std::nullopt;
    }
    QByteArray bytes(prefixSize, '\0');
    qToBigEndian(static_cast<quint32>(payload.size()), bytes.data());
    bytes.append(payload);
    return bytes;
}

InstanceMessage::Progress InstanceMessage::progress(const QByteArray& received) {
    if (received.size() < prefixSize) {
        return Progress::incomplete;
    }
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    // Judged from the prefix alone, before the body arrives: 4092 passes, 4093 does not.
    if (length > static_cast<quint32>(maximumSize - prefixSize)) {
        return Progress::malformed;
    }
    const qsizetype whole = prefixSize + static_cast<qsizetype>(length);
    if (received.size() < whole) {
        return Progress::incomplete;
    }
    // With a length of 3 a frame is 7 bytes: 6 are incomplete, 8 malformed.
    return received.size() == whole ? Progress::complete : Progress::malformed;
}

std::optional<QByteArray> InstanceMessage::payload(const QByteArray& received) {
    if (progress(received) != Progress::complete) {
        return std::nullopt;
    }
    return received.mid(prefixSize);
}

} // namespace tarvilo
