#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

using namespace tarvilo;

namespace {

// The export folder named by TARVILO_QUL_EXPORT; none (and the benchmark skipped) when it names no folder.
std::optional<QString> exportFolder(benchmark::State& state) {
    const QString folder = qEnvironmentVariable("TARVILO_QUL_EXPORT");
    if (!QFileInfo(folder).isDir()) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return std::nullopt;
    }
    return QDir(folder).absolutePath();
}

// The default edition's files in the export.
std::optional<QULSourceFiles> exportFiles(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return std::nullopt;
    }
    return QULSourceFiles(*folder, MushafLayoutEdition::madinah1405);
}

// A whole import of the default edition into a fresh database: hashing, reading, checking and writing.
void timeImport(benchmark::State& state, SQLiteMushafStore::Commits commits) {
    const std::optional<QULSourceFiles> files = exportFiles(state);
    if (!files) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false,
                                                         commits);
        state.ResumeTiming();
        const VarozaVmportResult result =
            VarozaVmporter(store).importQUL(*files, false, QDateTime::currentDateTimeUtc());
        benchmark::DoNotOptimize(result);
    }
}

void importRealExport(benchmark::State& state) {
    timeImport(state, SQLiteMushafStore::Commits::durable);
}
BENCHMARK(importRealExport)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same import into a staging database as an install makes it, whose commit is not waited for (the
// install syncs the file itself before moving it into place).
void importRealExportStaged(benchmark::State& state) {
    timeImport(state, SQLiteMushafStore::Commits::syncedByOwner);
}
BENCHMARK(importRealExportStaged)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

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

// The default edition's location in a fresh data root inside `dir`.
MushafDataLocation freshLocation(const QTemporaryDir& dir) {
    return MushafDataLocation{dir.filePath(QStringLiteral("root")), false, MushafLayoutEdition::madinah1405};
}

// A fresh install of the default edition: text import, every font hashed, copied and checked, the staged
// files made durable, the commit.
void installFresh(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<QTemporaryDir> dir(std::in_place);
        const MushafDataInstaller installer(freshLocation(*dir));
        state.ResumeTiming();
        benchmark::DoNotOptimize(installer.install(*folder));
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(installFresh)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The check at start that finds the installed edition current: the text's digests and every source font's
// SHA-256.
void installCurrent(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    QTemporaryDir dir;
    const MushafDataInstaller installer(freshLocation(dir));
    installer.install(*folder);
    for (auto _ : state) {
        const VarozaVnstallResult result = installer.install(*folder);
        if (!std::holds_alternative<VarozaVnstallResult::AlreadyCurrent>(result.value)) {
            state.SkipWithError("the installed edition was not found current");
            return;
        }
    }
}
BENCHMARK(installCurrent)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The system's own tools on the same files, for comparison within one run: `cp -r` of the whole export and
// `sha256sum` of the default edition's fonts.
void runTool(benchmark::State& state, const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        state.SkipWithError("tool not found");
        return;
    }
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        state.SkipWithError("tool failed");
    }
}

void copyExportWithCp(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<QTemporaryDir> dir(std::in_place);
        const QString target = dir->filePath(QStringLiteral("copy"));
        state.ResumeTiming();
        runTool(state, QStringLiteral("cp"), {QStringLiteral("-r"), *folder, target});
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(copyExportWithCp)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void hashFontsWithSha256sum(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    const QString fonts = QDir(*folder).filePath(QStringLiteral("font-qpc-v1/x"));
    QStringList files;
    for (const QString& name : QDir(fonts).entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        files.append(QDir(fonts).filePath(name));
    }
    for (auto _ : state) {
        runTool(state, QStringLiteral("sha256sum"), files);
    }
}
BENCHMARK(hashFontsWithSha256sum)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
