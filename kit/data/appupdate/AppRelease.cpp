#include "data/appupdate/AppRelease.h"

namespace tarvilo {

QString AppRelease::trustedHost() {
    return QStringLiteral(TARVILO_RELEASE_HOST);
}

QUrl AppRelease::defaultURL() {
    static const QUrl url(QStringLiteral("https://") + trustedHost() + QStringLiteral("/latest.json"),
                          QUrl::StrictMode);
    return url;
}

bool AppRelease::isTrusted(const QUrl& url) {
    // QUrl keeps the scheme and the host in lower case; a trailing dot or any other spelling of the host
    // is another host.
    return url.isValid() && url.scheme().toLower() == QLatin1String("https") &&
           url.host().toLower() == trustedHost().toLower() && url.userName().isEmpty() &&
           url.password().isEmpty() && (url.port() == -1 || url.port() == 443);
}

} // namespace tarvilo
