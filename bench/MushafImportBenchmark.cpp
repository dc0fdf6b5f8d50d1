#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

using namespace tarvilo;

namespace {

// The default edition's files in the export named by TARVILO_QUL_EXPORT; none (and the benchmark skipped)
// when it names no folder.
std::optional<QULSourceFiles> exportFiles(benchmark::State& state) {
    const QString folder = qEnvironmentVariable("TARVILO_QUL_EXPORT");
    if (!QFileInfo(folder).isDir()) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return std::nullopt;
    }
    return QULSourceFiles(QDir(folder).absolutePath(), MushafLayoutEdition::madinah1405);
}

// A whole import of the default edition into a fresh database: hashing, reading, checking and writing.
void importRealExport(benchmark::State& state) {
    const std::optional<QULSourceFiles> files = exportFiles(state);
    if (!files) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store =
            std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
        state.ResumeTiming();
        const VarozaVmportResult result =
            VarozaVmporter(store).importQUL(*files, false, QDateTime::currentDateTimeUtc());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(importRealExport)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// An unchanged export: only the digests are computed and compared.
void skipUnchangedExport(benchmark::State& state) {
    const std::optional<QULSourceFiles> files = exportFiles(state);
    if (!files) {
        return;
    }
    QTemporaryDir dir;
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
    VarozaVmporter importer(store);
    importer.importQUL(*files, false, QDateTime::currentDateTimeUtc());
    for (auto _ : state) {
        benchmark::DoNotOptimize(importer.importQUL(*files, false, QDateTime::currentDateTimeUtc()));
    }
}
BENCHMARK(skipUnchangedExport)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
