/*
 * Answers translation requests from members the test fills in. Each call is logged first, then
 * checked for cancellation, then for a scripted error, and only then answered. The lock covers
 * just the log; the scripted members are read without it.
 */
#include "support/FakeQuranEncClient.h"

#include "data/download/URLLoadingError.h"
#include "support/QuranEncResponses.h"

namespace tarvilo::test {

std::vector<RemoteTranslation> FakeQuranEncClient::listTranslations(const QString& language,
                                                                    std::stop_token stop) const {
    {
        std::lock_guard guard(lock_);
        requests_.append(QStringLiteral("list/") + language);
    }
    if (stop.stop_requested()) {
        throw URLLoadingError::cancelled();
    }
    if (listError) {
        std::rethrow_exception(listError);
    }
    return list;
}

std::vector<TranslationVerse> FakeQuranEncClient::fetchSura(const QString& key, qint64 sura,
                                                            std::stop_token stop) const {
    {
        // The lock ends with this block, so onFetch can call requests() without deadlocking.
        std::lock_guard guard(lock_);
        requests_.append(QStringLiteral("sura/%1/%2").arg(key).arg(sura));
    }
    if (stop.stop_requested()) {
        throw URLLoadingError::cancelled();
    }
    if (onFetch) {
        onFetch(key, sura);
    }
    // An error takes precedence over an answer set for the same key and surah.
    if (const auto error = suraErrors.find({key, sura}); error != suraErrors.end()) {
        std::rethrow_exception(error->second);
    }
    if (const auto answer = suras.find({key, sura}); answer != suras.end()) {
        return answer->second;
    }
    // Surah numbers outside 1 to 114 ask for one verse, so ayahCount is never called with them.
    return QuranEncResponses::verses(key, sura,
                                     sura >= 1 && sura <= 114 ? QuranEncResponses::ayahCount(sura) : 1);
}

QStringList FakeQuranEncClient::requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

} // namespace tarvilo::test
