#pragma once

#include "data/search/SurahTable.h"

#include <vector>

namespace tarvilo::test {

/// The 114 surahs with their Latin and Arabic names, verse counts and the page ranges of the 604-page
/// Madinah 1405 H edition, in surah order.
const std::vector<TableOfContentsSurahEntry>& quranSurahEntries();

/// A surah table over fixed entries (all 114 surahs unless given others).
class FixedSurahTable : public SurahTable {
public:
    FixedSurahTable() : entries_(quranSurahEntries()) {}
    explicit FixedSurahTable(std::vector<TableOfContentsSurahEntry> entries) : entries_(std::move(entries)) {}

    const std::vector<TableOfContentsSurahEntry>& surahEntries() const override { return entries_; }

private:
    std::vector<TableOfContentsSurahEntry> entries_;
};

} // namespace tarvilo::test
