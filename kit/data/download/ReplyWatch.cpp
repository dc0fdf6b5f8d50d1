/*
 * Supervises one transfer with two timers and a stop callback, which all end in abort(). The first
 * reason is kept: later aborts do nothing, and a reply passed to watch() afterwards is aborted at
 * once. For each hop the caller prepares the request, hands its reply to watch(), calls touch() as
 * data arrives and asks nextHop() once the reply has finished. The inactivity timer starts anew
 * with each hop, while the deadline counts from construction. Timeouts and stops take effect only
 * while this thread's event loop runs.
 */
#include "data/download/ReplyWatch.h"

#include "data/download/HTTPURL.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <limits>

namespace tarvilo {

namespace {

QString seconds(std::chrono::milliseconds duration) {
    return QString::number(double(duration.count()) / 1000.0);
}

/// A timer interval: Qt keeps them in an int of milliseconds (about 24 days).
std::chrono::milliseconds interval(std::chrono::milliseconds duration) {
    // A negative duration becomes 0, which fires as soon as the event loop runs.
    return std::clamp(duration, std::chrono::milliseconds(0),
                      std::chrono::milliseconds(std::numeric_limits<int>::max()));
}

} // namespace

ReplyWatch::ReplyWatch(const QUrl& source, Limits limits, std::stop_token stop)
    : limits_(limits), current_(source), started_(std::chrono::steady_clock::now()) {
    inactivity_.setSingleShot(true);
    inactivity_.setInterval(interval(limits_.inactivity));
    QObject::connect(&inactivity_, &QTimer::timeout, &context_, [this] {
        abort(URLLoadingError(URLLoadingError::Code::timedOut,
                              QStringLiteral("The server sent nothing for %1 s.").arg(seconds(limits_.inactivity))));
    });
    deadline_.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which would be 15 s on a limit of
    // 300 s.
    deadline_.setTimerType(Qt::PreciseTimer);
    deadline_.setInterval(interval(limits_.deadline));
    QObject::connect(&deadline_, &QTimer::timeout, &context_, [this] {
        abort(URLLoadingError(URLLoadingError::Code::timedOut,
                              QStringLiteral("The transfer took longer than its limit of %1 s.")
                                  .arg(seconds(limits_.deadline))));
    });
    deadline_.start();
    // The abort itself runs on this thread, whichever thread asks for the stop.
    onStop_.emplace(std::move(stop), std::function<void()>([this] {
                        // If the stop was requested beforehand, the callback runs during
                        // construction; queuing delays the abort until the event loop runs.
                        QMetaObject::invokeMethod(
                            &context_, [this] { abort(URLLoadingError::cancelled()); }, Qt::QueuedConnection);
                    }));
}

ReplyWatch::~ReplyWatch() {
    // Once this returns no stop callback runs; one that ran before only queued a call to `context_`, which
    // goes with it.
    onStop_.reset();
}

void ReplyWatch::prepare(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
}

void ReplyWatch::watch(QNetworkReply& reply) {
    // The QPointer turns null when the reply is deleted, so a late timeout does not touch a dead
    // object.
    reply_ = &reply;
    if (reason_) {
        // Stopped before this hop began.
        reply.abort();
        return;
    }
    inactivity_.start();
}

void ReplyWatch::touch() {
    if (!reason_) {
        inactivity_.start();
    }
}

void ReplyWatch::setDeadline(std::chrono::milliseconds deadline) {
    limits_.deadline = deadline;
    if (reason_) {
        return;
    }
    // The new limit counts from the start of the watch: 600 s set after 20 s leaves 580 s, and a
    // limit already passed expires at once.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
    deadline_.start(interval(deadline - elapsed));
}

void ReplyWatch::abort(URLLoadingError reason) {
    if (reason_) {
        return;
    }
    // The reason is stored before the reply is aborted, because QNetworkReply::abort() emits
    // finished() and its handlers may already read abortReason().
    reason_ = std::move(reason);
    inactivity_.stop();
    deadline_.stop();
    if (reply_ && !reply_->isFinished()) {
        reply_->abort();
    }
}

bool ReplyWatch::isRedirect(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirectStatus = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    return redirectStatus && !reply.rawHeader("Location").isEmpty();
}

std::optional<QUrl> ReplyWatch::nextHop(const QNetworkReply& reply) {
    if (!isRedirect(reply)) {
        return std::nullopt;
    }
    // A relative "Location" is resolved against the current hop, so "/b" keeps its scheme and
    // host.
    const QUrl target =
        current_.resolved(QUrl::fromEncoded(reply.rawHeader("Location").trimmed()));
    if (!HTTPURL::isAcceptableRedirect(current_, target)) {
        throw URLLoadingError(URLLoadingError::Code::unsupportedURL,
                              QStringLiteral("Refused redirect to %1").arg(target.toDisplayString(QUrl::RemoveUserInfo)));
    }
    // With a limit of 10 the tenth redirect is followed and the eleventh throws. The current
    // address moves on only after both checks.
    if (++redirects_ > limits_.maximumRedirects) {
        throw URLLoadingError(URLLoadingError::Code::tooManyRedirects,
                              QStringLiteral("More than %1 redirects.").arg(limits_.maximumRedirects));
    }
    current_ = target;
    return target;
}

URLLoadingError ReplyWatch::errorOf(const QNetworkReply& reply) {
    switch (reply.error()) {
    // A reply aborted by the watch ends with this error as well, even after a timeout;
    // abortReason() tells the two apart.
    case QNetworkReply::OperationCanceledError:
        return URLLoadingError::cancelled();
    case QNetworkReply::TimeoutError:
        return URLLoadingError(URLLoadingError::Code::timedOut, reply.errorString());
    case QNetworkReply::TooManyRedirectsError:
        return URLLoadingError(URLLoadingError::Code::tooManyRedirects, reply.errorString());
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
        return URLLoadingError(URLLoadingError::Code::unsupportedURL, reply.errorString());
    default:
        return URLLoadingError(URLLoadingError::Code::networkFailure, reply.errorString());
    }
}

} // namespace tarvilo
