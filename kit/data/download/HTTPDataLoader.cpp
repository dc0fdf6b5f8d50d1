#include "data/download/HTTPDataLoader.h"

#include "data/download/HTTPURL.h"
#include "data/download/URLLoadingError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace tarvilo {

namespace {

/// A jar that neither hands out nor keeps any cookie.
class NoCookieJar final : public QNetworkCookieJar {
public:
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

/// Errors that Qt raises for an answer that did arrive with an HTTP status: the answer itself is the result.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    const int code = int(error);
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError) ||
           (code >= QNetworkReply::ProtocolInvalidOperationError && code <= QNetworkReply::ProtocolFailure) ||
           (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

URLLoadingError::Code codeOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::TimeoutError:
        return URLLoadingError::Code::timedOut;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
        return URLLoadingError::Code::unsupportedURL;
    default:
        return URLLoadingError::Code::networkFailure;
    }
}

/// A 3xx answer whose redirect Qt is about to follow: its body is not the result.
bool isBeingRedirected(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && reply.hasRawHeader("Location") && !reply.isFinished();
}

} // namespace

HTTPDataLoader::Response HTTPDataLoader::get(const QUrl& url, std::stop_token stop) const {
    if (!HTTPURL::isFetchable(url)) {
        throw URLLoadingError(URLLoadingError::Code::unsupportedURL,
                              QStringLiteral("Only http and https addresses are fetched: %1")
                                  .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    }
    if (stop.stop_requested()) {
        throw URLLoadingError::cancelled();
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkAccessManager manager;
    if (!configuration_.cookies) {
        manager.setCookieJar(new NoCookieJar);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    }
    if (!configuration_.cache) {
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }

    enum class StopReason { none, cancelled, timedOut, refusedRedirect, tooLarge };
    StopReason stopReason = StopReason::none;
    QString refusedTarget;
    Response response;

    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QNetworkReply* const r = reply.get();
    const auto abortFor = [&](StopReason reason) {
        if (!r->isFinished() && stopReason == StopReason::none) {
            stopReason = reason;
            r->abort();
        }
    };

    QTimer inactivity;
    inactivity.setSingleShot(true);
    inactivity.setInterval(configuration_.inactivityTimeout);
    QObject::connect(&inactivity, &QTimer::timeout, r, [&] { abortFor(StopReason::timedOut); });

    QUrl current = url;
    QObject::connect(r, &QNetworkReply::redirected, r, [&](const QUrl& target) {
        if (!HTTPURL::isAcceptableRedirect(current, target)) {
            refusedTarget = target.toDisplayString(QUrl::RemoveUserInfo);
            abortFor(StopReason::refusedRedirect);
            return;
        }
        current = target;
        response.body.clear();
        Q_EMIT r->redirectAllowed();
    });
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] { inactivity.start(); });
    // Keeps `chunk` unless the body would grow past the maximum; then keeps what fits and says so.
    const auto receive = [&](const QByteArray& chunk) {
        const std::optional<qint64> maximum = configuration_.maximumBodySize;
        if (maximum && response.body.size() + chunk.size() > *maximum) {
            response.body += chunk.left(*maximum - response.body.size());
            response.bodyTooLarge = true;
            return false;
        }
        response.body += chunk;
        return true;
    };
    QObject::connect(r, &QNetworkReply::readyRead, r, [&] {
        inactivity.start();
        const QByteArray chunk = r->readAll();
        if (stopReason != StopReason::none || isBeingRedirected(*r)) {
            return;
        }
        if (!receive(chunk)) {
            stopReason = StopReason::tooLarge;
            // Aborted once Qt has finished handling this signal.
            QMetaObject::invokeMethod(
                r, [r] { r->abort(); }, Qt::QueuedConnection);
        }
    });
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    // A stop may be requested from any thread; the abort itself runs here, on the reply's thread.
    QObject stopContext;
    const std::stop_callback onStop(stop, [&] {
        QMetaObject::invokeMethod(
            &stopContext, [&] { abortFor(StopReason::cancelled); }, Qt::QueuedConnection);
    });

    inactivity.start();
    if (!r->isFinished()) {
        loop.exec();
    }
    inactivity.stop();

    switch (stopReason) {
    case StopReason::cancelled:
        throw URLLoadingError::cancelled();
    case StopReason::timedOut:
        throw URLLoadingError(URLLoadingError::Code::timedOut, QStringLiteral("The server stopped sending."));
    case StopReason::refusedRedirect:
        throw URLLoadingError(URLLoadingError::Code::unsupportedURL,
                              QStringLiteral("Refused redirect to %1").arg(refusedTarget));
    case StopReason::tooLarge:
    case StopReason::none:
        break;
    }
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (stopReason == StopReason::none) {
        if (r->error() == QNetworkReply::OperationCanceledError) {
            throw URLLoadingError::cancelled();
        }
        if (r->error() != QNetworkReply::NoError && !(status.isValid() && isHttpStatusError(r->error()))) {
            throw URLLoadingError(codeOf(r->error()), r->errorString());
        }
        if (r->isOpen() && r->bytesAvailable() > 0) {
            receive(r->readAll());
        }
    }
    if (!status.isValid()) {
        throw URLLoadingError(URLLoadingError::Code::badServerResponse,
                              QStringLiteral("The answer carries no HTTP status."));
    }
    response.status = status.toInt();
    return response;
}

} // namespace tarvilo
