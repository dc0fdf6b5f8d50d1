#pragma once

#include "data/translation/RemoteTranslation.h"
#include "data/translation/TranslationVerse.h"

#include <QString>
#include <stop_token>
#include <vector>

namespace tarvilo {

/// The two calls of the translation service that translations need. Calls block the calling thread (a
/// worker), one request each, and stop with URLLoadingError::Code::cancelled once `stop` is requested.
class QuranEncClient {
public:
    virtual ~QuranEncClient() = default;

    /// The service's translations of `language`, in the service's order. Throws QuranEncError::badStatus,
    /// ::malformedResponse ("list: ..."), and URLLoadingError for transport failures.
    virtual std::vector<RemoteTranslation> listTranslations(const QString& language,
                                                            std::stop_token stop) const = 0;
    /// The verses of surah `sura` of translation `key`, in the service's order. Throws
    /// QuranEncError::badStatus, ::malformedResponse ("sura: ..." or "nomor sura/aya bukan angka"), and
    /// URLLoadingError for transport failures.
    virtual std::vector<TranslationVerse> fetchSura(const QString& key, qint64 sura,
                                                    std::stop_token stop) const = 0;
};

} // namespace tarvilo
