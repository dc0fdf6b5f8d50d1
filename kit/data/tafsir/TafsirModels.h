#pragma once

#include "data/tafsir/AyahLocation.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

// The study content of an ayah as the tafsir store, its importers and the study panel's builders pass it
// between them. Plain values; any thread.

/// The commentary of one tafsir on one ayah or on a run of consecutive ayahs of one surah.
struct TafsirPassage {
    QString tafsirId;
    AyahLocation first;
    /// Equal to `first` for a single ayah.
    AyahLocation last;
    /// In the tafsir's format.
    QString text;

    /// The ayahs of `first`'s surah from `first` to `last`'s ayah number; only `first` when that number is
    /// below the first one.
    std::vector<AyahLocation> ayahs() const;
    bool coversMultipleAyahs() const { return first != last; }

    bool operator==(const TafsirPassage&) const = default;
};

/// An ayah whose wording resembles `source`.
struct SimilarAyah {
    AyahLocation source;
    AyahLocation match;
    qint64 matchedWordsCount = 0;
    qint64 coverage = 0;
    /// Higher is closer.
    qint64 score = 0;
    /// Runs of matching word positions of `match` (from 1): [from, to] or [position], as the source gives.
    std::vector<std::vector<qint64>> matchWords;

    bool operator==(const SimilarAyah&) const = default;
};

/// One imported source file of the tafsir database.
struct TafsirSourceRecord {
    /// A tafsir id, or the key of the similar-ayah, topic or theme resource.
    QString resource;
    QString fileName;
    /// 32 lower-case hexadecimal digits.
    QString md5;
    QDateTime importedAt;

    bool operator==(const TafsirSourceRecord&) const = default;
};

/// One topic as the study panel lists it.
struct AyahTopic {
    qint64 id = 0;
    QString name;
    /// Absent when the source has none or an empty one.
    std::optional<QString> arabicName;
    bool isThematic = false;
    bool isOntology = false;
    qint64 ayahCount = 0;

    bool operator==(const AyahTopic&) const = default;
};

/// One topic as the importer writes it.
struct AyahTopicRecord {
    qint64 id = 0;
    QString name;
    std::optional<QString> arabicName;
    std::optional<qint64> parentId;
    std::optional<qint64> thematicParentId;
    std::optional<qint64> ontologyParentId;
    std::optional<QString> description;
    std::optional<QString> wikiLink;
    bool isThematic = false;
    bool isOntology = false;
    QString ayahsSource;
    QString relatedSource;
    /// Each ayah at most once.
    std::vector<AyahLocation> ayahs;

    bool operator==(const AyahTopicRecord&) const = default;
};

/// The theme of a run of consecutive ayahs of one surah.
struct AyahThemeRange {
    QString title;
    qint64 surah = 0;
    qint64 ayahFrom = 0;
    /// Not below `ayahFrom`.
    qint64 ayahTo = 0;
    QString keywords;

    AyahLocation last() const { return AyahLocation{surah, ayahTo}; }
    qint64 ayahCount() const { return ayahTo - ayahFrom + 1; }

    bool operator==(const AyahThemeRange&) const = default;
};

} // namespace tarvilo
