/*
 * Turns the stored lines of a page into the rows to draw, walking them once in order. Two things
 * carry over from line to line: the ids of the words already shown, which drop repeats, and the
 * number of free line slots, which inserted rows use up.
 */
#include "reader/mushaf/MushafPageRows.h"

#include <map>
#include <unordered_set>

namespace tarvilo {

namespace {

/// The first word of an ayah line when it opens ayah 1 of a surah after the first.
const MushafWord* openingWordOfLaterSurah(const MushafPageContent::Line& line) {
    // Looks at the first word alone, so a surah that begins in the middle of a line is not found.
    const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(line.kind);
    if (ayah == nullptr || ayah->words.empty()) {
        return nullptr;
    }
    const MushafWord& first = ayah->words.front();
    if (first.surah < 2 || first.ayah != 1 || first.position != 1) {
        return nullptr;
    }
    return &first;
}

} // namespace

std::vector<MushafPageRow> MushafPageRows::make(const std::vector<MushafPageContent::Line>& lines,
                                                MushafLayoutEdition edition,
                                                const std::vector<MushafSurah>& slotSurahs) {
    // Points into `slotSurahs`, which outlives this call. Of two entries with the same number, the
    // first is kept.
    std::map<qint64, const MushafSurah*> slotSurahByNumber;
    for (const MushafSurah& surah : slotSurahs) {
        slotSurahByNumber.emplace(surah.number, &surah);
    }
    const bool fillsSlots = edition == MushafLayoutEdition::indopak15;
    // A page of 13 lines has 2 free slots, room for one header with its basmalah. More than 15
    // lines make this negative, and nothing is inserted.
    qint64 freeSlots = 15 - static_cast<qint64>(lines.size());
    std::unordered_set<qint64> emitted;

    std::vector<MushafPageRow> rows;
    rows.reserve(lines.size());
    for (const MushafPageContent::Line& line : lines) {
        const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(line.kind);
        if (ayah == nullptr) {
            rows.push_back({MushafPageRow::ID::line(line.number), line.kind});
            continue;
        }
        if (fillsSlots) {
            const MushafWord* opening = openingWordOfLaterSurah(line);
            const auto slot =
                opening != nullptr ? slotSurahByNumber.find(opening->surah) : slotSurahByNumber.end();
            // An opening word that an earlier line already showed does not open its surah a second
            // time.
            if (slot != slotSurahByNumber.end() && !emitted.contains(opening->id)) {
                const MushafSurah& surah = *slot->second;
                if (surah.number == surahWithoutBasmalah) {
                    if (freeSlots >= 1) {
                        rows.push_back({MushafPageRow::ID::surahHeader(surah.number),
                                        MushafPageContent::SurahName{surah}});
                        freeSlots -= 1;
                    }
                } else if (freeSlots >= 2) {
                    rows.push_back(
                        {MushafPageRow::ID::surahHeader(surah.number), MushafPageContent::SurahName{surah}});
                    rows.push_back(
                        {MushafPageRow::ID::basmalah(surah.number), MushafPageContent::Basmallah{}});
                    freeSlots -= 2;
                }
            }
        }
        MushafPageContent::Ayah shown{{}, ayah->isCentered};
        shown.words.reserve(ayah->words.size());
        for (const MushafWord& word : ayah->words) {
            if (emitted.insert(word.id).second) {
                shown.words.push_back(word);
            }
        }
        // The row stays even when all its words were repeats, so the lines below keep their
        // places.
        rows.push_back({MushafPageRow::ID::line(line.number), std::move(shown)});
    }
    return rows;
}

std::vector<qint64> MushafPageRows::surahStarts(const std::vector<MushafPageContent::Line>& lines) {
    std::vector<qint64> starts;
    for (const MushafPageContent::Line& line : lines) {
        if (const MushafWord* opening = openingWordOfLaterSurah(line)) {
            starts.push_back(opening->surah);
        }
    }
    return starts;
}

} // namespace tarvilo
