// Times what reading progress costs over the real default edition: the read pages of a half-read khatam, the
// khatam progress over them, and building the page-to-ayah index from the store as the data model does.
// Needs TARVILO_QUL_EXPORT; says so and runs nothing without it.
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-rel
//   TARVILO_QUL_EXPORT=... build-rel/bench/LibraryBenchmark

#include "BenchmarkMain.h"
#include "reader/library/KhatamProgress.h"
#include "reader/library/MushafPageAyahIndex.h"
#include "reader/navigation/TableOfContents.h"
#include "support/RealMushafEdition.h"

#include <QCoreApplication>
#include <set>

using namespace tarvilo;

namespace {

/// The first half of the edition's ayahs, as after reading half a khatam from the start.
std::set<MushafAyahKey> firstHalf(const MushafPageAyahIndex& index) {
    const auto& ayahs = index.ayahs();
    return std::set<MushafAyahKey>(ayahs.begin(), ayahs.begin() + static_cast<qsizetype>(ayahs.size() / 2));
}

void readPagesHalfRead(benchmark::State& state) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    const MushafPageAyahIndex index = MushafPageAyahIndex::load(*edition->store());
    const std::set<MushafAyahKey> read = firstHalf(index);
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.readPages(read));
    }
}
BENCHMARK(readPagesHalfRead)->Unit(benchmark::kMicrosecond);

void khatamProgressHalfRead(benchmark::State& state) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    const MushafPageAyahIndex index = MushafPageAyahIndex::load(*edition->store());
    const TableOfContents contents = TableOfContents::load(*edition->store());
    const std::set<qint64> pages = index.readPages(firstHalf(index));
    for (auto _ : state) {
        benchmark::DoNotOptimize(KhatamProgress(contents, pages));
    }
}
BENCHMARK(khatamProgressHalfRead)->Unit(benchmark::kMicrosecond);

void indexFromStore(benchmark::State& state) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MushafPageAyahIndex::load(*edition->store()));
    }
}
BENCHMARK(indexFromStore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
