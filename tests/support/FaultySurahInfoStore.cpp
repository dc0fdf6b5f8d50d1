/*
 * Logs the requested language before testing for failure, so a refused lookup still appears in
 * entryCalls although the wrapped store is not asked.
 */
#include "support/FaultySurahInfoStore.h"

#include "data/storage/SQLiteStoreError.h"

namespace tarvilo::test {

std::optional<SurahInfoEntry> FaultySurahInfoStore::entry(SurahInfoLanguage language, qint64 surah) {
    entryCalls.push_back(language);
    if (failingEntries.contains(language)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal untuk uji"));
    }
    return store_->entry(language, surah);
}

} // namespace tarvilo::test
