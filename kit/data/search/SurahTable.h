#pragma once

#include "data/search/TableOfContentsSurahEntry.h"

#include <optional>
#include <vector>

namespace tarvilo {

/// The surah list of a table of contents, as the search query parser reads it.
class SurahTable {
public:
    virtual ~SurahTable() = default;

    /// Every surah entry, ascending by number.
    virtual const std::vector<TableOfContentsSurahEntry>& surahEntries() const = 0;

    /// The first entry whose number is `number`, else none.
    std::optional<TableOfContentsSurahEntry> surah(qint64 number) const {
        for (const TableOfContentsSurahEntry& entry : surahEntries()) {
            if (entry.number == number) {
                return entry;
            }
        }
        return std::nullopt;
    }

protected:
    SurahTable() = default;
    SurahTable(const SurahTable&) = default;
    SurahTable& operator=(const SurahTable&) = default;
};

} // namespace tarvilo
