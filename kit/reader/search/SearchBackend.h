#pragma once

#include "reader/search/SearchEngine.h"

#include <memory>
#include <stop_token>

namespace tarvilo {

/// The store work of the search model, run away from the GUI thread: bringing the index up to date, running a
/// search and loading a root's detail. The standard backend calls the index and the engine; tests put a
/// scripted one in its place.
class SearchBackend {
public:
    virtual ~SearchBackend() = default;

    /// The backend over the real index and engine.
    static std::shared_ptr<SearchBackend> standard();

    /// Brings `index` up to date with the stores; throws when that fails, or when `stop` fires before it is
    /// done (the rebuild under way is then rolled back).
    virtual void prepare(SQLiteSearchIndex& index, MushafStore& store,
                         const std::shared_ptr<TranslationStore>& translations,
                         const std::stop_token& stop) = 0;
    virtual SearchResults search(const SearchEngine& engine, const QString& query, SearchScope scope,
                                 IndonesianTranslation translation) = 0;
    virtual std::optional<SearchRootDetail> rootDetail(const SearchEngine& engine,
                                                       const SearchRootMatch& match) = 0;
};

} // namespace tarvilo
