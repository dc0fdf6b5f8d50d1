#pragma once

#include "data/storage/LockedSQLiteConnection.h"
#include "data/tajweed/TajweedStore.h"

namespace tarvilo {

/// The tajweed database "tajweed.sqlite" at the top of a data root. Read-only in everyday use; only the
/// importer writes it, replacing everything at once. The import revision is the database's user_version.
class SQLiteTajweedStore final : public TajweedStore {
public:
    static QString fileName() { return QStringLiteral("tajweed.sqlite"); }
    /// The three tables and their two indexes, created when missing at every writable open.
    static const QString& schemaScript();

    /// Opens read-only, or read-write creating the file and its tables. Throws SQLiteStoreError.
    SQLiteTajweedStore(const QString& path, bool readOnly);

    void replaceAll(const TajweedDataset& dataset, const TajweedSourceRecord& source,
                    qint64 revision) override;
    std::optional<TajweedSourceRecord> source() override;
    qint64 importRevision() override;
    std::optional<TajweedWord> word(const QString& location) override;
    std::optional<TajweedWord> word(qint64 id) override;
    std::vector<TajweedWord> words(qint64 surah, qint64 ayah) override;
    std::vector<TajweedWord> words(std::pair<qint64, qint64> wordIds) override;
    qint64 wordCount() override;
    qint64 taggedWordCount() override;
    qint64 spanCount() override;
    std::map<QString, qint64> spanCountsByClass() override;

private:
    struct WordRow {
        qint64 wordId;
        qint64 surah;
        qint64 ayah;
        qint64 position;
        QString location;
        QString text;
    };

    /// The words matching `condition` (a fixed fragment of this class) with their spans, by word id.
    std::vector<TajweedWord> wordsWhere(const QString& condition, const std::vector<SQLiteValue>& values);
    qint64 countOf(const QString& sql);

    LockedSQLiteConnection connection_;
};

} // namespace tarvilo
