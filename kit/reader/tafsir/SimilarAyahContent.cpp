/*
 * Turns the stored matches of one ayah into display rows. `make` reads and ranks them by score,
 * then `item` resolves each one against the mushaf store for its page, words and surah name.
 * Failures act on two levels: an absent or throwing tafsir store ends the whole build with the
 * default body, while a mushaf failure drops only the row concerned. Ranking comes before the rows
 * are built, so a dropped row leaves the order of the rest intact.
 */
#include "reader/tafsir/SimilarAyahContent.h"

#include "data/text/ArabicText.h"
#include "reader/tafsir/SimilarMatchWords.h"
#include "reader/tafsir/StudyContentLookup.h"

#include <algorithm>
#include <exception>

namespace tarvilo {

namespace {

std::optional<SimilarAyahItem> item(const SimilarAyah& similar, MushafStore& store) {
    std::optional<MushafAyah> ayah;
    std::optional<qint64> page;
    try {
        ayah = store.ayah(similar.match.surah, similar.match.ayah);
        if (!ayah) {
            return std::nullopt;
        }
        page = store.pageNumber(similar.match.surah, similar.match.ayah);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!page) {
        return std::nullopt;
    }
    // The maximum is searched for, so the words need not arrive in position order. An ayah without
    // words leaves 0, and then no position can match.
    qint64 highestPosition = 0;
    for (const MushafWord& word : ayah->words) {
        highestPosition = std::max(highestPosition, word.position);
    }
    const std::set<qint64> matching = SimilarMatchWords::positions(similar.matchWords, highestPosition);
    SimilarAyahItem result{{similar.match.surah, similar.match.ayah}, {}, *page, {}, similar.matchedWordsCount};
    for (const MushafWord& word : ayah->words) {
        // Marked by the word's own position, not by its place among the words kept.
        if (!ArabicText::searchKey(word.text).isEmpty()) {
            result.words.push_back(SimilarAyahWord{word.text, matching.contains(word.position)});
        }
    }
    result.surahName = StudyContentLookup::surahName(store, similar.match.surah);
    return result;
}

} // namespace

SimilarAyahContent SimilarAyahContent::make(const MushafAyahKey& ayah,
                                            const std::shared_ptr<TafsirStore>& tafsirStore,
                                            MushafStore& store) {
    if (!tafsirStore) {
        return {};
    }
    std::vector<SimilarAyah> similar;
    try {
        similar = tafsirStore->similarAyahs(ayah.surah, ayah.ayah);
    } catch (const std::exception&) {
        return {};
    }
    std::stable_sort(similar.begin(), similar.end(),
                     [](const SimilarAyah& a, const SimilarAyah& b) { return a.score > b.score; });
    std::vector<SimilarAyahItem> items;
    for (const SimilarAyah& entry : similar) {
        if (std::optional<SimilarAyahItem> built = item(entry, store)) {
            items.push_back(std::move(*built));
        }
    }
    if (items.empty()) {
        // Reached both when the store lists nothing and when `item` dropped every listed ayah.
        return {Body::none()};
    }
    return {Body::items(std::move(items))};
}

} // namespace tarvilo
