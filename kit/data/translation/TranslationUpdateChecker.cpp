/*
 * Runs a translation check in two passes: the first compares the service's list with the store and
 * collects the updates, the second imports them if asked. Collecting first means the total is
 * known before the first download, so progress can say 1 of 2. The check time is stored last,
 * after everything that can fail before it.
 */
#include "data/translation/TranslationUpdateChecker.h"

#include "data/download/URLLoadingError.h"
#include "data/translation/IndonesianTranslation.h"

namespace tarvilo {

// The default importer is built from client_ and store_ because the parameters are already moved
// from; both members must therefore stay declared before importer_.
TranslationUpdateChecker::TranslationUpdateChecker(std::shared_ptr<const QuranEncClient> client,
                                                   std::shared_ptr<TranslationStore> store,
                                                   std::optional<TranslationImporter> importer,
                                                   std::function<QDateTime()> now)
    : client_(std::move(client)), store_(std::move(store)),
      importer_(importer ? std::move(*importer)
                         : TranslationImporter(client_, store_, TranslationImporter::allSuraNumbers(),
                                               TranslationImporter::totalVerseCount)),
      now_(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); }) {}

TranslationCheckResult TranslationUpdateChecker::check(bool applyUpdates, const ProgressHandler& onProgress,
                                                       std::stop_token stop) const {
    const auto report = [&](const TranslationCheckProgress& progress) {
        if (onProgress) {
            onProgress(progress);
        }
    };
    report(TranslationCheckProgress::checkingVersions());
    const std::vector<RemoteTranslation> list = client_->listTranslations(QStringLiteral("id"), stop);

    TranslationCheckResult result;
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        const auto entry = std::find_if(list.begin(), list.end(), [&](const RemoteTranslation& remote) {
            return remote.key == translation.key();
        });
        // A supported translation missing from the list is passed over here, whereas
        // importIndonesian throws for it.
        if (entry == list.end()) {
            continue;
        }
        const std::optional<InstalledTranslation> installed = store_->installed(translation.key());
        // Versions are compared for equality only, not order, so a lower version at the service
        // also counts as an update.
        if (installed && installed->version == entry->version) {
            continue;
        }
        result.updates.push_back(
            TranslationUpdate{*entry, installed ? std::optional(installed->version) : std::nullopt});
    }

    if (applyUpdates) {
        const qint64 total = qint64(result.updates.size());
        qint64 index = 0;
        for (const TranslationUpdate& update : result.updates) {
            ++index;
            if (stop.stop_requested()) {
                throw URLLoadingError::cancelled();
            }
            report(TranslationCheckProgress::downloading(update.remote.key, index, total));
            // The first pass has already found the versions different, so `force` skips the
            // importer's own comparison. If a later import throws, the earlier ones stay in the
            // store.
            importer_.importTranslation(update.remote.key, update.remote, true, stop);
            result.applied.push_back(update.remote.key);
            report(TranslationCheckProgress::saved(update.remote.key, index, total));
        }
    }

    result.checkedAt = now_();
    store_->setLastCheckedAt(result.checkedAt);
    return result;
}

} // namespace tarvilo
