#pragma once

#include "data/download/HTTPDataLoader.h"
#include "data/translation/QuranEncClient.h"

#include <QUrl>

namespace tarvilo {

/// The translation service over HTTP: a plain GET per call through HTTPDataLoader, so calls block the
/// calling worker thread. Any status other than 200 is QuranEncError::badStatus.
class NetworkQuranEncClient final : public QuranEncClient {
public:
    struct Configuration {
        /// A request that receives nothing for this long fails with URLLoadingError::Code::timedOut.
        std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(60);
        /// The longest a list request may take as a whole (URLLoadingError::Code::timedOut after it).
        std::chrono::milliseconds listDeadline = std::chrono::seconds(60);
        /// The longest a surah request may take as a whole; the longest surah's answer is a few hundred KB.
        std::chrono::milliseconds surahDeadline = std::chrono::seconds(120);
        /// The largest answer read; a longer one is malformedResponse ("list: " or "sura: " and
        /// "berkas terlalu besar").
        qint64 maximumResponseSize = 8 * 1024 * 1024;

        bool operator==(const Configuration&) const = default;
    };

    /// `baseURL` is the service's API base ("https://<host>/api/v1"); the request paths are appended to it.
    NetworkQuranEncClient(QUrl baseURL, Configuration configuration);
    explicit NetworkQuranEncClient(QUrl baseURL)
        : NetworkQuranEncClient(std::move(baseURL), Configuration{}) {}

    /// The application's API base, fixed when the project is configured.
    static QUrl defaultBaseURL();

    const QUrl& baseURL() const { return baseURL_; }

    /// GET <base>/translations/list/<language>.
    std::vector<RemoteTranslation> listTranslations(const QString& language,
                                                    std::stop_token stop) const override;
    /// GET <base>/translation/sura/<key>/<sura>.
    std::vector<TranslationVerse> fetchSura(const QString& key, qint64 sura,
                                            std::stop_token stop) const override;

    /// The base followed by `components` as path segments, each percent-encoded so that no text can change
    /// the query, the fragment or the segments around it.
    QUrl requestURL(const QStringList& components) const;

private:
    QByteArray get(const QStringList& components, const QString& errorPrefix, std::chrono::milliseconds deadline,
                   std::stop_token stop) const;

    QUrl baseURL_;
    Configuration configuration_;
};

} // namespace tarvilo
