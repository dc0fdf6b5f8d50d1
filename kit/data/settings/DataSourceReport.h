#pragma once

#include "data/morphology/MorphologyModels.h"
#include "data/mushaf/MushafModels.h"
#include "data/recitation/RecitationModels.h"
#include "data/recitation/Reciter.h"
#include "data/surahinfo/SurahInfoModels.h"
#include "data/tafsir/TafsirModels.h"
#include "data/tajweed/TajweedModels.h"
#include "data/translation/IndonesianTranslation.h"
#include "data/translation/InstalledTranslation.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MorphologyStore;
class MushafStore;
class RecitationStore;
class SurahInfoStore;
class TafsirStore;
class TajweedStore;
class TranslationStore;

/// Which version of every dataset the application can hold is installed: the source records of the active
/// edition, the three known translations with the time of the last translation check, the surah
/// introductions, the morphology, the tajweed data, the tafsir resources and every built-in reciter's timing
/// data. The version of imported source data is the MD5 of its file; a translation's is the version the
/// translation service gave.
struct DataSourceReport {
    /// One known translation and its installed record, if any.
    struct TranslationSourceRow {
        IndonesianTranslation translation;
        /// Absent when the translation is not installed or reading it failed.
        std::optional<InstalledTranslation> installed;

        bool operator==(const TranslationSourceRow&) const = default;
    };

    /// One built-in reciter and the record of its imported timing data, if any.
    struct RecitationSourceRow {
        Reciter reciter;
        /// Absent when nothing was imported for the reciter or reading it failed.
        std::optional<RecitationSourceRecord> source;

        bool operator==(const RecitationSourceRow&) const = default;
    };

    /// The active edition's records, in the store's order (by key).
    std::vector<MushafSourceRecord> mushaf;
    /// One row per known translation, in their fixed order.
    std::vector<TranslationSourceRow> translations;
    std::optional<QDateTime> lastCheckedAt;
    std::vector<SurahInfoSourceRecord> surahInfo;
    std::vector<MorphologySourceRecord> morphology;
    std::optional<TajweedSourceRecord> tajweed;
    std::vector<TafsirSourceRecord> tafsir;
    /// One row per built-in reciter, in their fixed order.
    std::vector<RecitationSourceRow> recitation;

    bool operator==(const DataSourceReport&) const = default;

    /// Reads the report in one pass over the stores, one call after another on the caller's thread. An
    /// absent store and a failing call give the same result for that entry alone: an empty list, no record,
    /// or a row without its record. Never fails and changes nothing.
    static DataSourceReport load(const std::shared_ptr<MushafStore>& mushaf,
                                 const std::shared_ptr<TranslationStore>& translations,
                                 const std::shared_ptr<SurahInfoStore>& surahInfo,
                                 const std::shared_ptr<MorphologyStore>& morphology,
                                 const std::shared_ptr<TafsirStore>& tafsir,
                                 const std::shared_ptr<RecitationStore>& recitation,
                                 const std::shared_ptr<TajweedStore>& tajweed) noexcept;

    /// The version shown for a digest: its first eight characters, or the whole of a shorter text.
    static QString shortVersion(const QString& md5);
    /// The version shown for a reciter's timing data: the short version of its segments file's digest.
    static QString timingVersion(const RecitationSourceRecord& source);
};

} // namespace tarvilo
