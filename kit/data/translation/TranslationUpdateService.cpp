/*
 * Wires one store and one client into a checker for direct checks and a scheduler for the daily
 * ones.
 */
#include "data/translation/TranslationUpdateService.h"

#include "data/translation/SQLiteTranslationStore.h"

namespace tarvilo {

// The scheduler receives a copy of checker_, so checker_ must stay declared before scheduler_;
// both copies work on the same store and client.
TranslationUpdateService::TranslationUpdateService(
    std::shared_ptr<TranslationStore> store, std::shared_ptr<const QuranEncClient> client,
    const BackgroundActivityMaker& makeActivity,
    std::function<void(const TranslationBackgroundResult&)> onBackgroundResult,
    std::shared_ptr<BackgroundWork> work)
    : store_(store), checker_(std::move(client), std::move(store)),
      scheduler_(checker_, TranslationUpdateScheduler::defaultInterval,
                 QLatin1String(backgroundActivityIdentifier), std::move(onBackgroundResult), makeActivity,
                 std::move(work)) {}

std::shared_ptr<SQLiteTranslationStore> TranslationUpdateService::defaultStore() {
    return SQLiteTranslationStore::defaultStore();
}

} // namespace tarvilo
