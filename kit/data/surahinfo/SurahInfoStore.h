#pragma once

#include "data/surahinfo/SurahInfoModels.h"

#include <optional>
#include <vector>

namespace tarvilo {

/// Surah introductions per language. Every operation may throw SQLiteStoreError.
class SurahInfoStore {
public:
    virtual ~SurahInfoStore() = default;

    /// Replaces the rows and the source record of `language` in one transaction; the operation's language
    /// is stored, not the entries' or the record's own. The other language is never touched.
    virtual void replace(SurahInfoLanguage language, const std::vector<SurahInfoEntry>& entries,
                         const SurahInfoSourceRecord& source) = 0;
    /// The source records, "en" before "id"; rows of other languages are skipped.
    virtual std::vector<SurahInfoSourceRecord> sources() = 0;
    virtual std::optional<SurahInfoEntry> entry(SurahInfoLanguage language, qint64 surah) = 0;
    virtual qint64 count(SurahInfoLanguage language) = 0;
};

} // namespace tarvilo
