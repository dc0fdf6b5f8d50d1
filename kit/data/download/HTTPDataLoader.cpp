#include "data/download/HTTPDataLoader.h"

#include "data/download/HTTPURL.h"
#include "data/download/ReplyWatch.h"
#include "data/download/URLLoadingError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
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

    // One manager for every hop, so that cookies set by a redirect go with the next request when allowed.
    QNetworkAccessManager manager;
    if (!configuration_.cookies) {
        manager.setCookieJar(new NoCookieJar);
    }
    ReplyWatch watch(url,
                     {.inactivity = configuration_.inactivityTimeout,
                      .deadline = configuration_.deadline,
                      .maximumRedirects = configuration_.maximumRedirects},
                     std::move(stop));
    for (QUrl hop = url;;) {
        QNetworkRequest request(hop);
        ReplyWatch::prepare(request);
        if (!configuration_.cookies) {
            request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        }
        if (!configuration_.cache) {
            request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        }
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));
        Response response;
        if (receive(*reply, watch, response)) {
            return response;
        }
        hop = *watch.nextHop(*reply);
    }
}

bool HTTPDataLoader::receive(QNetworkReply& reply, ReplyWatch& watch, Response& response) const {
    QNetworkReply* const r = &reply;
    watch.watch(reply);
    // The handlers below use this call's state: none of them may run once it returns.
    const auto detach = qScopeGuard([r] { QObject::disconnect(r, nullptr, nullptr, nullptr); });
    bool tooLarge = false;
    bool redirect = false;
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        watch.touch();
        redirect = ReplyWatch::isRedirect(*r);
    });
    // Keeps `chunk` unless the body would grow past the maximum; then keeps what fits and says so.
    const auto keep = [&](const QByteArray& chunk) {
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
        watch.touch();
        const QByteArray chunk = r->readAll();
        // The body of a redirect is not the answer.
        if (tooLarge || redirect || watch.abortReason()) {
            return;
        }
        if (!keep(chunk)) {
            tooLarge = true;
            // Aborted once Qt has finished handling this signal.
            QMetaObject::invokeMethod(
                r, [r] { r->abort(); }, Qt::QueuedConnection);
        }
    });
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!r->isFinished()) {
        loop.exec();
    }

    if (const std::optional<URLLoadingError>& reason = watch.abortReason()) {
        throw *reason;
    }
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!tooLarge) {
        if (r->error() != QNetworkReply::NoError && !(status.isValid() && isHttpStatusError(r->error()))) {
            throw ReplyWatch::errorOf(*r);
        }
        if (ReplyWatch::isRedirect(*r)) {
            return false;
        }
        if (r->isOpen() && r->bytesAvailable() > 0) {
            keep(r->readAll());
        }
    }
    if (!status.isValid()) {
        throw URLLoadingError(URLLoadingError::Code::badServerResponse,
                              QStringLiteral("The answer carries no HTTP status."));
    }
    response.status = status.toInt();
    return true;
}

} // namespace tarvilo
