#pragma once

#include "data/translation/QuranEncClient.h"
#include "data/translation/RemoteTranslation.h"
#include "data/translation/TranslationStore.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace tarvilo {

/// Installs or refreshes one translation: downloads it surah by surah, checks that every surah arrived
/// whole and in order and that the total is right, and only then writes it to the store in one transaction,
/// so a failed or cancelled download leaves the store as it was. Blocks the calling worker thread.
class TranslationImporter {
public:
    enum class Outcome { imported, alreadyCurrent };

    /// The number of ayahs of the Quran.
    static constexpr qint64 totalVerseCount = 6236;

    /// 1 to 114.
    static std::vector<qint64> allSuraNumbers();

    /// `suraNumbers` are fetched in this order; with `expectedVerseCount` none the total is not checked;
    /// `now` stamps the install time (the current time when empty).
    TranslationImporter(std::shared_ptr<const QuranEncClient> client, std::shared_ptr<TranslationStore> store,
                        std::vector<qint64> suraNumbers = allSuraNumbers(),
                        std::optional<qint64> expectedVerseCount = std::nullopt,
                        std::function<QDateTime()> now = {});

    /// Imports translation `key`, described by `remote` or, when none, by the service's "id" list. Unless
    /// `force`, an installed copy of the same version with a complete, non-empty verse set is left alone
    /// (`alreadyCurrent`, no further request). Throws QuranEncError (translationNotFound, malformedResponse
    /// "sura <n> kosong atau nomor ayat tidak berurutan", incompleteTranslation, and the client's), the
    /// client's URLLoadingError, SQLiteStoreError, and URLLoadingError::Code::cancelled when `stop` is
    /// requested (checked before every surah and inside each request).
    Outcome importTranslation(const QString& key, const std::optional<RemoteTranslation>& remote, bool force,
                              std::stop_token stop = {}) const;

    /// Lists the service's "id" translations once, then imports each supported translation in case order,
    /// stopping at the first error (a supported key missing from the list is translationNotFound).
    std::map<QString, Outcome> importIndonesian(bool force, std::stop_token stop = {}) const;

    const std::vector<qint64>& suraNumbers() const { return suraNumbers_; }
    std::optional<qint64> expectedVerseCount() const { return expectedVerseCount_; }

private:
    bool isCurrent(const QString& key, const RemoteTranslation& remote) const;

    std::shared_ptr<const QuranEncClient> client_;
    std::shared_ptr<TranslationStore> store_;
    std::vector<qint64> suraNumbers_;
    std::optional<qint64> expectedVerseCount_;
    std::function<QDateTime()> now_;
};

} // namespace tarvilo
