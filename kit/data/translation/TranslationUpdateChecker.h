#pragma once

#include "data/translation/QuranEncClient.h"
#include "data/translation/TranslationCheckProgress.h"
#include "data/translation/TranslationImporter.h"
#include "data/translation/TranslationStore.h"
#include "data/translation/TranslationUpdate.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace tarvilo {

/// The one translation check: asks the service for its Indonesian translations, compares each supported
/// translation's version with the installed one (exact text), and imports every one that is missing or of
/// another version. A plain value; blocks the calling worker thread.
class TranslationUpdateChecker {
public:
    using ProgressHandler = std::function<void(const TranslationCheckProgress&)>;

    /// Without `importer`, the checker imports over the same client and store, surahs 1 to 114, expecting
    /// 6,236 verses; `now` gives the time of completion (the current time when empty).
    TranslationUpdateChecker(std::shared_ptr<const QuranEncClient> client,
                             std::shared_ptr<TranslationStore> store,
                             std::optional<TranslationImporter> importer = std::nullopt,
                             std::function<QDateTime()> now = {});

    /// One check. `onProgress` is called on the calling thread: checkingVersions first, then downloading
    /// and saved around each import. On success the completion time is written to the store as the last
    /// check. Throws what the client, the store and the importer throw, and URLLoadingError::Code::cancelled
    /// once `stop` is requested (checked before each import and inside it); a failed check writes no time.
    TranslationCheckResult check(bool applyUpdates, const ProgressHandler& onProgress = {},
                                 std::stop_token stop = {}) const;

    const std::shared_ptr<TranslationStore>& store() const { return store_; }

private:
    std::shared_ptr<const QuranEncClient> client_;
    std::shared_ptr<TranslationStore> store_;
    TranslationImporter importer_;
    std::function<QDateTime()> now_;
};

} // namespace tarvilo
