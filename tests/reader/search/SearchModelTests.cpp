/*
 * Steps SearchModel through its states by hand, without threads or timers. The fixture catches
 * detached work in a queue and the debounced call in a variable, so a test decides when the wait
 * ends (fire) and when work finishes and reports back (runOne). Opening queues an index
 * preparation, its end makes the engine, and after that a query waits, runs and delivers. By
 * holding work back, the tests let a newer query, a closing or an Escape overtake it and check
 * that the late result is ignored.
 */
#include "data/search/SQLiteSearchIndex.h"
#include "reader/search/SearchModel.h"
#include "support/FakeSearchBackend.h"
#include "support/FakeSearchDebounce.h"
#include "support/MemoryMushafStore.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

using FakeBackend = FakeSearchBackend;
using FakeDebounce = FakeSearchDebounce;

class SearchModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SearchModel::Environment environment;
        environment.backend = backend;
        // Queues the work instead of starting a thread, in the order the model asked for it. The
        // lambda uses this, so the fixture must outlive the model.
        environment.runDetached = [this](BackgroundWork::Work work) {
            detached.push_back([work = std::move(work)] { work({}); });
        };
        // The debounce writes its waiting call into pendingSearch, so an empty pendingSearch means
        // that nothing is scheduled.
        environment.debounce = std::make_unique<FakeDebounce>(&pendingSearch);
        model = std::make_unique<SearchModel>(std::move(environment));
        model->setIndex(std::make_shared<SQLiteSearchIndex>(dir.filePath(u"search.sqlite"_s)));
    }

    // Opens the model with a one-surah table of contents. With an index set, this queues a
    // preparation, which runOne must finish before a query can be scheduled.
    void present() {
        model->present(store, nullptr, TableOfContents({{1, u"Al-Fatihah"_s, u"الفاتحة"_s, 7, 1, 1}}, {}),
                       IndonesianTranslation::kemenag, nullptr);
    }
    /// Runs the oldest detached work and delivers what it posts.
    void runOne() {
        ASSERT_FALSE(detached.empty());
        // Takes the work out of the queue before running it, so the queue holds just what is still
        // waiting.
        const std::function<void()> work = std::move(detached.front());
        detached.pop_front();
        work();
        // The result is posted to the event loop. Without this step the model would still show its
        // old state.
        QCoreApplication::processEvents();
    }
    /// Ends the debounce wait.
    void fire() {
        ASSERT_TRUE(pendingSearch);
        const std::function<void()> call = std::move(pendingSearch);
        // Cleared before the call, so a search scheduled during the call is not wiped out. A
        // moved-from std::function is also not guaranteed to be empty.
        pendingSearch = nullptr;
        call();
    }
    /// Opened, prepared, with the results of `query` shown.
    void showResults(const QString& query) {
        present();
        // This run is the preparation; the one after fire is the search. The order matters because
        // a query is not scheduled without an engine.
        runOne();
        model->setQuery(query);
        fire();
        runOne();
        ASSERT_TRUE(model->results());
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
    std::shared_ptr<MemoryMushafStore> store = std::make_shared<MemoryMushafStore>();
    std::deque<std::function<void()>> detached;
    std::function<void()> pendingSearch;
    // Declared last and so destroyed first, while the queue and the waiting call that it refers to
    // still exist.
    std::unique_ptr<SearchModel> model;
};

// Walks from opening to shown results and back to an empty query, checking at each point what is
// scheduled.
TEST_F(SearchModelTest, PresentPreparesTheIndexThenSearchesOnlyAfterQuiet) {
    present();
    EXPECT_TRUE(model->isPresented());
    EXPECT_TRUE(model->isPreparing());
    EXPECT_EQ(model->engine(), nullptr);
    model->setQuery(u"a"_s); // no engine yet: nothing is scheduled
    EXPECT_FALSE(pendingSearch);
    runOne();
    EXPECT_EQ(backend->preparations, 1);
    EXPECT_FALSE(model->isPreparing());
    EXPECT_FALSE(model->isTextSearchUnavailable());
    ASSERT_NE(model->engine(), nullptr);
    EXPECT_EQ(model->engine()->index(), model->index());

    // The finished preparation scheduled the typed query; two more keystrokes restart the wait.
    ASSERT_TRUE(pendingSearch);
    model->setQuery(u"ab"_s);
    model->setQuery(u" abc\n"_s);
    fire();
    runOne();
    // A single search ran, for the trimmed last text: " abc\n" became "abc", and "a" and "ab" were
    // never sent.
    EXPECT_EQ(backend->searches,
              (std::vector<std::pair<QString, SearchScope>>{{u"abc"_s, SearchScope::all}}));
    EXPECT_EQ(model->results(), FakeBackend::resultsFor(u"abc"_s));
    // The first item is selected when results arrive. In these tests the root number follows the
    // length of the query, so "abc" gives root-3 and "sixsix" gives root-6.
    EXPECT_EQ(model->selectedID(), u"root-3"_s);
    QStringList ids;
    for (const SearchItem& item : model->items()) {
        ids.append(item.id());
    }
    EXPECT_EQ(ids, (QStringList{u"root-3"_s, u"reference-2-255"_s, u"surah-1"_s, u"surah-2"_s,
                                u"arabic-1-1"_s, u"translation-1-2"_s}));

    // Only spaces: results and selection cleared, nothing scheduled.
    QSignalSpy resultsChanged(model.get(), &SearchModel::resultsChanged);
    model->setQuery(u"  \n"_s);
    EXPECT_FALSE(pendingSearch);
    EXPECT_TRUE(detached.empty());
    EXPECT_EQ(model->results(), std::nullopt);
    EXPECT_EQ(model->selectedID(), std::nullopt);
    // This query is blank as well, so there is nothing left to clear and the count below stays at
    // one signal.
    model->setQuery(u" "_s);
    EXPECT_EQ(resultsChanged.count(), 1);
}

