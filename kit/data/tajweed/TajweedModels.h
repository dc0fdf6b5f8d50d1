#pragma once

#include "data/tajweed/TajweedSourceClass.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace tarvilo {

// The records of the tajweed data: words with their rule spans, what one import writes and reports, and the
// provenance of the imported file.

/// One rule applied to a stretch of one word: [charStart, charEnd) in Unicode scalar values of the word's
/// text, from 0. Spans read from a database are not checked: they may be reversed, negative or run past
/// the text, and every reader ignores what lies outside the text.
struct TajweedSpan {
    /// The word's "surah:ayah:position".
    QString location;
    qint64 charStart = 0;
    qint64 charEnd = 0;
    TajweedSourceClass sourceClass = TajweedSourceClass::ikhafa;

    std::optional<QString> ruleCode() const { return tarvilo::ruleCode(sourceClass); }
    TajweedGroup group() const { return tarvilo::group(sourceClass); }

    bool operator==(const TajweedSpan&) const = default;
};

/// One word of the mushaf with its tajweed spans. `wordId` is the edition's word id (unique in the store);
/// `text` is the word without markup, whose scalars the span offsets count. Spans are ordered by charStart
/// ascending, then charEnd descending, then class name.
struct TajweedWord {
    qint64 wordId = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 position = 0;
    QString location;
    QString text;
    std::vector<TajweedSpan> spans;

    bool operator==(const TajweedWord&) const = default;
};

/// What one import writes: the words in ascending word id.
struct TajweedDataset {
    std::vector<TajweedWord> words;

    bool operator==(const TajweedDataset&) const = default;
};

/// The imported tajweed file: its last path component, the lower-case hex MD5 of its bytes, and when it was
/// imported.
struct TajweedSourceRecord {
    QString fileName;
    QString md5;
    QDateTime importedAt;

    bool operator==(const TajweedSourceRecord&) const = default;
};

/// The counts of one completed import.
struct TajweedImportSummary {
    qint64 words = 0;
    /// Words with at least one span.
    qint64 taggedWords = 0;
    qint64 spans = 0;
    /// Class raw value to its number of spans; classes without spans are absent.
    std::map<QString, qint64> spansByClass;

    static TajweedImportSummary of(const TajweedDataset& dataset);

    bool operator==(const TajweedImportSummary&) const = default;
};

/// The outcome of a tajweed import.
struct TajweedImportResult {
    /// The store was rewritten.
    struct Imported {
        TajweedImportSummary summary;
        bool operator==(const Imported&) const = default;
    };
    /// The file's MD5 and the store's import revision were current; nothing was written.
    struct AlreadyCurrent {
        bool operator==(const AlreadyCurrent&) const = default;
    };
    /// The word file is missing or unreadable, or the data location is read-only.
    struct NoSource {
        bool operator==(const NoSource&) const = default;
    };
    /// The data location has no installed edition whose word ids the import could use.
    struct MushafNotInstalled {
        bool operator==(const MushafNotInstalled&) const = default;
    };

    static TajweedImportResult imported(TajweedImportSummary summary) {
        return {Imported{std::move(summary)}};
    }
    static TajweedImportResult alreadyCurrent() { return {AlreadyCurrent{}}; }
    static TajweedImportResult noSource() { return {NoSource{}}; }
    static TajweedImportResult mushafNotInstalled() { return {MushafNotInstalled{}}; }

    /// The counts of an import that ran; none for the other outcomes.
    std::optional<TajweedImportSummary> summary() const {
        if (const auto* done = std::get_if<Imported>(&value)) {
            return done->summary;
        }
        return std::nullopt;
    }

    std::variant<Imported, AlreadyCurrent, NoSource, MushafNotInstalled> value;

    bool operator==(const TajweedImportResult&) const = default;
};

} // namespace tarvilo
