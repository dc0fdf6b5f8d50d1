#pragma once

#include "data/storage/LockedSQLiteConnection.h"
#include "data/surahinfo/SurahInfoStore.h"

namespace tarvilo {

/// The surah-introduction database "surah-info.sqlite" at the top of a data root.
class SQLiteSurahInfoStore final : public SurahInfoStore {
public:
    static QString fileName() { return QStringLiteral("surah-info.sqlite"); }
    /// The two tables, created when missing at every writable open.
    static const QString& schemaScript();

    /// Opens read-only, or read-write creating the file and its tables. Throws SQLiteStoreError.
    SQLiteSurahInfoStore(const QString& path, bool readOnly);

    void replace(SurahInfoLanguage language, const std::vector<SurahInfoEntry>& entries,
                 const SurahInfoSourceRecord& source) override;
    std::vector<SurahInfoSourceRecord> sources() override;
    std::optional<SurahInfoEntry> entry(SurahInfoLanguage language, qint64 surah) override;
    qint64 count(SurahInfoLanguage language) override;

private:
    LockedSQLiteConnection connection_;
};

} // namespace tarvilo
