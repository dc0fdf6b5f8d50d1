#pragma once

#include "data/translation/QuranEncClient.h"
#include "data/translation/TranslationStore.h"
#include "data/translation/TranslationUpdateChecker.h"
#include "data/translation/TranslationUpdateScheduler.h"

#include <memory>

namespace tarvilo {

class SQLiteTranslationStore;

/// Owns the translation check and its daily background schedule. Built once at start-up on the GUI thread
/// when the translation store opened.
class TranslationUpdateService {
public:
    static constexpr const char* backgroundActivityIdentifier = "com.brenmoor.tarvilo.translation-update";

    /// The checker over `store` and `client` with its default importer and clock, and the daily activity
    /// made by `makeActivity`. `onBackgroundResult` (ignoring everything when empty) receives each background
    /// outcome on a worker thread of `work`, whose shut-down cancels a running background check.
    TranslationUpdateService(std::shared_ptr<TranslationStore> store,
                             std::shared_ptr<const QuranEncClient> client,
                             const BackgroundActivityMaker& makeActivity,
                             std::function<void(const TranslationBackgroundResult&)> onBackgroundResult = {},
                             std::shared_ptr<BackgroundWork> work = BackgroundWork::shared());

    const std::shared_ptr<TranslationStore>& store() const { return store_; }

    /// Schedules the daily check; later calls do nothing while it is scheduled.
    void startBackgroundChecks() { scheduler_.start(); }
    void stopBackgroundChecks() { scheduler_.stop(); }
    bool backgroundChecksStarted() const { return scheduler_.started(); }

    /// A check that applies every update it finds; blocks the calling worker thread. See
    /// TranslationUpdateChecker::check.
    TranslationCheckResult checkNow(const TranslationUpdateChecker::ProgressHandler& onProgress = {},
                                    std::stop_token stop = {}) const {
        return checker_.check(true, onProgress, std::move(stop));
    }

    /// The per-user translation store ("translations.sqlite" in the user's data folder).
    static std::shared_ptr<SQLiteTranslationStore> defaultStore();

private:
    std::shared_ptr<TranslationStore> store_;
    TranslationUpdateChecker checker_;
    TranslationUpdateScheduler scheduler_;
};

} // namespace tarvilo
