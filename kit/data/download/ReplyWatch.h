#pragma once

#include "data/download/URLLoadingError.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

class QNetworkRequest;

namespace tarvilo {

/// Keeps one transfer within its limits, on the thread whose event loop runs its replies, one reply per hop
/// of its redirects. It aborts the current reply when nothing arrives for the inactivity limit, when the
/// whole transfer (every hop) outlasts its deadline, or when `stop` is requested (from any thread). Redirects
/// are followed by hand, hop by hop (requests use QNetworkRequest::ManualRedirectPolicy, see `prepare`): a
/// hop ends with a redirect answer, `nextHop` checks its target, and the caller requests that.
class ReplyWatch {
public:
    struct Limits {
        /// The longest silence.
        std::chrono::milliseconds inactivity{60000};
        /// The longest whole transfer, from the start of the watch.
        std::chrono::milliseconds deadline{300000};
        /// Redirects followed; the next one fails with URLLoadingError::Code::tooManyRedirects.
        int maximumRedirects = 10;

        bool operator==(const Limits&) const = default;
    };

    /// Starts the deadline of a transfer of `source`.
    ReplyWatch(const QUrl& source, Limits limits, std::stop_token stop);
    ~ReplyWatch();
    ReplyWatch(const ReplyWatch&) = delete;
    ReplyWatch& operator=(const ReplyWatch&) = delete;

    /// Makes `request` one that leaves redirects to the watch.
    static void prepare(QNetworkRequest& request);

    /// Watches `reply`, the request of the current hop, until the next call; the silence starts again.
    void watch(QNetworkReply& reply);
    /// Something arrived: the silence starts again.
    void touch();
    /// Moves the deadline to `deadline` after the start of the watch (once the size of a transfer is known).
    void setDeadline(std::chrono::milliseconds deadline);

    /// Why the watch aborted a reply; none when it did not.
    const std::optional<URLLoadingError>& abortReason() const { return reason_; }

    /// The address of the current hop.
    const QUrl& current() const { return current_; }
    /// Whether `reply` is a redirect to follow: 301, 302, 303, 307 or 308 with a "Location".
    static bool isRedirect(const QNetworkReply& reply);
    /// For a finished reply of the current hop: the address of the next hop when it is a redirect, none when
    /// it is the answer. Throws URLLoadingError: Code::unsupportedURL for a target that is not http or https
    /// or goes from https down to http, Code::tooManyRedirects past the limit.
    std::optional<QUrl> nextHop(const QNetworkReply& reply);

    /// The error of a reply that ended on its own with an error, in the terms of URLLoadingError.
    static URLLoadingError errorOf(const QNetworkReply& reply);

private:
    void abort(URLLoadingError reason);

    Limits limits_;
    QUrl current_;
    int redirects_ = 0;
    std::optional<URLLoadingError> reason_;
    QPointer<QNetworkReply> reply_;
    QTimer inactivity_;
    QTimer deadline_;
    std::chrono::steady_clock::time_point started_;
    /// Lives on the replies' thread: a stop requested elsewhere aborts the reply there.
    QObject context_;
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

} // namespace tarvilo
