#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace tarvilo {

// The word-morphology values that the morphology store keeps and the importer builds: roots, lemmas and
// stems of the QUL morphology export, the link of each Quran word to them, and the record of the imported
// source files.

/// The kind of a morphology source file and of its records.
enum class MorphologyKind { root, lemma, stem };

/// root, lemma, stem: the order in which the importer reads the three files.
constexpr std::array<MorphologyKind, 3> allMorphologyKinds{MorphologyKind::root, MorphologyKind::lemma,
                                                           MorphologyKind::stem};

/// "root", "lemma" or "stem".
QString toRawValue(MorphologyKind kind);
/// The kind whose raw value equals `rawValue` exactly (case-sensitive), else none.
std::optional<MorphologyKind> morphologyKindFromRawValue(const QString& rawValue);

/// One Arabic root.
struct MorphologyRoot {
    qint64 id = 0;
    /// The root in Arabic script as the source writes it, its letters separated by white space.
    QString arabicTrilateral;
    QString englishTrilateral;
    std::optional<qint64> wordsCount;
    std::optional<qint64> uniqueWordsCount;

    /// The pieces of `arabicTrilateral` between white space (any Unicode white space), in order, without
    /// empty pieces. Marks stay with their letters.
    std::vector<QString> letters() const;
    /// `compactSearchKey(arabicTrilateral)`.
    QString searchKey() const;
    /// The Arabic search key of `text` with every space removed: the bare folded letters, so that a query
    /// typed with or without spaces and marks meets the root's own key.
    static QString compactSearchKey(const QString& text);

    bool operator==(const MorphologyRoot&) const = default;
};

/// One lemma.
struct MorphologyLemma {
    qint64 id = 0;
    QString text;
    /// The source's clean form of the same lemma.
    QString textClean;
    std::optional<qint64> wordsCount;
    std::optional<qint64> uniqueWordsCount;

    bool operator==(const MorphologyLemma&) const = default;
};

/// One stem, with the fields of a lemma.
struct MorphologyStem {
    qint64 id = 0;
    QString text;
    QString textClean;
    std::optional<qint64> wordsCount;
    std::optional<qint64> uniqueWordsCount;

    bool operator==(const MorphologyStem&) const = default;
};

/// One Quran word as morphology refers to it. Word ids increase in mushaf order.
struct MorphologyWordRef {
    qint64 wordId = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    /// The word's position within its ayah, from 1.
    qint64 position = 0;
    /// "surah:ayah:position", for example "2:255:3".
    QString location;

    bool operator==(const MorphologyWordRef&) const = default;
};

/// Everything known about one word.
struct WordMorphology {
    qint64 wordId = 0;
    QString location;
    std::optional<MorphologyRoot> root;
    std::optional<MorphologyLemma> lemma;
    std::optional<MorphologyStem> stem;

    bool operator==(const WordMorphology&) const = default;
};

/// The importer's link of one word to its root, lemma and stem (each absent when the source names none).
struct MorphologyWordLink {
    MorphologyWordRef word;
    std::optional<qint64> rootId;
    std::optional<qint64> lemmaId;
    std::optional<qint64> stemId;

    bool operator==(const MorphologyWordLink&) const = default;
};

/// One imported source file.
struct MorphologySourceRecord {
    MorphologyKind kind = MorphologyKind::root;
    /// The file's last path component, for example "word-root.db".
    QString fileName;
    /// 32 lower-case hexadecimal digits.
    QString md5;
    QDateTime importedAt;

    bool operator==(const MorphologySourceRecord&) const = default;
};

/// Everything one import writes: entities in ascending id, words in ascending word id with at most one
/// link per location.
struct MorphologyDataset {
    std::vector<MorphologyRoot> roots;
    std::vector<MorphologyLemma> lemmas;
    std::vector<MorphologyStem> stems;
    std::vector<MorphologyWordLink> words;

    bool operator==(const MorphologyDataset&) const = default;
};

/// The counts of one completed import: the sizes of the dataset's lists, then the word links that name a
/// root, a lemma and a stem.
struct MorphologyImportSummary {
    qint64 roots = 0;
    qint64 lemmas = 0;
    qint64 stems = 0;
    qint64 words = 0;
    qint64 rootLinks = 0;
    qint64 lemmaLinks = 0;
    qint64 stemLinks = 0;

    static MorphologyImportSummary of(const MorphologyDataset& dataset);

    bool operator==(const MorphologyImportSummary&) const = default;
};

/// The outcome of a morphology import.
struct MorphologyImportResult {
    /// The store was replaced with the new data.
    struct Imported {
        MorphologyImportSummary summary;
        bool operator==(const Imported&) const = default;
    };
    /// All three files carry the digests already recorded and the import was not forced; nothing written.
    struct AlreadyCurrent {
        bool operator==(const AlreadyCurrent&) const = default;
    };
    /// No source file is readable, or the target data location is read-only.
    struct NoSource {
        bool operator==(const NoSource&) const = default;
    };
    /// The target location's edition is not installed, so word ids cannot be resolved.
    struct MushafNotInstalled {
        bool operator==(const MushafNotInstalled&) const = default;
    };

    static MorphologyImportResult imported(MorphologyImportSummary summary) { return {Imported{summary}}; }
    static MorphologyImportResult alreadyCurrent() { return {AlreadyCurrent{}}; }
    static MorphologyImportResult noSource() { return {NoSource{}}; }
    static MorphologyImportResult mushafNotInstalled() { return {MushafNotInstalled{}}; }

    /// The counts of an import that ran; none for the other outcomes.
    std::optional<MorphologyImportSummary> summary() const {
        if (const auto* done = std::get_if<Imported>(&value)) {
            return done->summary;
        }
        return std::nullopt;
    }

    std::variant<Imported, AlreadyCurrent, NoSource, MushafNotInstalled> value;

    bool operator==(const MorphologyImportResult&) const = default;
};

} // namespace tarvilo
