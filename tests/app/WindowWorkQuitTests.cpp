#include "app/versereader/VerseReaderFixtures.h"
#include "data/download/BackgroundWork.h"
#include "data/search/SQLiteSearchIndex.h"
#include "navigation/TableOfContentsModel.h"
#include "reader/search/SearchModel.h"
#include "settings/DownloadsSettingsView.h"
#include "study/BackgroundJobs.h"
#include "support/FakeSearchDebounce.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDataFixtures.h"
#include "support/ReaderWindowModels.h"
#include "support/TableOfContentsDataset.h"
#include "surahinfo/SurahInfoSheet.h"
#include "versereader/AyahReaderView.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// What a case started: the objects it made, whether any of them took a result, and how many reads beyond the
/// list of surahs its store served.
struct StartedWork {
    std::shared_ptr<void> objects;
    std::function<bool()> reported;
    std::function<int()> reads;
};

/// Every read of the store but the list of surahs, which each build makes before it first looks at its token.
int readsBeyondTheSurahList(const FaultyMushafStore& store) {
    int reads = 0;
    for (const auto& [operation, count] : store.calls) {
        if (operation != FaultyMushafStore::Operation::surahs) {
            reads += count;
        }
    }
    return reads;
}

/// The store work of a window (its search index, contents, verse list, storage measuring and study reads)
/// runs on the application's background work: when the application quits, the work stops where it stands,
/// reads no more and reports nothing, and the shut-down ends within its bound. Here each piece of work is
/// queued behind a worker that is busy until the quit, as work that waits for a thread is then.
TEST(WindowWorkQuitTest, EachWindowsStoreWorkStopsWhenTheApplicationQuits) {
    const QTemporaryDir folder;
    struct Case {
        const char* name;
        std::function<StartedWork(const std::shared_ptr<BackgroundWork>& work)> start;
    };
    const Case cases[] = {
        {"the search index's build",
         [&](const std::shared_ptr<BackgroundWork>& work) {
             auto store = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
             auto pending = std::make_shared<std::function<void()>>();
             SearchModel::Environment environment;
             environment.runDetached = BackgroundWork::runner(work);
             environment.debounce = std::make_unique<FakeSearchDebounce>(pending.get());
             auto model = std::make_shared<SearchModel>(std::move(environment));
             auto index = std::make_shared<SQLiteSearchIndex>(folder.filePath(u"search.sqlite"_qs));
             model->setIndex(index);
             model->present(store, nullptr,
                            TableOfContents({{1, u"Al-Fatihah"_qs, u"الفاتحة"_qs, 7, 1, 1}}, {}),
                            IndonesianTranslation::kemenag, nullptr);
             return StartedWork{
                 std::make_shared<std::tuple<decltype(model), decltype(pending)>>(model, pending),
                 [model, index] {
                     return model->engine() != nullptr || index->meta(u"arabic"_qs).has_value();
                 },
                 [store] { return store->calls[FaultyMushafStore::Operation::ayahs]; }};
         }},
        {"the table of contents",
         [](const std::shared_ptr<BackgroundWork>& work) {
             auto store = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
             auto model = std::make_shared<TableOfContentsModel>();
             model->setBackgroundRunner(BackgroundWork::runner(work));
             auto done = std::make_shared<bool>(false);
             model->load(store, [done] { *done = true; });
             return StartedWork{model, [model, done] { return *done || model->contents().has_value(); },
                                [store] { return readsBeyondTheSurahList(*store); }};
         }},
        {"the verse list",
         [](const std::shared_ptr<BackgroundWork>& work) {
             struct Reader : ReaderWindowModels {
                 Reader() : ReaderWindowModels(3) {}
                 VerseReaderData data;
                 QWidget window;
             };
             auto reader = std::make_shared<Reader>();
             auto* view =
                 new AyahReaderView(reader->settings, reader->data.source(), reader->position, reader->focus,
                                    reader->motion, &reader->clipboard, &reader->window);
             view->setBackgroundRunner(BackgroundWork::runner(work));
             reader->window.resize(400, 300);
             view->setGeometry(reader->window.rect());
             reader->window.show();
             return StartedWork{
                 reader, [view] { return view->rows().has_value(); },
                 [reader] { return reader->data.store->calls[FaultyMushafStore::Operation::ayahs]; }};
         }},
        {"the storage measuring",
         [&](const std::shared_ptr<BackgroundWork>& work) {
             writeTestFile(folder.filePath(u"Tarvilo/Data/mushaf.sqlite"_qs), QByteArray(100, 'x'));
             auto view =
                 std::make_shared<DownloadsSettingsView>(nullptr, folder.filePath(u"Tarvilo"_qs), QString(),
                                                         std::nullopt, BackgroundWork::runner(work));
             return StartedWork{view, [view] { return view->usage().has_value(); }, [] { return 0; }};
         }},
        {"the surah information",
         [](const std::shared_ptr<BackgroundWork>& work) {
             auto store = std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
             auto sheet = std::make_shared<SurahInfoSheet>(2, store, nullptr, ReadingTextSize::standard,
                                                           AppLanguage::english, nullptr, nullptr, nullptr,
                                                           BackgroundJobs::on(work));
             return StartedWork{sheet, [sheet] { return sheet->phase() != SurahInfoSheet::Phase::loading; },
                                [store] { return readsBeyondTheSurahList(*store); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto work = std::make_shared<BackgroundWork>(1);
        // The only worker is busy until the quit.
        std::mutex lock;
        std::condition_variable_any never;
        ASSERT_TRUE(work->start([&](std::stop_token stop) {
            std::unique_lock hold(lock);
            never.wait(hold, stop, [] { return false; });
        }));
        const StartedWork started = c.start(work);

        EXPECT_TRUE(work->shutDown(BackgroundWork::shutDownBound)) << "the work outlived the quit's bound";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(started.reads(), 0) << "the work read on after the quit";
        EXPECT_FALSE(started.reported()) << "the work reported after the quit";
    }
}

} // namespace
