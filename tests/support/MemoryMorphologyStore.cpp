/*
 * Answers root, lemma and word lookups from plain containers that a test fills through addRoot or
 * directly. Lookups return copies, so callers cannot alter the stored data. The failure switches
 * are read on each call, so a test can turn an error on or off between two calls.
 */
#include "support/MemoryMorphologyStore.h"

#include "data/storage/SQLiteStoreError.h"

#include <QStringList>

namespace tarvilo::test {

MemoryMorphologyStore& MemoryMorphologyStore::addRoot(qint64 id, const QString& letters,
                                                      const std::vector<QString>& locations,
                                                      const std::vector<QString>& lemmas) {
    // The word count is the number of locations in this call, so add a root's words in one call.
    roots.push_back({id, letters, QString(), static_cast<qint64>(locations.size()), std::nullopt});
    std::vector<MorphologyWordRef>& words = rootWords[id];
    for (const QString& location : locations) {
        const QStringList parts = location.split(QLatin1Char(':'));
        // Ids count up from id * 1000: root 7 gets 7000, 7001 and so on, apart from root 8's up to
        // 1000 words. "2:255:3" splits into 2, 255 and 3; a missing part becomes 0.
        words.push_back({static_cast<qint64>(words.size()) + id * 1000, parts.value(0).toLongLong(),
                         parts.value(1).toLongLong(), parts.value(2).toLongLong(), location});
    }
    qint64 lemmaId = id * 100;
    for (const QString& text : lemmas) {
        // Raised before use, so root 7's lemmas are 701, 702 and so on.
        rootLemmas[id].push_back({++lemmaId, text, text, std::nullopt, std::nullopt});
    }
    return *this;
}

std::optional<MorphologyRoot> MemoryMorphologyStore::root(qint64 id) {
    for (const MorphologyRoot& root : roots) {
        if (root.id == id) {
            return root;
        }
    }
    return std::nullopt;
}

std::vector<MorphologyRoot> MemoryMorphologyStore::allRoots() {
    // Counted before the failure check, so calls that throw are included.
    ++allRootsCalls;
    if (failsRoots) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal (uji)"));
    }
    return roots;
}

std::vector<MorphologyLemma> MemoryMorphologyStore::topLemmas(qint64 rootId, qint64 limit) {
    if (failingLemmas.contains(rootId)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal (uji)"));
    }
    std::vector<MorphologyLemma> lemmas = rootLemmas[rootId];
    if (static_cast<qint64>(lemmas.size()) > limit) {
        // A negative limit is treated as 0 and gives an empty list.
        lemmas.resize(static_cast<std::size_t>(std::max<qint64>(limit, 0)));
    }
    return lemmas;
}

std::vector<MorphologyWordRef> MemoryMorphologyStore::wordsWithRoot(qint64 rootId) {
    if (failingWords.contains(rootId)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal (uji)"));
    }
    const auto found = rootWords.find(rootId);
    return found == rootWords.end() ? std::vector<MorphologyWordRef>{} : found->second;
}

} // namespace tarvilo::test