TEST_F(SearchModelTest, AnOlderSearchNeverReplacesANewerOne) {
    showResults(u"one"_s);
    model->setQuery(u"four"_s);
    fire();
    model->setQuery(u"sixsix"_s);
    fire();
    // Both searches have started and neither has finished, which is the state this test needs.
    ASSERT_EQ(detached.size(), 2u);
    runOne(); // "four" comes back late
    // The late result is dropped, and the results for "one" stay on show until the newest search
    // arrives.
    EXPECT_EQ(model->results(), FakeBackend::resultsFor(u"one"_s));
    runOne();
    EXPECT_EQ(model->results(), FakeBackend::resultsFor(u"sixsix"_s));
    EXPECT_EQ(model->selectedID(), u"root-6"_s);
}

// With six items the index stays between 0 and 5: from 1, a move by 10 would reach 11 and stops at
// 5.
TEST_F(SearchModelTest, SelectionMovesAndClampsWithoutWrapping) {
    showResults(u"abc"_s);
    const std::vector<SearchItem> items = model->items();
    ASSERT_EQ(items.size(), 6u);
    model->moveSelection(1);
    EXPECT_EQ(model->selectedID(), items[1].id());
    model->moveSelection(10);
    EXPECT_EQ(model->selectedID(), items[5].id());
    EXPECT_EQ(model->selectedItem(), items[5]);
    model->moveSelection(1);
    EXPECT_EQ(model->selectedID(), items[5].id());
    model->moveSelection(-10);
    EXPECT_EQ(model->selectedID(), items[0].id());
    model->moveSelection(-1);
    EXPECT_EQ(model->selectedID(), items[0].id());
}

TEST_F(SearchModelTest, OpeningARootShowsItsDetailAndEscapeStepsBack) {
    showResults(u"abc"_s);
    const SearchRootMatch match = model->results()->roots.at(0);
    model->openRoot(match);
    EXPECT_TRUE(model->isLoadingRoot());
    runOne();
    EXPECT_FALSE(model->isLoadingRoot());
    ASSERT_TRUE(model->rootDetail());
    // While a detail shows, items and selection refer to its ayahs instead of the search results.
    EXPECT_EQ(model->selectedID(), u"root-ayah-1-1"_s);
    ASSERT_EQ(model->items().size(), 3u);
    EXPECT_EQ(model->items()[2].page(), 2);

    // A second root while the detail shows does nothing.
    model->openRoot(match);
    EXPECT_TRUE(detached.empty());
    EXPECT_FALSE(model->isLoadingRoot());

    // Steps back without a new search: the kept results return, and the root that was opened is
    // selected again.
    model->handleEscape();
    EXPECT_EQ(model->rootDetail(), std::nullopt);
    EXPECT_EQ(model->selectedID(), u"root-3"_s);
    EXPECT_TRUE(model->isPresented());
    EXPECT_EQ(model->results(), FakeBackend::resultsFor(u"abc"_s));

    // Escape while loading stops the load and keeps the results; the next one closes.
    model->openRoot(match);
    model->handleEscape();
    EXPECT_FALSE(model->isLoadingRoot());
    // The cancelled load is still in the queue and finishes here. Its detail must not appear after
    // the Escape.
    runOne();
    EXPECT_EQ(model->rootDetail(), std::nullopt);
    EXPECT_TRUE(model->isPresented());
    model->handleEscape();
    EXPECT_FALSE(model->isPresented());

    // A root without a detail leaves the results as they were.
    showResults(u"abc"_s);
    backend->detailFound = false;
    model->openRoot(match);
    runOne();
    EXPECT_FALSE(model->isLoadingRoot());
    EXPECT_EQ(model->rootDetail(), std::nullopt);
    EXPECT_EQ(model->selectedID(), u"root-3"_s);
}

