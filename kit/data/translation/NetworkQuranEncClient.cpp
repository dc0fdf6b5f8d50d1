/*
 * Turns the two calls of the translation service into blocking GET requests and hands the answers
 * to QuranEncDecoding. Both calls go through get(), which builds the address with requestURL(),
 * loads it and passes on only a 200 answer within the size limit. They differ in path, deadline
 * and the prefix that names the call in an error text.
 */
#include "data/translation/NetworkQuranEncClient.h"

#include "data/translation/QuranEncDecoding.h"
#include "data/translation/QuranEncError.h"

namespace tarvilo {

NetworkQuranEncClient::NetworkQuranEncClient(QUrl baseURL, Configuration configuration)
    : baseURL_(std::move(baseURL)), configuration_(configuration) {}

QUrl NetworkQuranEncClient::defaultBaseURL() {
    // StrictMode leaves a malformed configured text as an invalid QUrl instead of repairing it
    // silently.
    return QUrl(QStringLiteral(TARVILO_QURANENC_API_BASE), QUrl::StrictMode);
}

QUrl NetworkQuranEncClient::requestURL(const QStringList& components) const {
    // The path is read in encoded form and set again in strict mode, so escapes already in the
    // base survive. With the base path "/api/v1" or "/api/v1/", the components "translation",
    // "sura", "a/b", "2" give "/api/v1/translation/sura/a%2Fb/2".
    QString path = baseURL_.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i > 0) {
            path += QLatin1Char('/');
        }
        path += QString::fromLatin1(QUrl::toPercentEncoding(components.at(i)));
    }
    QUrl url = baseURL_;
    url.setPath(path, QUrl::StrictMode);
    return url;
}

QByteArray NetworkQuranEncClient::get(const QStringList& components, const QString& errorPrefix,
                                      std::chrono::milliseconds deadline, std::stop_token stop) const {
    const HTTPDataLoader loader({.inactivityTimeout = configuration_.inactivityTimeout,
                                 .deadline = deadline,
                                 .maximumBodySize = configuration_.maximumResponseSize});
    const HTTPDataLoader::Response response = loader.get(requestURL(components), std::move(stop));
    // The status is tested before the size, so an oversized error page is reported by its status
    // and not as a malformed answer.
    if (response.status != 200) {
        throw QuranEncError::badStatus(response.status);
    }
    if (response.bodyTooLarge) {
        throw QuranEncError::malformedResponse(errorPrefix + QStringLiteral("berkas terlalu besar"));
    }
    return response.body;
}

std::vector<RemoteTranslation> NetworkQuranEncClient::listTranslations(const QString& language,
                                                                       std::stop_token stop) const {
    return QuranEncDecoding::translations(
        get({QStringLiteral("translations"), QStringLiteral("list"), language}, QStringLiteral("list: "),
            configuration_.listDeadline, std::move(stop)));
}

std::vector<TranslationVerse> NetworkQuranEncClient::fetchSura(const QString& key, qint64 sura,
                                                               std::stop_token stop) const {
    return QuranEncDecoding::verses(
        get({QStringLiteral("translation"), QStringLiteral("sura"), key, QString::number(sura)},
            QStringLiteral("sura: "), configuration_.surahDeadline, std::move(stop)));
}

} // namespace tarvilo
