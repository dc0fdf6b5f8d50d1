#pragma once

#include "data/morphology/MorphologyStore.h"

#include <map>
#include <set>

namespace tarvilo::test {

/// A morphology store held in memory, for search tests: the roots, each root's words and lemmas, set
/// directly. The operations that search does not use answer nothing.
class MemoryMorphologyStore final : public MorphologyStore {
public:
    std::vector<MorphologyRoot> roots;
    std::map<qint64, std::vector<MorphologyWordRef>> rootWords;
    std::map<qint64, std::vector<MorphologyLemma>> rootLemmas;
    /// Root ids whose words, respectively lemmas, throw SQLiteStoreError::statement.
    std::set<qint64> failingWords;
    std::set<qint64> failingLemmas;
    bool failsRoots = false;
    int allRootsCalls = 0;

    /// Adds a root with `letters` (space-separated) and its words at "surah:ayah:position" locations.
    MemoryMorphologyStore& addRoot(qint64 id, const QString& letters, const std::vector<QString>& locations,
                                   const std::vector<QString>& lemmas = {});

    void replaceAll(const MorphologyDataset&, const std::vector<MorphologySourceRecord>&) override {}
    std::vector<MorphologySourceRecord> sources() override { return {}; }
    std::optional<WordMorphology> morphologyOfWordLocation(const QString&) override { return std::nullopt; }
    std::optional<WordMorphology> morphologyOfWordId(qint64) override { return std::nullopt; }
    std::optional<MorphologyRoot> root(qint64 id) override;
    std::vector<MorphologyRoot> allRoots() override;
    std::vector<MorphologyLemma> topLemmas(qint64 rootId, qint64 limit) override;
    std::optional<MorphologyLemma> lemma(qint64) override { return std::nullopt; }
    std::optional<MorphologyStem> stem(qint64) override { return std::nullopt; }
    std::vector<MorphologyWordRef> wordsWithRoot(qint64 rootId) override;
    std::vector<MorphologyWordRef> wordsWithLemma(qint64) override { return {}; }
    std::vector<MorphologyWordRef> wordsWithStem(qint64) override { return {}; }
    std::vector<MorphologyWordRef> wordsSharingRootWithWordLocation(const QString&) override { return {}; }
    std::vector<MorphologyWordRef> wordsSharingLemmaWithWordLocation(const QString&) override { return {}; }
    qint64 count(MorphologyKind) override { return 0; }
    qint64 linkedWordCount(MorphologyKind) override { return 0; }
};

} // namespace tarvilo::test
