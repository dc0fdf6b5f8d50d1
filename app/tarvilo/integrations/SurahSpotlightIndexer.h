#pragma once

#include "localization/AppLanguage.h"
#include "platform/SearchableIndex.h"
#include "platform/SearchableItem.h"

#include <functional>
#include <vector>

namespace tarvilo {

class TableOfContents;

/// The desktop search's items of the surahs: one per surah of the active edition, so that a search for a
/// surah's name or number offers it and picking it opens the surah's start page.
class SurahSpotlightIndexer {
public:
    SurahSpotlightIndexer() = delete;

    /// One item per surah entry, in table order: identified by the surah's identifier in the surah domain,
    /// titled with the Latin name, the Arabic name as alternate name, the two names and the number as
    /// keywords, and the description "spotlight.surah.description" filled with the number, the verse count
    /// and the start page as `language` writes numbers.
    static std::vector<SearchableItem> items(const TableOfContents& contents, AppLanguage language);
    /// The same in the interface language in force.
    static std::vector<SearchableItem> items(const TableOfContents& contents) {
        return items(contents, AppLanguage::current());
    }

    /// Replaces the surah items in `index` with those of `contents`: builds the items first, deletes the
    /// surah domain, and once that has completed without an error, indexes the items. Errors of the index
    /// are swallowed: a failed deletion indexes nothing this time. `done` runs when the run ends, whichever
    /// way; `index` must outlive the run.
    static void reindex(const TableOfContents& contents, SearchableIndex& index,
                        std::function<void()> done = {});
};

} // namespace tarvilo
