#pragma once

#include "reader/search/SearchModel.h"
#include "search/SearchPanel.h"
#include "support/FakeSearchBackend.h"

#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tarvilo::test {

/// A window's search driven by hand: a search model over a scripted backend (or the standard one) whose
/// detached work and debounce run only when the test says, presented over a small store, with its panel over
/// a host widget. The panel's focus attempts are recorded instead of timed, and the pages it opens are
/// collected.
class SearchPanelHarness {
public:
    struct Options {
        QSize host{1100, 741};
        /// The backend; the scripted one when null.
        std::shared_ptr<SearchBackend> backend;
        /// The stores `present` hands the model; a small memory store when null.
        std::shared_ptr<MushafStore> store;
        std::shared_ptr<TranslationStore> translations;
        std::shared_ptr<MorphologyStore> morphology;
        std::optional<TableOfContents> contents;
        /// Where the index lives; a temporary folder when empty.
        QString indexFolder;
    };

    SearchPanelHarness();
    explicit SearchPanelHarness(Options options);
    ~SearchPanelHarness();

    /// Opens the model (which shows the panel) and, with `prepare`, runs the index preparation.
    void present(bool prepare = true);
    /// Runs the detached work queued so far, and what it queues, delivering each result.
    void runDetached();
    /// Ends the debounce wait, then runs the search.
    void fire();
    /// Types `query`, waits out the debounce and runs the search.
    void search(const QString& query);
    /// Sends a key to the panel's field.
    void key(Qt::Key key, bool autoRepeat = false);

    SearchModel& model() const { return *model_; }
    SearchPanel& panel() const { return *panel_; }
    QWidget& host() { return host_; }

    std::shared_ptr<FakeSearchBackend> backend = std::make_shared<FakeSearchBackend>();
    std::deque<std::function<void()>> detached;
    std::function<void()> pendingSearch;
    std::vector<std::pair<int, std::function<void()>>> focusAttempts;
    std::vector<qint64> openedPages;

private:
    Options options_;
    QTemporaryDir folder_;
    std::unique_ptr<SearchModel> model_;
    QWidget host_;
    SearchPanel* panel_ = nullptr;
};

} // namespace tarvilo::test
