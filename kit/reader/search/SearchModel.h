#pragma once

#include "data/download/BackgroundWork.h"
#include "data/translation/IndonesianTranslation.h"
#include "platform/MainThreadRelay.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/search/SearchBackend.h"
#include "reader/search/SearchDebounce.h"
#include "reader/search/SearchItem.h"
#include "reader/search/SearchResults.h"
#include "reader/search/SearchRootDetail.h"
#include "reader/search/SearchScope.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MorphologyStore;
class MushafStore;
class SQLiteSearchIndex;
class TranslationStore;

/// The state behind one main window's search panel: whether it shows, the query and scope, the latest
/// results, the selected item and an opened root's detail. It owns the window's engine and runs three kinds
/// of background work (index preparation, searches, root loads); starting work of a kind drops the outcome
/// of the previous one of that kind, but never interrupts store work that is already running. Only the stop
/// of the work's own token (the application quitting) ends an index preparation part way, rolled back, to be
/// made again the next time. Typing searches after 120 ms of quiet. Lives on the GUI thread; every property
/// signals only a real change.
class SearchModel : public QObject {
    Q_OBJECT

public:
    /// Runs store work away from the GUI thread, with a token that fires when the work must stop.
    using RunDetached = BackgroundWork::Runner;

    struct Environment {
        std::shared_ptr<SearchBackend> backend = SearchBackend::standard();
        /// The shared background work unless set.
        RunDetached runDetached;
        /// A single-shot timer unless set.
        std::unique_ptr<SearchDebounce> debounce;
    };

    explicit SearchModel(QObject* parent = nullptr);
    explicit SearchModel(Environment environment, QObject* parent = nullptr);
    ~SearchModel() override;

    /// The process's search index; none when it could not be opened (text search is then unavailable).
    void setIndex(std::shared_ptr<SQLiteSearchIndex> index) { index_ = std::move(index); }
    const std::shared_ptr<SQLiteSearchIndex>& index() const { return index_; }

    /// Opens the panel and, when a table of contents is loaded, prepares the engine over the stores.
    void present(std::shared_ptr<MushafStore> store, std::shared_ptr<TranslationStore> translations,
                 std::optional<TableOfContents> contents, IndonesianTranslation translation,
                 std::shared_ptr<MorphologyStore> morphology);
    /// Hides the panel and resets everything but the index, the translation and the morphology store.
    void close();

    bool isPresented() const { return isPresented_; }
    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    SearchScope scope() const { return scope_; }
    void setScope(SearchScope scope);
    const std::optional<SearchResults>& results() const { return results_; }
    bool isPreparing() const { return isPreparing_; }
    bool isTextSearchUnavailable() const { return isTextSearchUnavailable_; }
    const std::optional<QString>& selectedID() const { return selectedID_; }
    const std::optional<SearchRootDetail>& rootDetail() const { return rootDetail_; }
    bool isLoadingRoot() const { return isLoadingRoot_; }
    /// The engine searches run on; null until a preparation finished.
    const SearchEngine* engine() const { return engine_.get(); }

    /// The opened root's ayahs, else the results in panel order: roots, reference, surahs, Arabic hits,
    /// translation hits.
    std::vector<SearchItem> items() const;
    /// The item whose id is `selectedID`, else the first item; none without items.
    std::optional<SearchItem> selectedItem() const;
    /// Moves the selection by `delta` items, clamped to the list (no wrapping).
    void moveSelection(int delta);
    /// Loads and shows the detail of a root; nothing while a detail is shown or without an engine.
    void openRoot(const SearchRootMatch& match);
    /// Back from a root's detail to the results, with the root selected again.
    void leaveRoot();
    /// The panel's Escape: leaves a detail, else stops a root load, else closes.
    void handleEscape();

Q_SIGNALS:
    void isPresentedChanged();
    void queryChanged();
    void scopeChanged();
    void resultsChanged();
    void isPreparingChanged();
    void isTextSearchUnavailableChanged();
    void selectedIDChanged();
    void rootDetailChanged();
    void isLoadingRootChanged();

private:
    void prepare(const std::shared_ptr<MushafStore>& store,
                 const std::shared_ptr<TranslationStore>& translations, const TableOfContents& contents);
    void scheduleSearch();
    void queryOrScopeChanged();
    void cancelRootLoading();

    void setPresented(bool presented);
    void setResults(std::optional<SearchResults> results);
    void setPreparing(bool preparing);
    void setTextSearchUnavailable(bool unavailable);
    void setSelectedID(std::optional<QString> id);
    void setRootDetail(std::optional<SearchRootDetail> detail);
    void setLoadingRoot(bool loading);
    std::optional<QString> firstItemID() const;

    std::shared_ptr<SearchBackend> backend_;
    RunDetached runDetached_;
    std::unique_ptr<SearchDebounce> debounce_;
    MainThreadRelay relay_{this};

    bool isPresented_ = false;
    QString query_;
    SearchScope scope_ = SearchScope::all;
    std::optional<SearchResults> results_;
    bool isPreparing_ = false;
    bool isTextSearchUnavailable_ = false;
    std::optional<QString> selectedID_;
    std::optional<SearchRootDetail> rootDetail_;
    bool isLoadingRoot_ = false;

    std::shared_ptr<SQLiteSearchIndex> index_;
    std::shared_ptr<const SearchEngine> engine_;
    IndonesianTranslation translation_ = IndonesianTranslation::allCases().front();
    std::shared_ptr<MorphologyStore> morphology_;

    // One generation per kind of work; an outcome whose generation is no longer current is dropped.
    quint64 preparation_ = 0;
    quint64 searching_ = 0;
    quint64 rootLoading_ = 0;
};

} // namespace tarvilo
