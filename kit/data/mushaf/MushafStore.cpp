/*
 * Gives the store interface default versions of its bulk operations, built from the basic reads
 * and the plain replace. A fed import falls through to the compact replace and from there to
 * replaceAll(), so a store that implements only the pure virtual methods still supports every way
 * of writing.
 */
#include "data/mushaf/MushafStore.h"

#include <set>

namespace tarvilo {

void MushafStore::replaceAllCompact(const MushafDataset& dataset, const MushafWordTable& words,
                                    const std::vector<MushafSourceRecord>& sources) {
    // The dataset is const, so it is copied whole to put the words in; for a moment the words
    // exist both in the table and in the read model's form.
    MushafDataset whole = dataset;
    whole.words = words.words();
    replaceAll(whole, sources);
}

void MushafStore::replaceAllFed(MushafWordFeed& feed) {
    // Draining matters even though the batches are dropped: the reading side waits once the feed
    // is full, and the ending is settled only after the last batch.
    while (feed.nextBatch()) {
    }
    if (const std::optional<MushafWordFeed::Ending> ending = feed.ending()) {
        replaceAllCompact(*ending->dataset, *ending->words, *ending->sources);
    }
}

std::vector<MushafPageAyahSpan> MushafStore::pageAyahSpans() {
    std::vector<MushafPageAyahSpan> spans;
    const qint64 count = pageCount();
    for (qint64 number = 1; number <= count; ++number) {
        // `first` and `last` point into this page, so their numbers are copied into the span
        // before the page goes out of scope.
        const std::optional<MushafPage> found = page(number);
        if (!found) {
            continue;
        }
        const MushafWord* first = nullptr;
        const MushafWord* last = nullptr;
        for (const MushafLine& line : found->lines) {
            if (line.type != MushafLineType::ayah) {
                continue;
            }
            for (const MushafWord& word : line.words) {
                // Strict comparisons: the earliest word wins a tie.
                if (first == nullptr || word.id < first->id) {
                    first = &word;
                }
                if (last == nullptr || word.id > last->id) {
                    last = &word;
                }
            }
        }
        // A page with only headers or basmallah lines, or with ayah lines that hold no words, gets
        // no span.
        if (first == nullptr) {
            continue;
        }
        spans.push_back({number, first->surah, first->ayah, last->surah, last->ayah});
    }
    return spans;
}

std::optional<std::vector<QString>> MushafStore::ayahWordTexts(qint64 surah, qint64 ayah) {
    std::optional<MushafAyah> found = this->ayah(surah, ayah);
    if (!found) {
        return std::nullopt;
    }
    std::vector<QString> texts;
    texts.reserve(found->words.size());
    for (MushafWord& word : found->words) {
        texts.push_back(std::move(word.text));
    }
    return texts;
}

std::map<std::pair<qint64, qint64>, QString>
MushafStore::ayahTexts(const std::vector<std::pair<qint64, qint64>>& ayahs) {
    // The sets drop duplicates and group by surah: asking for (2,255), (2,1), (2,255) and (3,5)
    // reads surahs 2 and 3 once each. Ayahs not found are simply missing from the map.
    const std::set<std::pair<qint64, qint64>> wanted(ayahs.begin(), ayahs.end());
    std::set<qint64> surahs;
    for (const auto& [surah, ayah] : wanted) {
        surahs.insert(surah);
    }
    std::map<std::pair<qint64, qint64>, QString> texts;
    for (const qint64 surah : surahs) {
        for (MushafAyah& found : this->ayahs(surah)) {
            if (wanted.contains({found.surah, found.ayah})) {
                texts.emplace(std::pair{found.surah, found.ayah}, std::move(found.text));
            }
        }
    }
    return texts;
}

std::vector<std::optional<qint64>>
MushafStore::ayahPageNumbers(const std::vector<std::pair<qint64, qint64>>& ayahs) {
    std::vector<std::optional<qint64>> pages;
    pages.reserve(ayahs.size());
    for (const auto& [surah, ayah] : ayahs) {
        // An unknown ayah still takes a slot, holding none, and duplicates are kept, so result i
        // belongs to input i.
        pages.push_back(pageNumber(surah, ayah));
    }
    return pages;
}

} // namespace tarvilo
