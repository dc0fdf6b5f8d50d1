/*
 * Builds the rows of the continuous ayah list and translates between a place in that list and a
 * mushaf page. The rows come surah by surah from the store, a header followed by its ayahs. Going
 * from page to list picks the first row of the page that the list can show; going back asks the
 * store for the page of an ayah or the start page of a surah.
 */
#include "reader/ayah/AyahList.h"

#include "data/download/BackgroundWorkStopped.h"
#include "data/mushaf/MushafStore.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageRows.h"

#include <algorithm>

namespace tarvilo {

std::vector<AyahListRow> AyahList::rows(MushafStore& store, const std::stop_token& stop) {
    std::vector<MushafSurah> surahs = store.surahs();
    std::stable_sort(surahs.begin(), surahs.end(),
                     [](const MushafSurah& a, const MushafSurah& b) { return a.number < b.number; });
    std::vector<AyahListRow> rows;
    for (const MushafSurah& surah : surahs) {
        // Checked once per surah, before its ayahs are fetched, so a stop requested during a fetch
        // takes effect only at the next surah.
        BackgroundWorkStopped::throwIfRequested(stop);
        const std::vector<MushafAyah> ayahs = store.ayahs(surah.number);
        if (ayahs.empty()) {
            // A surah without ayahs gets no header either.
            continue;
        }
        rows.reserve(rows.size() + ayahs.size() + 1);
        rows.push_back(AyahListRow::surahHeader(surah.number));
        for (const MushafAyah& ayah : ayahs) {
            rows.push_back(AyahListRow::ayah(MushafAyahKey(ayah.surah, ayah.ayah)));
        }
    }
    return rows;
}

std::optional<AyahListRow> AyahList::anchor(const MushafPageContent& content) {
    for (const MushafPageRow& row : MushafPageRows::make(content.lines, content.edition, content.slotSurahs)) {
        // Rows are tried from the top: a page that opens with a surah name anchors to that header,
        // and one that opens in mid-surah anchors to the ayah of its first word.
        if (const auto* name = MushafPageContent::surahNameLine(row.kind)) {
            return AyahListRow::surahHeader(name->surah.number);
        }
        // An ayah line without words is skipped, because front() on an empty vector is undefined.
        if (const auto* ayah = MushafPageContent::ayahLine(row.kind); ayah && !ayah->words.empty()) {
            return AyahListRow::ayah(MushafAyahKey(ayah->words.front()));
        }
    }
    return std::nullopt;
}

std::optional<AyahListRow> AyahList::anchor(qint64 page, MushafStore& store, MushafLayoutEdition edition) noexcept {
    try {
        // Load failures must end in the catch: an exception leaving a noexcept function terminates
        // the program. The caller sees the same none as for a page without an anchor.
        return anchor(MushafPageContent::load(page, store, edition));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<qint64> AyahList::page(const AyahListRow& row, MushafStore& store) noexcept {
    try {
        if (const std::optional<MushafAyahKey> key = row.ayahKey()) {
            return store.pageNumber(key->surah, key->ayah);
        }
        // The dereference requires that a row without an ayah key carries a surah number, as the
        // header rows built above do.
        return store.startPage(*row.headerSurah());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace tarvilo
