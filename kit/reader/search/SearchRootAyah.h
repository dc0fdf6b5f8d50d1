#pragma once

#include "reader/navigation/MushafAyahKey.h"
#include "reader/search/SearchRootWord.h"

#include <algorithm>
#include <vector>

namespace tarvilo {

/// One ayah that holds words of an opened root.
struct SearchRootAyah {
    MushafAyahKey ayah;
    QString surahName;
    qint64 page = 0;
    /// The ayah's words in reading order, without those whose Arabic search key is empty (ayah-end numbers).
    std::vector<SearchRootWord> words;

    qint64 matchCount() const {
        return std::count_if(words.begin(), words.end(),
                             [](const SearchRootWord& word) { return word.isMatch; });
    }

    bool operator==(const SearchRootAyah&) const = default;
};

} // namespace tarvilo
