/*
 * Passes each call straight to the index or engine handed in with it, so the backend keeps no
 * state between calls and whatever those two return or throw reaches the caller unchanged.
 */
#include "reader/search/SearchBackend.h"

#include "data/search/SQLiteSearchIndex.h"

namespace tarvilo {

namespace {

class StandardSearchBackend final : public SearchBackend {
public:
    void prepare(SQLiteSearchIndex& index, MushafStore& store,
                 const std::shared_ptr<TranslationStore>& translations,
                 const std::stop_token& stop) override {
        index.prepare(store, translations, stop);
    }
    SearchResults search(const SearchEngine& engine, const QString& query, SearchScope scope,
                         IndonesianTranslation translation) override {
        return engine.search(query, scope, translation);
    }
    std::optional<SearchRootDetail> rootDetail(const SearchEngine& engine,
                                               const SearchRootMatch& match) override {
        return engine.rootDetail(match);
    }
};

} // namespace

// Every call builds a new instance; as it has no fields, separate instances behave alike.
std::shared_ptr<SearchBackend> SearchBackend::standard() {
    return std::make_shared<StandardSearchBackend>();
}

} // namespace tarvilo
