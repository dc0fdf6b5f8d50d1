#pragma once

#include "data/surahinfo/SurahInfoStore.h"

#include <memory>
#include <set>
#include <vector>

namespace tarvilo::test {

/// Passes every call on to a surah information store, except `entry` for the languages in `failingEntries`,
/// which throws SQLiteStoreError; records the languages `entry` was asked for, in order.
class FaultySurahInfoStore final : public SurahInfoStore {
public:
    explicit FaultySurahInfoStore(std::shared_ptr<SurahInfoStore> store) : store_(std::move(store)) {}

    std::set<SurahInfoLanguage::Value> failingEntries;
    std::vector<SurahInfoLanguage> entryCalls;

    void replace(SurahInfoLanguage language, const std::vector<SurahInfoEntry>& entries,
                 const SurahInfoSourceRecord& source) override {
        store_->replace(language, entries, source);
    }
    std::vector<SurahInfoSourceRecord> sources() override { return store_->sources(); }
    std::optional<SurahInfoEntry> entry(SurahInfoLanguage language, qint64 surah) override;
    qint64 count(SurahInfoLanguage language) override { return store_->count(language); }

private:
    std::shared_ptr<SurahInfoStore> store_;
};

} // namespace tarvilo::test
