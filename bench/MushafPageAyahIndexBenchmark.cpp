// Times building the page-to-ayah index of the real default edition, reads of the store included, as the
// data model does at every reload. Needs TARVILO_QUL_EXPORT; says so and runs nothing without it.
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-rel
//   TARVILO_QUL_EXPORT=... build-rel/bench/MushafPageAyahIndexBenchmark

#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "reader/library/MushafPageAyahIndex.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tarvilo;

namespace {

/// The real default edition installed once into a temporary root; null without an export.
std::shared_ptr<SQLiteMushafStore> realStore() {
    static std::shared_ptr<SQLiteMushafStore> store = []() -> std::shared_ptr<SQLiteMushafStore> {
        const QString exportFolder = test::qulExportFolder();
        if (exportFolder.isEmpty()) {
            return nullptr;
        }
        static QTemporaryDir root;
        const MushafDataLocation location{root.path(), false, MushafLayoutEdition::madinah1405};
        MushafDataInstaller(location).install(exportFolder);
        return location.openStore();
    }();
    return store;
}

void loadFromStore(benchmark::State& state) {
    const auto store = realStore();
    if (!store) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MushafPageAyahIndex::load(*store));
    }
}
BENCHMARK(loadFromStore)->Unit(benchmark::kMillisecond);

void buildFromRecords(benchmark::State& state) {
    const auto store = realStore();
    if (!store) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    const auto spans = store->pageAyahSpans();
    const auto surahs = store->surahs();
    const qint64 pages = store->pageCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(MushafPageAyahIndex(spans, surahs, pages));
    }
}
BENCHMARK(buildFromRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
