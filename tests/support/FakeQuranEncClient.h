#pragma once

#include "data/translation/QuranEncClient.h"

#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace tarvilo::test {

/// A translation service in memory. Every surah of any key is answered whole (QuranEncResponses::verses)
/// unless a test put another answer or an error in its place. Calls are recorded and may come from any
/// thread; set the members before the first call.
class FakeQuranEncClient : public QuranEncClient {
public:
    /// The "id" list.
    std::vector<RemoteTranslation> list;
    /// Thrown by listTranslations instead of answering.
    std::exception_ptr listError;
    /// Answers of chosen surahs, by key and surah number.
    std::map<std::pair<QString, qint64>, std::vector<TranslationVerse>> suras;
    /// Errors of chosen surahs, by key and surah number.
    std::map<std::pair<QString, qint64>, std::exception_ptr> suraErrors;
    /// Called with the key and number before each surah is answered, on the calling thread.
    std::function<void(const QString& key, qint64 sura)> onFetch;

    std::vector<RemoteTranslation> listTranslations(const QString& language,
                                                    std::stop_token stop) const override;
    std::vector<TranslationVerse> fetchSura(const QString& key, qint64 sura,
                                            std::stop_token stop) const override;

    /// "list/<language>" and "sura/<key>/<n>", in call order.
    QStringList requests() const;

private:
    mutable std::mutex lock_;
    mutable QStringList requests_;
};

} // namespace tarvilo::test
