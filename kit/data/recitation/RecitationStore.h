#pragma once

#include "data/recitation/RecitationModels.h"
#include "data/recitation/RecitationTimeline.h"

#include <optional>
#include <vector>

namespace tarvilo {

/// The recitation timing data of the built-in reciters. Every operation may throw SQLiteStoreError.
class RecitationStore {
public:
    virtual ~RecitationStore() = default;

    /// Replaces everything stored for `reciterID` (its rows and its source record) in one transaction.
    virtual void replace(const QString& reciterID, const RecitationDataset& dataset,
                         const RecitationSourceRecord& source) = 0;
    /// The reciter's source record, none when the reciter was never imported.
    virtual std::optional<RecitationSourceRecord> source(const QString& reciterID) = 0;
    /// Identifiers of every imported reciter, ascending in byte order.
    virtual std::vector<QString> importedReciterIDs() = 0;
    /// The reciter's surah audio files by surah; empty for a reciter without rows.
    virtual std::vector<RecitationSurahAudio> surahAudio(const QString& reciterID) = 0;
    /// The timeline of one surah; empty when there are no rows.
    virtual RecitationTimeline timeline(const QString& reciterID, qint64 surah) = 0;
};

} // namespace tarvilo
