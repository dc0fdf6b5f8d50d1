/*
 * Brings translations from the service into the store along one path: pick the service's entry,
 * skip it when the installed copy is current, fetch the surahs one by one into memory, check them,
 * then hand them over in a single replace call. Nothing is written until the last check has
 * passed. importIndonesian requests the list once and sends each supported translation down the
 * same path. The methods keep no state of their own between calls; whatever persists is in the
 * shared store.
 */
#include "data/translation/TranslationImporter.h"

#include "data/download/URLLoadingError.h"
#include "data/translation/IndonesianTranslation.h"
#include "data/translation/QuranEncError.h"

namespace tarvilo {

namespace {

const QString kLanguage = QStringLiteral("id");

// The key must match exactly, and with duplicate keys the first entry in list order wins.
std::optional<RemoteTranslation> entryWithKey(const std::vector<RemoteTranslation>& list,
                                              const QString& key) {
    for (const RemoteTranslation& entry : list) {
        if (entry.key == key) {
            return entry;
        }
    }
    return std::nullopt;
}

/// Not empty, every verse of surah `sura`, ayahs numbered 1, 2, 3 ... in order.
bool isWholeSura(const std::vector<TranslationVerse>& verses, qint64 sura) {
    if (verses.empty()) {
        return false;
    }
    // Ayahs 1, 2, 4 fail at the third verse, where 3 is expected. A surah cut off after ayah 2
    // still passes, so only the total check in importTranslation can catch that.
    qint64 expectedAya = 1;
    for (const TranslationVerse& verse : verses) {
        if (verse.sura != sura || verse.aya != expectedAya) {
            return false;
        }
        ++expectedAya;
    }
    return true;
}

} // namespace

std::vector<qint64> TranslationImporter::allSuraNumbers() {
    std::vector<qint64> numbers(114);
    for (qint64 i = 0; i < 114; ++i) {
        numbers[std::size_t(i)] = i + 1;
    }
    return numbers;
}

// An empty `now` is replaced by a UTC clock here, so now_ can be called later without a test.
TranslationImporter::TranslationImporter(std::shared_ptr<const QuranEncClient> client,
                                         std::shared_ptr<TranslationStore> store,
                                         std::vector<qint64> suraNumbers,
                                         std::optional<qint64> expectedVerseCount,
                                         std::function<QDateTime()> now)
    : client_(std::move(client)), store_(std::move(store)), suraNumbers_(std::move(suraNumbers)),
      expectedVerseCount_(expectedVerseCount),
      now_(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); }) {}

// An equal version is not enough: with 6236 verses expected, an installed copy holding 6235 is not
// current and is fetched again.
bool TranslationImporter::isCurrent(const QString& key, const RemoteTranslation& remote) const {
    const std::optional<InstalledTranslation> installed = store_->installed(key);
    if (!installed || installed->version != remote.version) {
        return false;
    }
    const qint64 count = store_->verseCount(key);
    return count > 0 && (!expectedVerseCount_ || count == *expectedVerseCount_);
}

TranslationImporter::Outcome
TranslationImporter::importTranslation(const QString& key, const std::optional<RemoteTranslation>& remote,
                                       bool force, std::stop_token stop) const {
    std::optional<RemoteTranslation> entry = remote;
    if (!entry) {
        entry = entryWithKey(client_->listTranslations(kLanguage, stop), key);
        if (!entry) {
            throw QuranEncError::translationNotFound(key);
        }
    }
    // With `force` the store is not read at all before the download.
    if (!force && isCurrent(key, *entry)) {
        return Outcome::alreadyCurrent;
    }

    std::vector<TranslationVerse> verses;
    if (expectedVerseCount_ && *expectedVerseCount_ > 0) {
        verses.reserve(std::size_t(*expectedVerseCount_));
    }
    for (const qint64 sura : suraNumbers_) {
        if (stop.stop_requested()) {
            throw URLLoadingError::cancelled();
        }
        std::vector<TranslationVerse> received = client_->fetchSura(key, sura, stop);
        if (!isWholeSura(received, sura)) {
            throw QuranEncError::malformedResponse(
                QStringLiteral("sura %1 kosong atau nomor ayat tidak berurutan").arg(sura));
        }
        // The verses pile up in memory in the order of suraNumbers_, which is also the order the
        // store receives them in.
        std::move(received.begin(), received.end(), std::back_inserter(verses));
    }
    if (expectedVerseCount_ && qint64(verses.size()) != *expectedVerseCount_) {
        throw QuranEncError::incompleteTranslation(key, *expectedVerseCount_, qint64(verses.size()));
    }
    // The clock is read after the downloads, so the stamp marks the end of the import, not its
    // start.
    store_->replace(*entry, verses, now_());
    return Outcome::imported;
}

std::map<QString, TranslationImporter::Outcome>
TranslationImporter::importIndonesian(bool force, std::stop_token stop) const {
    const std::vector<RemoteTranslation> list = client_->listTranslations(kLanguage, stop);
    std::map<QString, Outcome> outcomes;
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        const std::optional<RemoteTranslation> entry = entryWithKey(list, translation.key());
        if (!entry) {
            throw QuranEncError::translationNotFound(translation.key());
        }
        // Passing the entry spares a second list request. Each import is its own replace, so
        // translations finished before a later one throws stay installed, although the outcomes
        // are lost.
        outcomes[translation.key()] = importTranslation(translation.key(), entry, force, stop);
    }
    return outcomes;
}

} // namespace tarvilo
