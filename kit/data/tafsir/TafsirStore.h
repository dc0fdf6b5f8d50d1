#pragma once

#include "data/tafsir/TafsirInfo.h"
#include "data/tafsir/TafsirModels.h"

#include <optional>
#include <vector>

namespace tarvilo {

/// The study content database: tafsir catalogue and passages, similar ayahs, topics and ayah themes. Each
/// writer replaces one source in one transaction and records its source file. Every operation may throw
/// SQLiteStoreError.
class TafsirStore {
public:
    virtual ~TafsirStore() = default;

    virtual void replaceTopics(const std::vector<AyahTopicRecord>& records,
                               const TafsirSourceRecord& source) = 0;
    virtual void replaceThemes(const std::vector<AyahThemeRange>& ranges,
                               const TafsirSourceRecord& source) = 0;
    /// The themes whose range holds the ayah, narrowest first. Empty without the theme table.
    virtual std::vector<AyahThemeRange> themesContaining(const AyahLocation& location) = 0;
    /// The topics that list the ayah: thematic first, then smaller ones, then by id. Empty without the
    /// topic tables.
    virtual std::vector<AyahTopic> topicsContaining(const AyahLocation& location) = 0;
    virtual std::vector<AyahLocation> topicAyahs(qint64 topicId) = 0;
    virtual std::optional<AyahTopic> topic(qint64 id) = 0;
    virtual qint64 themeCount() = 0;
    virtual qint64 topicCount() = 0;
    virtual qint64 topicAyahPairCount() = 0;
    /// Replaces one tafsir's passages and catalogue row; a tafsir keeps its catalogue place when imported
    /// again, and a default tafsir makes every other one non-default.
    virtual void replaceTafsir(const TafsirInfo& info, const std::vector<TafsirPassage>& passages,
                               const TafsirSourceRecord& source) = 0;
    /// Replaces every similar-ayah pair; pairs of one source ayah are ranked in the order given.
    virtual void replaceSimilarAyahs(const std::vector<SimilarAyah>& rows,
                                     const TafsirSourceRecord& source) = 0;
    /// Ordered by resource.
    virtual std::vector<TafsirSourceRecord> sources() = 0;
    /// The default tafsir first, then catalogue order; rows of unknown format are left out.
    virtual std::vector<TafsirInfo> catalog() = 0;
    virtual std::optional<TafsirInfo> defaultTafsir() = 0;
    /// The passage covering the ayah, none when it is not covered.
    virtual std::optional<TafsirPassage> passage(const QString& tafsirId, qint64 surah, qint64 ayah) = 0;
    virtual qint64 passageCount(const QString& tafsirId) = 0;
    virtual qint64 coveredAyahCount(const QString& tafsirId) = 0;
    /// By score, highest first; equal scores in rank order.
    virtual std::vector<SimilarAyah> similarAyahs(qint64 surah, qint64 ayah) = 0;
    virtual qint64 similarAyahSourceCount() = 0;
    virtual qint64 similarAyahPairCount() = 0;
};

} // namespace tarvilo
