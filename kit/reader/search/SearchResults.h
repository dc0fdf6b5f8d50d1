#pragma once

#include "data/search/SearchReference.h"
#include "reader/search/SearchAyahGroup.h"
#include "reader/search/SearchRootMatch.h"
#include "reader/search/SearchTranslationGroup.h"

#include <optional>
#include <vector>

namespace tarvilo {

/// The answer of the search engine to one query.
struct SearchResults {
    /// The ayah the query names; set only together with its page.
    std::optional<SearchReference> reference;
    std::optional<qint64> referencePage;
    /// At most eight surahs the query names.
    std::vector<TableOfContentsSurahEntry> surahs;
    std::optional<SearchAyahGroup> arabic;
    std::optional<SearchTranslationGroup> translation;
    std::vector<SearchRootMatch> roots;
    /// The loose Arabic tokens the text search looked for, for marking matches.
    std::vector<QString> arabicTokens;
    /// The Latin tokens the translation search looked for.
    std::vector<QString> translationTokens;

    /// Nothing to show: no reference, surah, root or text hit (the page and tokens are not looked at).
    bool isEmpty() const {
        return !reference && surahs.empty() && roots.empty() && (!arabic || arabic->hits.empty()) &&
               (!translation || translation->group.hits.empty());
    }

    bool operator==(const SearchResults&) const = default;
};

} // namespace tarvilo
