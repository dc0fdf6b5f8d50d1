#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A transfer over the network that ended without a complete answer: cancelled by its caller, silent for
/// longer than its inactivity limit or longer as a whole than its deadline, refused before it began,
/// redirected too often, or broken by the network or the server.
struct URLLoadingError : std::exception {
    enum class Code {
        /// The caller asked the transfer to stop.
        cancelled,
        /// Nothing arrived for longer than the inactivity limit, or the whole transfer outlasted its deadline.
        timedOut,
        /// The answer was not a usable HTTP answer (no status, or more bytes than the server announced).
        badServerResponse,
        /// The address is not an http or https address; nothing was requested.
        unsupportedURL,
        /// The connection failed or broke (refused, reset, closed early, name not found, TLS failure...).
        networkFailure,
        /// The server redirected more often than the transfer follows (a redirect loop).
        tooManyRedirects,
    };

    URLLoadingError(Code code, QString message);

    static URLLoadingError cancelled() {
        return {Code::cancelled, QStringLiteral("The transfer was cancelled.")};
    }

    Code code;
    /// What went wrong, for logs and failure messages.
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const URLLoadingError& other) const {
        return code == other.code && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
