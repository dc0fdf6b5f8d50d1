/*
 * Turns the surah entries of a table of contents into desktop-search items and swaps them into the
 * index as one batch. `reindex` gets the list from `items` and then chains two callbacks: the
 * deletion's callback starts the indexing, and the indexing's callback ends the run. The
 * identifier prefix ties both halves together, being the domain written on the items and the
 * domain the deletion names.
 */
#include "integrations/SurahSpotlightIndexer.h"

#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/navigation/TableOfContents.h"

namespace tarvilo {

std::vector<SearchableItem> SurahSpotlightIndexer::items(const TableOfContents& contents,
                                                         AppLanguage language) {
    const QLocale locale = language.locale();
    const QString format = qtTrId("spotlight.surah.description");
    std::vector<SearchableItem> items;
    items.reserve(contents.surahs().size());
    for (const TableOfContents::SurahEntry& entry : contents.surahs()) {
        SearchableItem item;
        item.uniqueIdentifier = SurahSpotlightIdentifier::identifier(entry.number);
        item.domainIdentifier = SurahSpotlightIdentifier::prefix;
        item.title = entry.nameSimple;
        item.displayName = entry.nameSimple;
        item.alternateNames = {entry.nameArabic};
        // The number is a keyword in plain digits, while the description writes it the way the
        // locale does.
        item.keywords = {entry.nameSimple, entry.nameArabic, QString::number(entry.number)};
        item.contentDescription =
            format.arg(locale.toString(entry.number), locale.toString(entry.versesCount),
                       locale.toString(entry.startPage));
        items.push_back(std::move(item));
    }
    return items;
}

void SurahSpotlightIndexer::reindex(const TableOfContents& contents, SearchableIndex& index,
                                    std::function<void()> done) {
    std::vector<SearchableItem> built = items(contents);
    // The list and `done` move into the callback, which is mutable so that `done` can move on into
    // the second callback. `done` therefore runs once: here after a failed deletion, otherwise
    // when the indexing completes.
    index.deleteSearchableItems(
        {SurahSpotlightIdentifier::prefix},
        [&index, built = std::move(built),
         done = std::move(done)](const std::optional<SearchableIndexError>& deletionError) mutable {
            if (deletionError) {
                if (done) {
                    done();
                }
                return;
            }
            index.indexSearchableItems(built,
                                       [done = std::move(done)](const std::optional<SearchableIndexError>&) {
                                           if (done) {
                                               done();
                                           }
                                       });
        });
}

} // namespace tarvilo
