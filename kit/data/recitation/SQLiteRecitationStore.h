#pragma once

#include "data/recitation/RecitationStore.h"
#include "data/storage/LockedSQLiteConnection.h"

namespace tarvilo {

/// The recitation database "recitation.sqlite": per reciter its surah audio files, ayah windows, word
/// segments and source record.
class SQLiteRecitationStore final : public RecitationStore {
public:
    /// The file name of the database in a data root.
    static QString fileName() { return QStringLiteral("recitation.sqlite"); }
    /// The tables, created when missing at every writable open.
    static const QString& schemaScript();

    /// Opens read-only, or read-write creating the file and its tables. Throws SQLiteStoreError.
    SQLiteRecitationStore(const QString& path, bool readOnly);

    void replace(const QString& reciterID, const RecitationDataset& dataset,
                 const RecitationSourceRecord& source) override;
    std::optional<RecitationSourceRecord> source(const QString& reciterID) override;
    std::vector<QString> importedReciterIDs() override;
    std::vector<RecitationSurahAudio> surahAudio(const QString& reciterID) override;
    RecitationTimeline timeline(const QString& reciterID, qint64 surah) override;

private:
    LockedSQLiteConnection connection_;
};

} // namespace tarvilo
