#pragma once

#include "data/tajweed/TajweedModels.h"

#include <map>
#include <optional>
#include <vector>

namespace tarvilo {

/// The tajweed words of the mushaf with their rule spans, the imported file's record and the import
/// revision. Every operation may throw SQLiteStoreError.
class TajweedStore {
public:
    virtual ~TajweedStore() = default;

    /// Replaces the whole content, the source record and the revision in one transaction; on failure the
    /// previous content stays.
    virtual void replaceAll(const TajweedDataset& dataset, const TajweedSourceRecord& source,
                            qint64 revision) = 0;
    virtual std::optional<TajweedSourceRecord> source() = 0;
    /// 0 for a store never imported.
    virtual qint64 importRevision() = 0;
    virtual std::optional<TajweedWord> word(const QString& location) = 0;
    virtual std::optional<TajweedWord> word(qint64 id) = 0;
    /// The words of one ayah, by position.
    virtual std::vector<TajweedWord> words(qint64 surah, qint64 ayah) = 0;
    /// The stored words whose ids lie in [firstId, lastId], by word id.
    virtual std::vector<TajweedWord> words(std::pair<qint64, qint64> wordIds) = 0;
    virtual qint64 wordCount() = 0;
    /// Words with at least one span row.
    virtual qint64 taggedWordCount() = 0;
    /// Every span row, of a known class or not.
    virtual qint64 spanCount() = 0;
    /// Class text as stored to its number of span rows.
    virtual std::map<QString, qint64> spanCountsByClass() = 0;
};

} // namespace tarvilo
