/*
 * Collects what each store says is installed into one plain value. Every store call goes through
 * one helper that turns a null pointer or an exception into an empty value, so one broken store
 * leaves the rest of the report intact. The two version functions are independent of loading and
 * only shorten digests for display.
 */
#include "data/settings/DataSourceReport.h"

#include "data/morphology/MorphologyStore.h"
#include "data/mushaf/MushafStore.h"
#include "data/recitation/RecitationStore.h"
#include "data/surahinfo/SurahInfoStore.h"
#include "data/tafsir/TafsirStore.h"
#include "data/tajweed/TajweedStore.h"
#include "data/translation/TranslationStore.h"

namespace tarvilo {

namespace {

constexpr qsizetype kShortVersionLength = 8;

/// What `read` gives, or an empty value when there is no store or the read fails.
template <class Store, class Read>
auto readOrEmpty(const std::shared_ptr<Store>& store, Read read) -> decltype(read(*store)) {
    // The empty value has the type the callable returns: an empty list for list reads, no value
    // for optional ones.
    if (!store) {
        return {};
    }
    // Catching here, around a single call, confines a failure to one field or row.
    try {
        return read(*store);
    } catch (...) {
        return {};
    }
}

} // namespace

DataSourceReport DataSourceReport::load(const std::shared_ptr<MushafStore>& mushaf,
                                        const std::shared_ptr<TranslationStore>& translations,
                                        const std::shared_ptr<SurahInfoStore>& surahInfo,
                                        const std::shared_ptr<MorphologyStore>& morphology,
                                        const std::shared_ptr<TafsirStore>& tafsir,
                                        const std::shared_ptr<RecitationStore>& recitation,
                                        const std::shared_ptr<TajweedStore>& tajweed) noexcept {
    DataSourceReport report;
    report.mushaf = readOrEmpty(mushaf, [](MushafStore& store) { return store.sources(); });
    // The rows come from the fixed list of translations and not from the store, so a row exists
    // even when nothing is installed. Each translation is read separately, and one failed read
    // empties only its own row.
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        report.translations.push_back(
            {translation, readOrEmpty(translations, [translation](TranslationStore& store) {
                 return store.installed(translation.key());
             })});
    }
    for (const Reciter& reciter : Reciter::all()) {
        // The reciter can be captured by reference because the callable runs before this loop step
        // ends.
        report.recitation.push_back(
            {reciter, readOrEmpty(recitation, [&reciter](RecitationStore& store) {
                 return store.source(reciter.id);
             })});
    }
    report.lastCheckedAt =
        readOrEmpty(translations, [](TranslationStore& store) { return store.lastCheckedAt(); });
    report.surahInfo = readOrEmpty(surahInfo, [](SurahInfoStore& store) { return store.sources(); });
    report.morphology = readOrEmpty(morphology, [](MorphologyStore& store) { return store.sources(); });
    report.tafsir = readOrEmpty(tafsir, [](TafsirStore& store) { return store.sources(); });
    report.tajweed = readOrEmpty(tajweed, [](TajweedStore& store) { return store.source(); });
    return report;
}

QString DataSourceReport::shortVersion(const QString& md5) {
    // A digest starting "0123456789abcdef" becomes "01234567".
    return md5.left(kShortVersionLength);
}

QString DataSourceReport::timingVersion(const RecitationSourceRecord& source) {
    return shortVersion(source.segmentsFileMD5);
}

} // namespace tarvilo
