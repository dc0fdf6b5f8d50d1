#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <optional>
#include <stop_token>

class QNetworkReply;

namespace tarvilo {

class ReplyWatch;

/// One GET whose whole answer is kept in memory, over Qt's network access: one network access manager per
/// call, created on the calling thread, whose event loop runs while the transfer lasts. Meant for worker
/// threads (a thread-pool task); on the GUI thread the wait would be a nested event loop.
///
/// Only http and https addresses are fetched; redirects are followed to http or https addresses, never from
/// https to http, and at most `maximumRedirects` times. Transport failures throw URLLoadingError:
/// Code::cancelled once `stop` is requested, Code::timedOut when nothing arrives for the inactivity limit or
/// the whole transfer outlasts its deadline, Code::unsupportedURL for another scheme or a refused redirect,
/// Code::tooManyRedirects past the redirect limit, Code::networkFailure when the connection fails.
class HTTPDataLoader {
public:
    struct Configuration {
        /// A transfer that receives nothing for this long fails with URLLoadingError::Code::timedOut.
        std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(60);
        /// A transfer that takes longer than this as a whole, however steadily bytes arrive, fails with
        /// URLLoadingError::Code::timedOut.
        std::chrono::milliseconds deadline = std::chrono::minutes(5);
        /// Redirects followed; one more fails with URLLoadingError::Code::tooManyRedirects.
        int maximumRedirects = 10;
        /// The most body bytes kept; reading stops as soon as one more arrives. None: no limit.
        std::optional<qint64> maximumBodySize{};
        /// False: no cookie is sent or stored, not even between the redirects of one call.
        bool cookies = true;
        /// False: every request goes to the network and nothing is cached.
        bool cache = true;

        bool operator==(const Configuration&) const = default;
    };

    /// The final answer after redirects.
    struct Response {
        /// The HTTP status code.
        int status = 0;
        /// The body; with `bodyTooLarge` only its first `maximumBodySize` bytes.
        QByteArray body;
        /// The body is longer than the configured maximum; the transfer was stopped there.
        bool bodyTooLarge = false;

        bool operator==(const Response&) const = default;
    };

    HTTPDataLoader() = default;
    explicit HTTPDataLoader(Configuration configuration) : configuration_(configuration) {}

    const Configuration& configuration() const { return configuration_; }

    /// Blocks the calling thread until the answer to a plain GET of `url` is complete. Any status is
    /// returned with its body; only transport failures throw.
    Response get(const QUrl& url, std::stop_token stop = {}) const;

private:
    /// Runs one hop's reply to its end. True with the answer in `response`; false when the reply is a
    /// redirect to follow.
    bool receive(QNetworkReply& reply, ReplyWatch& watch, Response& response) const;

    Configuration configuration_;
};

} // namespace tarvilo
