/*
 * Collects the tajweed words of several pages by reducing each page to one id range and reading
 * the store once per range. A range read may also return words whose ids lie between the page's
 * own.
 */
#include "reader/tajweed/MushafTajweedLayer.h"

#include "reader/mushaf/MushafPageContent.h"

#include <algorithm>

namespace tarvilo {

std::optional<std::pair<qint64, qint64>> MushafTajweedLayer::wordIds(const MushafPageContent& page) {
    const std::vector<MushafWord> words = page.words();
    if (words.empty()) {
        return std::nullopt;
    }
    // Needs the empty check above: on an empty list both iterators would be the end and could not
    // be dereferenced.
    const auto [lowest, highest] = std::minmax_element(
        words.begin(), words.end(), [](const MushafWord& a, const MushafWord& b) { return a.id < b.id; });
    return std::pair(lowest->id, highest->id);
}

TajweedWordMap MushafTajweedLayer::loadWords(const std::vector<MushafPageContent>& pages, TajweedStore& store,
                                             const std::function<bool(const TajweedWord&)>& isRenderable) {
    TajweedWordMap words;
    for (const MushafPageContent& page : pages) {
        const std::optional<std::pair<qint64, qint64>> range = wordIds(page);
        if (!range) {
            continue;
        }
        for (TajweedWord& word : store.words(*range)) {
            if (isRenderable(word)) {
                // Copied out first, so the key does not refer into the word being moved.
                const qint64 id = word.wordId;
                words.insert_or_assign(id, std::move(word));
            }
        }
    }
    return words;
}

} // namespace tarvilo
