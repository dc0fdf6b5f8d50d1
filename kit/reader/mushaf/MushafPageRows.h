#pragma once

#include "reader/mushaf/MushafPageRow.h"

#include <vector>

namespace tarvilo {

/// Turns a page's lines into display rows.
struct MushafPageRows {
    /// The one surah that no basmalah precedes.
    static constexpr qint64 surahWithoutBasmalah = 9;

    /// One row per line, in order, each word id drawn once on the page (later repeats are dropped, leaving an
    /// ayah row with fewer or no words). For "indopak15", a line that starts a slot surah is preceded by that
    /// surah's header and basmalah rows (only the header for surah 9) while the page has free line slots
    /// (15 minus its line count) for them.
    static std::vector<MushafPageRow> make(const std::vector<MushafPageContent::Line>& lines,
                                           MushafLayoutEdition edition,
                                           const std::vector<MushafSurah>& slotSurahs);

    /// The surahs (other than 1) whose ayah 1 begins at the start of an ayah line, in line order.
    static std::vector<qint64> surahStarts(const std::vector<MushafPageContent::Line>& lines);
};

} // namespace tarvilo
