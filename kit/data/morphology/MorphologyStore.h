#pragma once

#include "data/morphology/MorphologyModels.h"

#include <optional>
#include <vector>

namespace tarvilo {

/// The word morphology of the Quran: roots, lemmas, stems and the link of every word to them. Every
/// operation may throw SQLiteStoreError.
class MorphologyStore {
public:
    virtual ~MorphologyStore() = default;

    /// Swaps the whole content and the source records in one transaction; on failure nothing changes.
    virtual void replaceAll(const MorphologyDataset& dataset,
                            const std::vector<MorphologySourceRecord>& sources) = 0;
    /// The records of the imported files, in the text order of their kinds (lemma, root, stem); rows of
    /// other kinds are skipped.
    virtual std::vector<MorphologySourceRecord> sources() = 0;
    /// The word at a location with its root, lemma and stem; none for a word the store does not link.
    virtual std::optional<WordMorphology> morphologyOfWordLocation(const QString& location) = 0;
    virtual std::optional<WordMorphology> morphologyOfWordId(qint64 wordId) = 0;
    virtual std::optional<MorphologyRoot> root(qint64 id) = 0;
    /// Every root in ascending id.
    virtual std::vector<MorphologyRoot> allRoots() = 0;
    /// The lemmas of a root's words, most words first, a tie won by the lemma that occurs first in the
    /// mushaf; at most `limit` (none for a limit of 0 or less).
    virtual std::vector<MorphologyLemma> topLemmas(qint64 rootId, qint64 limit) = 0;
    virtual std::optional<MorphologyLemma> lemma(qint64 id) = 0;
    virtual std::optional<MorphologyStem> stem(qint64 id) = 0;
    /// The words linked to a root, lemma or stem, in reading order.
    virtual std::vector<MorphologyWordRef> wordsWithRoot(qint64 rootId) = 0;
    virtual std::vector<MorphologyWordRef> wordsWithLemma(qint64 lemmaId) = 0;
    virtual std::vector<MorphologyWordRef> wordsWithStem(qint64 stemId) = 0;
    /// The words of the root (or lemma) of the word at `location`, the word itself included; empty when
    /// that word has none.
    virtual std::vector<MorphologyWordRef> wordsSharingRootWithWordLocation(const QString& location) = 0;
    virtual std::vector<MorphologyWordRef> wordsSharingLemmaWithWordLocation(const QString& location) = 0;
    /// The number of roots, lemmas or stems.
    virtual qint64 count(MorphologyKind kind) = 0;
    /// The number of words linked to any root, lemma or stem.
    virtual qint64 linkedWordCount(MorphologyKind kind) = 0;
};

} // namespace tarvilo
