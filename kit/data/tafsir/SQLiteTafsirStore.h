#pragma once

#include "data/storage/LockedSQLiteConnection.h"
#include "data/tafsir/TafsirStore.h"

namespace tarvilo {

/// The study content database "tafsir.sqlite" at the root of a data location.
class SQLiteTafsirStore final : public TafsirStore {
public:
    static QString fileName() { return QStringLiteral("tafsir.sqlite"); }
    /// Eight tables and the topic index, created when missing at every writable open.
    static const QString& schemaScript();

    /// `matchWords` as compact JSON, for example "[[1,3],[5]]".
    static QString matchWordsJson(const std::vector<std::vector<qint64>>& matchWords);
    /// The list of a JSON array of arrays of integers; empty for any other text.
    static std::vector<std::vector<qint64>> matchWordsFromJson(const QString& json);

    /// Opens read-only, or read-write creating the file and its tables. Throws SQLiteStoreError.
    SQLiteTafsirStore(const QString& path, bool readOnly);

    void replaceTopics(const std::vector<AyahTopicRecord>& records,
                       const TafsirSourceRecord& source) override;
    void replaceThemes(const std::vector<AyahThemeRange>& ranges, const TafsirSourceRecord& source) override;
    std::vector<AyahThemeRange> themesContaining(const AyahLocation& location) override;
    std::vector<AyahTopic> topicsContaining(const AyahLocation& location) override;
    std::vector<AyahLocation> topicAyahs(qint64 topicId) override;
    std::optional<AyahTopic> topic(qint64 id) override;
    qint64 themeCount() override;
    qint64 topicCount() override;
    qint64 topicAyahPairCount() override;
    void replaceTafsir(const TafsirInfo& info, const std::vector<TafsirPassage>& passages,
                       const TafsirSourceRecord& source) override;
    void replaceSimilarAyahs(const std::vector<SimilarAyah>& rows, const TafsirSourceRecord& source) override;
    std::vector<TafsirSourceRecord> sources() override;
    std::vector<TafsirInfo> catalog() override;
    std::optional<TafsirInfo> defaultTafsir() override;
    std::optional<TafsirPassage> passage(const QString& tafsirId, qint64 surah, qint64 ayah) override;
    qint64 passageCount(const QString& tafsirId) override;
    qint64 coveredAyahCount(const QString& tafsirId) override;
    std::vector<SimilarAyah> similarAyahs(qint64 surah, qint64 ayah) override;
    qint64 similarAyahSourceCount() override;
    qint64 similarAyahPairCount() override;

private:
    /// The row count of an optional table; 0 when the table is missing.
    qint64 countIfPresent(const QString& table);

    LockedSQLiteConnection connection_;
};

} // namespace tarvilo
