#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace tarvilo {

/// The one message a second process sends to the running instance over its local socket: a 32-bit
/// big-endian length, then that many bytes of payload. Nothing else is ever read from a connection.
class InstanceMessage {
public:
    InstanceMessage() = delete;

    /// The largest frame, prefix included, that is read; larger ones are dropped unread.
    static constexpr qsizetype maximumSize = 4096;
    static constexpr qsizetype prefixSize = 4;
    /// The byte the instance answers with once it has taken a message.
    static constexpr char acknowledgement = '\x06';

    /// The frame of a payload; none when it would exceed `maximumSize`.
    static std::optional<QByteArray> frame(const QByteArray& payload);

    /// What the bytes read so far from one connection come to.
    enum class Progress {
        /// More bytes are needed.
        incomplete,
        /// Exactly one whole frame.
        complete,
        /// A length over the cap, or bytes after the frame: the connection is dropped.
        malformed,
    };
    static Progress progress(const QByteArray& received);
    /// The payload of exactly one whole frame; none for anything else.
    static std::optional<QByteArray> payload(const QByteArray& received);
};

} // namespace tarvilo
