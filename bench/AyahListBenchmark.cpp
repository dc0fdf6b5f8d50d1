// Times the verse-by-verse list over the real default edition: the whole row list, and one row's content
// (ayah, word pages, verse of the translation).
//   TARVILO_QUL_EXPORT=/path/to/qul build-bench/bench/AyahListBenchmark

#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "reader/ayah/AyahList.h"
#include "reader/ayah/AyahRowContent.h"
#include "support/FakeTranslationStore.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvilo;

namespace {

// Imports the edition on the first successful call and shares the store with later runs, so the
// import stays outside the timed loops. `dir` is declared before `store` and is therefore
// destroyed after it, keeping the folder in place while the store exists.
std::shared_ptr<SQLiteMushafStore> realStore(benchmark::State& state) {
    static QTemporaryDir dir;
    static std::shared_ptr<SQLiteMushafStore> store;
    if (!store) {
        const QString folder = test::qulExportFolder();
        if (folder.isEmpty()) {
            // SkipWithError() marks the run but does not leave the function, so the null result
            // tells the caller to return before using the store.
            state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
            return nullptr;
        }
        store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
        VarozaVmporter(store).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                        QDateTime::currentDateTimeUtc());
    }
    return store;
}

void rows(benchmark::State& state) {
    const auto store = realStore(state);
    if (!store) {
        return;
    }
    // DoNotOptimize() keeps the otherwise unused list from being optimized away.
    for (auto _ : state) {
        benchmark::DoNotOptimize(AyahList::rows(*store));
    }
}
BENCHMARK(rows)->Unit(benchmark::kMillisecond);

void rowContent(benchmark::State& state) {
    const auto store = realStore(state);
    if (!store) {
        return;
    }
    // Set up before the loop and so not timed. It holds just the one verse asked for, so the
    // figure does not stand for a lookup in a full translation.
    auto translations = std::make_shared<test::FakeTranslationStore>();
    translations->install(IndonesianTranslation::kemenag, {{2, 255, QStringLiteral("Allah, tidak ada tuhan"), {}}});
    const auto source = AyahTranslationSource::resolve(IndonesianTranslation::kemenag, translations);
    for (auto _ : state) {
        // The same ayah is loaded each time, which measures repeated reads of one row, not first
        // reads across the list.
        benchmark::DoNotOptimize(AyahRowContent::load({2, 255}, *store, source));
    }
}
BENCHMARK(rowContent)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
