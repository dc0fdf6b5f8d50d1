#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tarvilo;

namespace {

QString exportFolder() {
    const QString folder = qEnvironmentVariable("TARVILO_QUL_EXPORT");
    return QFileInfo(folder).isDir() ? QDir(folder).absolutePath() : QString();
}

// A whole import of the default edition into a fresh database: hashing, reading, checking and writing.
void importRealExport(benchmark::State& state) {
    const QString folder = exportFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    const QULSourceFiles files(folder, MushafLayoutEdition::madinah1405);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store =
            std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
        state.ResumeTiming();
        const VarozaVmportResult result =
            VarozaVmporter(store).importQUL(files, false, QDateTime::currentDateTimeUtc());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(importRealExport)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// An unchanged export: only the digests are computed and compared.
void skipUnchangedExport(benchmark::State& state) {
    const QString folder = exportFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    const QULSourceFiles files(folder, MushafLayoutEdition::madinah1405);
    QTemporaryDir dir;
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
    VarozaVmporter importer(store);
    importer.importQUL(files, false, QDateTime::currentDateTimeUtc());
    for (auto _ : state) {
        benchmark::DoNotOptimize(importer.importQUL(files, false, QDateTime::currentDateTimeUtc()));
    }
}
BENCHMARK(skipUnchangedExport)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
