/*
 * Drives the search panel from opening to closing. Presenting it builds an engine, in the
 * background when there is an index; a query or scope change then goes through the debounce to a
 * background search, and opening a root loads its detail the same way. Workers use captured copies
 * and shared pointers and touch no members; outcomes are posted back, where a generation counter
 * decides whether they still apply. Without an engine a query just waits, and the end of
 * preparation schedules it again.
 */
#include "reader/search/SearchModel.h"

#include "data/search/SQLiteSearchIndex.h"

#include <exception>

namespace tarvilo {

SearchModel::SearchModel(QObject* parent) : SearchModel(Environment{}, parent) {}

// A null part of the environment falls back to its default, so a caller can replace one part
// alone.
SearchModel::SearchModel(Environment environment, QObject* parent)
    : QObject(parent),
      backend_(environment.backend ? std::move(environment.backend) : SearchBackend::standard()),
      runDetached_(environment.runDetached ? std::move(environment.runDetached) : BackgroundWork::runner()),
      debounce_(environment.debounce ? std::move(environment.debounce) : SearchDebounce::timer()) {}

// Work still running finishes in the stores; what it reports is dropped.
SearchModel::~SearchModel() {
    // The posted and debounced callbacks hold a bare this, so both routes are cut before the
    // members go away.
    relay_.detach();
    debounce_->stop();
}

void SearchModel::present(std::shared_ptr<MushafStore> store, std::shared_ptr<TranslationStore> translations,
                          std::optional<TableOfContents> contents, IndonesianTranslation translation,
                          std::shared_ptr<MorphologyStore> morphology) {
    // Stored before prepare, which reads morphology_ and may schedule a search that captures
    // translation_.
    translation_ = translation;
    morphology_ = std::move(morphology);
    setPresented(true);
    if (contents) {
        prepare(store, translations, *contents);
    }
}

void SearchModel::prepare(const std::shared_ptr<MushafStore>& store,
                          const std::shared_ptr<TranslationStore>& translations,
                          const TableOfContents& contents) {
    const quint64 generation = ++preparation_;
    // Without an index there is nothing to prepare: the engine is built at once with a null index,
    // and text search is reported as unavailable.
    if (!index_) {
        setTextSearchUnavailable(true);
        engine_ = std::make_shared<SearchEngine>(store, nullptr, translations, contents, morphology_);
        scheduleSearch();
        return;
    }
    setPreparing(true);
    setTextSearchUnavailable(false);
    // The captured shared pointers keep the index and stores alive until the work ends, even if
    // the panel closes or setIndex swaps the index meanwhile.
    runDetached_([this, backend = backend_, index = index_, store, translations, contents, generation,
                  post = relay_.poster()](std::stop_token stop) {
        bool prepared = false;
        try {
            // A null store leaves prepared false, so it ends like a failed preparation.
            if (store) {
                backend->prepare(*index, *store, translations, stop);
                prepared = true;
            }
        } catch (...) {
            prepared = false;
        }
        if (stop.stop_requested()) {
            // The application quits: nothing is reported.
            return;
        }
        post([this, index, store, translations, contents, generation, prepared] {
            // A newer prepare or a close has moved the counter on; without this check a late
            // outcome would bring an engine back into a closed panel.
            if (generation != preparation_) {
                return;
            }
            setTextSearchUnavailable(!prepared);
            // The engine keeps the index after a failed preparation: its old rows still answer.
            engine_ = std::make_shared<SearchEngine>(store, index, translations, contents, morphology_);
            setPreparing(false);
            // Runs the query typed while there was no engine yet.
            scheduleSearch();
        });
    });
}

void SearchModel::setQuery(const QString& query) {
    if (query_ == query) {
        return;
    }
    // Stored before the signal and the scheduling, since scheduleSearch reads query_ rather than
    // taking an argument.
    query_ = query;
    Q_EMIT queryChanged();
    queryOrScopeChanged();
}

void SearchModel::setScope(SearchScope scope) {
    if (scope_ == scope) {
        return;
    }
    scope_ = scope;
    Q_EMIT scopeChanged();
    queryOrScopeChanged();
}

void SearchModel::queryOrScopeChanged() {
    // A root still loading belongs to the query typed away from: it must not replace the new results.
    cancelRootLoading();
    setRootDetail(std::nullopt);
    scheduleSearch();
}

void SearchModel::cancelRootLoading() {
    // The load itself runs on; moving the counter makes its outcome stale.
    ++rootLoading_;
    setLoadingRoot(false);
}

void SearchModel::scheduleSearch() {
    // Advanced before the early returns, so clearing the query also drops a search that is still
    // running.
    const quint64 generation = ++searching_;
    debounce_->stop();
    const QString text = query_.trimmed();
    // A blank query clears the panel at once, without the debounce.
    if (text.isEmpty()) {
        setResults(std::nullopt);
        setSelectedID(std::nullopt);
        return;
    }
    if (!engine_) {
        return;
    }
    // The engine, text, scope and translation are fixed here, so the worker never reads members
    // that the GUI thread may change.
    debounce_->restart(
        [this, engine = engine_, text, scope = scope_, translation = translation_, generation] {
            if (generation != searching_) {
                return;
            }
            runDetached_([this, backend = backend_, engine, text, scope, translation, generation,
                          post = relay_.poster()](std::stop_token) {
                std::optional<SearchResults> results;
                try {
                    results = backend->search(*engine, text, scope, translation);
                } catch (...) {
                    results.reset();
                }
                post([this, generation, results = std::move(results)]() mutable {
                    // A failed search leaves the earlier results and selection in place.
                    if (generation != searching_ || !results) {
                        return;
                    }
                    setResults(std::move(results));
                    // Must follow setResults, because firstItemID reads the list built from
                    // results_.
                    setSelectedID(firstItemID());
                });
            });
        });
}

void SearchModel::close() {
    setPresented(false);
    // Moving all three counters makes running preparations, searches and root loads stale.
    ++preparation_;
    ++searching_;
    debounce_->stop();
    ++rootLoading_;
    // The setters may call scheduleSearch, but the query is empty by then, so no search starts.
    // They return early when nothing changes, which is why results, detail and selection are also
    // cleared explicitly below.
    setQuery(QString());
    setScope(SearchScope::all);
    setResults(std::nullopt);
    setRootDetail(std::nullopt);
    setSelectedID(std::nullopt);
    setLoadingRoot(false);
    engine_.reset();
    setPreparing(false);
}

std::vector<SearchItem> SearchModel::items() const {
    std::vector<SearchItem> list;
    // An opened detail replaces the results in the list; results_ stays untouched underneath for
    // leaveRoot.
    if (rootDetail_) {
        for (const SearchRootSurahGroup& group : rootDetail_->groups) {
            for (const SearchRootAyah& ayah : group.ayahs) {
                list.emplace_back(SearchItem::RootAyah{ayah});
            }
        }
        return list;
    }
    if (!results_) {
        return list;
    }
    for (const SearchRootMatch& match : results_->roots) {
        list.emplace_back(SearchItem::Root{match});
    }
    if (results_->reference && results_->referencePage) {
        list.emplace_back(SearchItem::Reference{*results_->reference, *results_->referencePage});
    }
    for (const TableOfContentsSurahEntry& surah : results_->surahs) {
        list.emplace_back(SearchItem::Surah{surah});
    }
    if (results_->arabic) {
        for (const SearchAyahHit& hit : results_->arabic->hits) {
            list.emplace_back(SearchItem::Ayah{hit, SearchItem::Kind::arabic});
        }
    }
    if (results_->translation) {
        for (const SearchAyahHit& hit : results_->translation->group.hits) {
            list.emplace_back(SearchItem::Ayah{hit, SearchItem::Kind::translation});
        }
    }
    return list;
}

std::optional<SearchItem> SearchModel::selectedItem() const {
    const std::vector<SearchItem> list = items();
    if (list.empty()) {
        return std::nullopt;
    }
    if (selectedID_) {
        for (const SearchItem& item : list) {
            if (item.id() == *selectedID_) {
                return item;
            }
        }
    }
    return list.front();
}

std::optional<QString> SearchModel::firstItemID() const {
    const std::vector<SearchItem> list = items();
    return list.empty() ? std::nullopt : std::optional<QString>(list.front().id());
}

void SearchModel::moveSelection(int delta) {
    const std::vector<SearchItem> list = items();
    if (list.empty()) {
        return;
    }
    // An unset or vanished selection counts as the first item, so a delta of 1 then selects the
    // second.
    qint64 position = 0;
    if (selectedID_) {
        for (std::size_t index = 0; index < list.size(); ++index) {
            if (list[index].id() == *selectedID_) {
                position = static_cast<qint64>(index);
                break;
            }
        }
    }
    // With five items, 3 + 4 gives 7 and is clamped to 4, while 0 - 1 stays at 0. The empty check
    // above keeps the upper bound from being -1.
    position = std::clamp<qint64>(position + delta, 0, static_cast<qint64>(list.size()) - 1);
    setSelectedID(list[static_cast<std::size_t>(position)].id());
}

void SearchModel::openRoot(const SearchRootMatch& match) {
    if (!engine_ || rootDetail_) {
        return;
    }
    // Opening another root during a load supersedes the first one.
    const quint64 generation = ++rootLoading_;
    setLoadingRoot(true);
    runDetached_([this, backend = backend_, engine = engine_, match, generation,
                  post = relay_.poster()](std::stop_token) {
        std::optional<SearchRootDetail> detail;
        try {
            detail = backend->rootDetail(*engine, match);
        } catch (...) {
            detail.reset();
        }
        post([this, generation, detail = std::move(detail)]() mutable {
            if (generation != rootLoading_) {
                return;
            }
            setLoadingRoot(false);
            // A failed load only ends the loading state; the results stay as they were.
            if (detail) {
                setRootDetail(std::move(detail));
                setSelectedID(firstItemID());
            }
        });
    });
}

void SearchModel::leaveRoot() {
    if (!rootDetail_) {
        return;
    }
    // Read before the detail is cleared, since the root is known only from there.
    const qint64 id = rootDetail_->match.root.id;
    setRootDetail(std::nullopt);
    // Must equal SearchItem::id for a root, for example "root-17", or the selection would fall
    // back to the first item.
    setSelectedID(QStringLiteral("root-") + QString::number(id));
}

// Undoes one level per call, so Escape in a detail returns to the results and a further one closes
// the panel.
void SearchModel::handleEscape() {
    if (rootDetail_) {
        leaveRoot();
    } else if (isLoadingRoot_) {
        cancelRootLoading();
    } else {
        close();
    }
}

// Like the setters below, assigns before signalling, so a directly connected slot reads the new
// value.
void SearchModel::setPresented(bool presented) {
    if (isPresented_ != presented) {
        isPresented_ = presented;
        Q_EMIT isPresentedChanged();
    }
}

// Equal results emit nothing, yet the search that delivered them still resets the selection to the
// first item.
void SearchModel::setResults(std::optional<SearchResults> results) {
    if (results_ != results) {
        results_ = std::move(results);
        Q_EMIT resultsChanged();
    }
}

void SearchModel::setPreparing(bool preparing) {
    if (isPreparing_ != preparing) {
        isPreparing_ = preparing;
        Q_EMIT isPreparingChanged();
    }
}

void SearchModel::setTextSearchUnavailable(bool unavailable) {
    if (isTextSearchUnavailable_ != unavailable) {
        isTextSearchUnavailable_ = unavailable;
        Q_EMIT isTextSearchUnavailableChanged();
    }
}

void SearchModel::setSelectedID(std::optional<QString> id) {
    if (selectedID_ != id) {
        selectedID_ = std::move(id);
        Q_EMIT selectedIDChanged();
    }
}

void SearchModel::setRootDetail(std::optional<SearchRootDetail> detail) {
    if (rootDetail_ != detail) {
        rootDetail_ = std::move(detail);
        Q_EMIT rootDetailChanged();
    }
}

void SearchModel::setLoadingRoot(bool loading) {
    if (isLoadingRoot_ != loading) {
        isLoadingRoot_ = loading;
        Q_EMIT isLoadingRootChanged();
    }
}

} // namespace tarvilo