TEST_F(SearchModelTest, AQueryOrScopeChangeDropsTheDetailAndAnyRootStillLoading) {
    showResults(u"abc"_s);
    const SearchRootMatch match = model->results()->roots.at(0);
    model->openRoot(match);
    runOne();
    ASSERT_TRUE(model->rootDetail());
    // A new scope keeps the query and schedules it again, which is why fire works without another
    // setQuery.
    model->setScope(SearchScope::arabic);
    EXPECT_EQ(model->rootDetail(), std::nullopt);
    fire();
    runOne();
    EXPECT_EQ(backend->searches.back(), (std::pair{u"abc"_s, SearchScope::arabic}));

    // The load started for "abc" must not replace the results of the query typed afterwards.
    model->openRoot(match);
    model->setQuery(u"abcd"_s);
    EXPECT_FALSE(model->isLoadingRoot());
    fire();
    // Work runs oldest first, so the overtaken root load reports before the search does.
    runOne(); // the root load ends
    runOne(); // the search ends
    EXPECT_EQ(model->rootDetail(), std::nullopt);
    EXPECT_EQ(model->results(), FakeBackend::resultsFor(u"abcd"_s));
    EXPECT_EQ(model->selectedID(), u"root-4"_s);
}

TEST_F(SearchModelTest, CloseResetsAndDropsWorkStillRunning) {
    showResults(u"abc"_s);
    model->setQuery(u"later"_s);
    fire();
    // The search has left the debounce and cannot be taken back, so close has to make the model
    // ignore its result.
    model->close();
    runOne(); // the search ends after the close
    EXPECT_FALSE(model->isPresented());
    EXPECT_EQ(model->results(), std::nullopt);
    EXPECT_EQ(model->query(), QString());
    EXPECT_EQ(model->scope(), SearchScope::all);
    EXPECT_EQ(model->engine(), nullptr);

    // A preparation overtaken by close and a new opening is ignored; the new one builds the engine.
    present();
    model->close();
    present();
    runOne();
    // The first preparation belongs to the opening that was closed. It must neither build an
    // engine nor end the preparing state of the second opening.
    EXPECT_EQ(model->engine(), nullptr);
    EXPECT_TRUE(model->isPreparing());
    runOne();
    EXPECT_NE(model->engine(), nullptr);
    EXPECT_FALSE(model->isPreparing());
    // One preparation from showResults and two from the openings above. The overtaken one still
    // ran; just its result was ignored.
    EXPECT_EQ(backend->preparations, 3);
}

// Covers three ways to lack text search. A failed preparation and a missing index still give an
// engine, so other searches work; a missing table of contents schedules nothing.
TEST_F(SearchModelTest, WithoutIndexOrContentsTextSearchIsUnavailable) {
    // A failing preparation: unavailable, but the engine still gets the index.
    backend->failsPreparation = true;
    present();
    runOne();
    EXPECT_TRUE(model->isTextSearchUnavailable());
    ASSERT_NE(model->engine(), nullptr);
    EXPECT_EQ(model->engine()->index(), model->index());
    model->close();

    // No index: unavailable at once, an engine without one, no preparation.
    model->setIndex(nullptr);
    model->setQuery(u"abc"_s);
    present();
    EXPECT_TRUE(model->isTextSearchUnavailable());
    EXPECT_FALSE(model->isPreparing());
    ASSERT_NE(model->engine(), nullptr);
    EXPECT_EQ(model->engine()->index(), nullptr);
    // Still the one failed preparation from before, so the next runOne runs the search.
    EXPECT_EQ(backend->preparations, 1);
    model->setQuery(u"abc"_s);
    fire();
    runOne();
    EXPECT_TRUE(model->results());
    model->close();

    // No table of contents: open, but nothing prepared or searched.
    model->present(store, nullptr, std::nullopt, IndonesianTranslation::kemenag, nullptr);
    EXPECT_TRUE(model->isPresented());
    model->setQuery(u"abc"_s);
    EXPECT_FALSE(pendingSearch);
    EXPECT_TRUE(detached.empty());
}

// Reading a kind is exact and case-sensitive. "root" gives no kind, although an item can hold a
// root.
TEST(SearchItemTest, KindsReadTheirRawValuesOnly) {
    EXPECT_EQ(SearchItem::kindFromRawValue(u"translation"_s), SearchItem::Kind::translation);
    EXPECT_EQ(SearchItem::kindFromRawValue(u"reference"_s), SearchItem::Kind::reference);
    EXPECT_EQ(SearchItem::kindFromRawValue(u"root"_s), std::nullopt);
    EXPECT_EQ(SearchItem::kindFromRawValue(u"Arabic"_s), std::nullopt);
    const SearchItem surah(SearchItem::Surah{{36, u"Ya-Sin"_s, u"يس"_s, 83, 440, 445}});
    EXPECT_EQ(surah.id(), u"surah-36"_s);
    // A surah item opens at the first page of the surah, 440 here, while a root item has no page.
    EXPECT_EQ(surah.page(), 440);
    EXPECT_EQ(SearchItem(SearchItem::Root{}).page(), std::nullopt);
}

} // namespace
