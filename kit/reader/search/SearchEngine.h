#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/search/SearchResults.h"
#include "reader/search/SearchRootDetail.h"
#include "reader/search/SearchScope.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

class MorphologyStore;
class MushafStore;
class SQLiteSearchIndex;
class TranslationStore;
struct SearchIndexHit;

/// Answers one query of the search panel: the ayah reference and surah names it names, the Arabic roots it
/// spells, and its words in the Arabic text and in one translation through the search index, within a scope.
/// A value over shared services (each serialises its own calls), so copies may run on any thread. Nothing
/// fails: a failing or missing service only leaves its part of the results empty.
class SearchEngine {
public:
    /// Hits fetched per text group.
    static constexpr qint64 ayahLimit = 30;
    /// Surahs returned.
    static constexpr qint64 surahLimit = 8;
    /// Lemmas shown with a root.
    static constexpr qint64 rootSampleLemmaLimit = 3;

    SearchEngine(std::shared_ptr<MushafStore> store, std::shared_ptr<SQLiteSearchIndex> index,
                 std::shared_ptr<TranslationStore> translations, TableOfContents contents,
                 std::shared_ptr<MorphologyStore> morphology);

    /// Everything the query finds within the scope; `translation` is the preferred one to search.
    SearchResults search(const QString& query, SearchScope scope, IndonesianTranslation translation) const;
    /// Every ayah that holds a word of the root, grouped by surah; none when nothing can be found.
    std::optional<SearchRootDetail> rootDetail(const SearchRootMatch& match) const;

    const std::shared_ptr<MushafStore>& store() const { return store_; }
    const std::shared_ptr<SQLiteSearchIndex>& index() const { return index_; }
    const std::shared_ptr<TranslationStore>& translations() const { return translations_; }
    const TableOfContents& contents() const { return contents_; }
    const std::shared_ptr<MorphologyStore>& morphology() const { return morphology_; }

private:
    std::vector<SearchAyahHit> arabicHits(const std::vector<SearchIndexHit>& hits) const;
    std::vector<SearchAyahHit> translationHits(const std::vector<SearchIndexHit>& hits,
                                               const QString& key) const;
    std::vector<std::optional<qint64>> hitPages(const std::vector<SearchIndexHit>& hits) const;
    std::map<std::pair<qint64, qint64>, QString> hitTexts(const std::vector<SearchIndexHit>& hits) const;
    std::optional<SearchAyahHit> makeHit(const SearchIndexHit& hit, const QString& text,
                                         const std::optional<qint64>& page) const;
    std::vector<SearchRootMatch> rootMatches(const QString& key) const;
    QString surahName(qint64 surah) const;

    void findReference(const QString& query, SearchResults& results) const;
    void findArabic(const QString& query, SearchResults& results) const;
    void findTranslation(const QString& query, IndonesianTranslation preferred, SearchResults& results) const;

    std::shared_ptr<MushafStore> store_;
    std::shared_ptr<SQLiteSearchIndex> index_;
    std::shared_ptr<TranslationStore> translations_;
    TableOfContents contents_;
    std::shared_ptr<MorphologyStore> morphology_;
    /// Every root with its search key, read once and shared by the engine's copies.
    struct RootKeys;
    std::shared_ptr<RootKeys> rootKeys_;
};

} // namespace tarvilo
