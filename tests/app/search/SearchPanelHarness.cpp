/*
 * Builds a search model and its panel with threads and timers replaced by queues that the test
 * drains. Detached work collects in `detached`, the debounced search in `pendingSearch` and the
 * panel's focus attempts in `focusAttempts`. A query goes to the model first, then fire() releases
 * the debounced call and runDetached() carries out the work that call queued.
 */
#include "SearchPanelHarness.h"

#include "data/search/SQLiteSearchIndex.h"
#include "support/FakeSearchDebounce.h"
#include "support/MemoryMushafStore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tarvilo::test {

SearchPanelHarness::SearchPanelHarness() : SearchPanelHarness(Options{}) {}

SearchPanelHarness::SearchPanelHarness(Options options) : options_(std::move(options)) {
    SearchModel::Environment environment;
    environment.backend = options_.backend ? options_.backend : backend;
    environment.runDetached = [this](BackgroundWork::Work work) {
        detached.push_back([work = std::move(work)] { work({}); });
    };
    environment.debounce = std::make_unique<FakeSearchDebounce>(&pendingSearch);
    model_ = std::make_unique<SearchModel>(std::move(environment));
    const QString folder = options_.indexFolder.isEmpty() ? folder_.path() : options_.indexFolder;
    model_->setIndex(std::make_shared<SQLiteSearchIndex>(folder + u"/search.sqlite"_qs));
    host_.resize(options_.host);
    panel_ = new SearchPanel(*model_, &host_);
    panel_->setGeometry(host_.rect());
    panel_->setFocusScheduler([this](int delayMs, std::function<void()> attempt) {
        focusAttempts.emplace_back(delayMs, std::move(attempt));
    });
    panel_->onSelect = [this](qint64 page) { openedPages.push_back(page); };
}

SearchPanelHarness::~SearchPanelHarness() {
    // Deleting a child widget also removes it from its parent, so host_ does not delete it again.
    // The panel goes first, while the model it refers to is still alive.
    delete panel_;
}

void SearchPanelHarness::present(bool prepare) {
    std::shared_ptr<MushafStore> store =
        options_.store ? options_.store : std::make_shared<MemoryMushafStore>();
    TableOfContents contents = options_.contents.value_or(TableOfContents(
        {{1, u"Al-Fatihah"_qs, u"الفاتحة"_qs, 7, 1, 1}, {2, u"Al-Baqarah"_qs, u"البقرة"_qs, 286, 2, 49}},
        {}));
    model_->present(store, options_.translations, contents, IndonesianTranslation::kemenag,
                    options_.morphology);
    if (prepare) {
        runDetached();
    }
}

void SearchPanelHarness::runDetached() {
    // Each item leaves the queue before it runs, because the work may push more. Processing events
    // after each one delivers posted results, and whatever they queue is picked up by the same
    // loop.
    while (!detached.empty()) {
        const std::function<void()> work = std::move(detached.front());
        detached.pop_front();
        work();
        QCoreApplication::processEvents();
    }
}

void SearchPanelHarness::fire() {
    if (pendingSearch) {
        // Moved out and cleared before the call, so a search scheduled during the call is kept and
        // not wiped afterwards.
        const std::function<void()> call = std::move(pendingSearch);
        pendingSearch = nullptr;
        call();
    }
    runDetached();
}

void SearchPanelHarness::search(const QString& query) {
    model_->setQuery(query);
    fire();
}

void SearchPanelHarness::key(Qt::Key key, bool autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(panel_->field(), &press);
}

} // namespace tarvilo::test
