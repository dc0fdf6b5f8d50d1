#include "BenchmarkStatistics.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/storage/SQLiteConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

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

// Reading the default edition's files into what an import writes, without the database: the JSON of the
// word and metadata files and the layout's query.
void readRealExportText(benchmark::State& state) {
    const std::optional<QULSourceFiles> files = exportFiles(state);
    if (!files) {
        return;
    }
    const QULSourceReader::Loader load = [](const QString& path, qint64 maxBytes) {
        return QULSourceBytes::read(path, maxBytes);
    };
    for (auto _ : state) {
        const QULParsedWords parsed = QULSourceReader::readWords(*files, load, {});
        benchmark::DoNotOptimize(parsed.words.size());
    }
}
BENCHMARK(readRealExportText)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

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

// Times `body` once per iteration, each time with a fresh temporary folder made and removed outside the
// timing.
void timeInFreshFolders(benchmark::State& state, const std::function<void(const QTemporaryDir&)>& body) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<QTemporaryDir> dir(std::in_place);
        state.ResumeTiming();
        body(*dir);
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}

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
    timeInFreshFolders(state, [&](const QTemporaryDir& dir) {
        benchmark::DoNotOptimize(MushafDataInstaller(freshLocation(dir)).install(*folder));
    });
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
    timeInFreshFolders(state, [&](const QTemporaryDir& dir) {
        runTool(state, QStringLiteral("cp"), {QStringLiteral("-r"), *folder, dir.filePath(QStringLiteral("copy"))});
    });
}
BENCHMARK(copyExportWithCp)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The default edition's page fonts in the export folder `folder`.
QStringList pageFonts(const QString& folder) {
    const QDir fonts(QDir(folder).filePath(QStringLiteral("font-qpc-v1/x")));
    QStringList files;
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        files.append(fonts.filePath(name));
    }
    return files;
}

void hashFontsWithSha256sum(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    const QStringList files = pageFonts(*folder);
    for (auto _ : state) {
        runTool(state, QStringLiteral("sha256sum"), files);
    }
}
BENCHMARK(hashFontsWithSha256sum)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// An export of the default edition's first `pages` pages, made from the real one in `dir`: its layout cut to
// those pages, the other text files and those pages' fonts copied (links are not followed by the installer).
std::optional<QString> exportOfPages(benchmark::State& state, const QTemporaryDir& dir, qint64 pages) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return std::nullopt;
    }
    const QString target = dir.filePath(QStringLiteral("export"));
    const QULSourceFiles source(*folder, MushafLayoutEdition::madinah1405);
    const QULSourceFiles copy(target, MushafLayoutEdition::madinah1405);
    for (const auto& [role, path] : source.roles()) {
        const QString to = QDir(target).filePath(QDir(*folder).relativeFilePath(path));
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(path, to);
    }
    {
        QFile::setPermissions(copy.layoutDatabase(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        SQLiteConnection layout(copy.layoutDatabase(), false);
        layout.run(QStringLiteral("DELETE FROM pages WHERE page_number > ?"), {pages});
    }
    const QString fonts = QStringLiteral("font-qpc-v1/x");
    QDir().mkpath(QDir(target).filePath(fonts));
    for (qint64 page = 1; page <= pages; ++page) {
        const QString name = QStringLiteral("%1/p%2.ttf").arg(fonts).arg(page);
        QFile::copy(QDir(*folder).filePath(name), QDir(target).filePath(name));
    }
    return target;
}

// Runs a benchmark of an install against the number of fonts it copies, from one font to the whole edition.
void againstFontCount(benchmark::internal::Benchmark* run) {
    run->Arg(1)->Arg(151)->Arg(302)->Arg(604)->Unit(benchmark::kMillisecond)->Repetitions(5);
    run->ReportAggregatesOnly(true);
}

// A fresh install against the number of fonts it copies: the default edition cut to its first N pages.
void installAgainstFontCount(benchmark::State& state) {
    const QTemporaryDir exportDir;
    const std::optional<QString> folder = exportOfPages(state, exportDir, state.range(0));
    if (!folder) {
        return;
    }
    timeInFreshFolders(state, [&](const QTemporaryDir& dir) {
        benchmark::DoNotOptimize(MushafDataInstaller(freshLocation(dir)).install(*folder));
    });
}
BENCHMARK(installAgainstFontCount)->Apply(againstFontCount);

// The reference beside it: `cp` of the same N fonts and `sha256sum` of them.
void copyAndHashFontsWithTools(benchmark::State& state) {
    const QTemporaryDir exportDir;
    const std::optional<QString> folder = exportOfPages(state, exportDir, state.range(0));
    if (!folder) {
        return;
    }
    const QStringList files = pageFonts(*folder);
    timeInFreshFolders(state, [&](const QTemporaryDir& dir) {
        runTool(state, QStringLiteral("cp"), files + QStringList{dir.path()});
        runTool(state, QStringLiteral("sha256sum"), files);
    });
}
BENCHMARK(copyAndHashFontsWithTools)->Apply(againstFontCount);

// The data tool as a whole, the allowlist check included: the built program (or the one TARVILO_DATA_TOOL
// names), run on the real export with the allowlist built into it.
QString dataTool() {
    const QString named = qEnvironmentVariable("TARVILO_DATA_TOOL");
    return named.isEmpty() ? QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data") : named;
}

void runDataTool(benchmark::State& state, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(dataTool(), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        state.SkipWithError("the data tool failed");
    }
}

// Into a fresh data root each time.
void dataToolFresh(benchmark::State& state, const QStringList& options) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    timeInFreshFolders(state, [&](const QTemporaryDir& dir) {
        runDataTool(state, options + QStringList{*folder, dir.filePath(QStringLiteral("root"))});
    });
}

// Into a data root that already holds the export: the run finds the edition current.
void dataToolCurrent(benchmark::State& state, const QStringList& options) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    const QTemporaryDir dir;
    const QStringList arguments = options + QStringList{*folder, dir.filePath(QStringLiteral("root"))};
    runDataTool(state, arguments);
    for (auto _ : state) {
        runDataTool(state, arguments);
    }
}

void dataToolFreshInstall(benchmark::State& state) {
    dataToolFresh(state, {});
}
BENCHMARK(dataToolFreshInstall)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void dataToolOnCurrentEdition(benchmark::State& state) {
    dataToolCurrent(state, {});
}
BENCHMARK(dataToolOnCurrentEdition)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void dataToolVerifiedOnCurrentEdition(benchmark::State& state) {
    dataToolCurrent(state, {QStringLiteral("--verified")});
}
BENCHMARK(dataToolVerifiedOnCurrentEdition)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// What one run of a program cost, as the system counts it for that child alone.
struct ChildCost {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    bool succeeded = false;
};

// Runs `program` with `arguments`, its standard output discarded, and waits for it.
ChildCost runMeasured(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& argument : arguments) {
        encoded.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& bytes : encoded) {
        argv.push_back(bytes.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ChildCost cost;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return cost;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            return cost;
        }
    }
    cost.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3;
    };
    cost.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    cost.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    cost.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

// A fresh install by the data tool beside its reference, in turns within one run so that both meet the same
// load: the tool into a fresh root, then `cp -r` of the export and `sha256sum` of the edition's fonts.
// Reports the medians and 95th percentiles of wall and CPU time of each, of the ratio of each turn's pair,
// and the tool's peak resident memory.
void dataToolFreshBesideReference(benchmark::State& state) {
    const std::optional<QString> folder = exportFolder(state);
    if (!folder) {
        return;
    }
    const QString cp = QStandardPaths::findExecutable(QStringLiteral("cp"));
    const QString sha256sum = QStandardPaths::findExecutable(QStringLiteral("sha256sum"));
    if (cp.isEmpty() || sha256sum.isEmpty()) {
        state.SkipWithError("cp or sha256sum not found");
        return;
    }
    const QStringList fonts = pageFonts(*folder);
    std::vector<double> toolWall, toolCpu, toolPeak, referenceWall, referenceCpu, ratio;
    for (auto _ : state) {
        const QTemporaryDir dir;
        const ChildCost tool = runMeasured(dataTool(), {*folder, dir.filePath(QStringLiteral("root"))});
        const ChildCost copy =
            runMeasured(cp, {QStringLiteral("-r"), *folder, dir.filePath(QStringLiteral("copy"))});
        const ChildCost hash = runMeasured(sha256sum, fonts);
        if (!tool.succeeded || !copy.succeeded || !hash.succeeded) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime((tool.wallMs + copy.wallMs + hash.wallMs) / 1e3);
        toolWall.push_back(tool.wallMs);
        toolCpu.push_back(tool.cpuMs);
        toolPeak.push_back(tool.peakMiB);
        referenceWall.push_back(copy.wallMs + hash.wallMs);
        referenceCpu.push_back(copy.cpuMs + hash.cpuMs);
        ratio.push_back(tool.wallMs / (copy.wallMs + hash.wallMs));
    }
    using tarvilo::bench::quantile;
    state.counters["tool_ms"] = quantile(toolWall, 0.5);
    state.counters["tool_p95_ms"] = quantile(toolWall, 0.95);
    state.counters["tool_cpu_ms"] = quantile(toolCpu, 0.5);
    state.counters["tool_cpu_p95_ms"] = quantile(toolCpu, 0.95);
    state.counters["tool_peak_MiB"] = quantile(toolPeak, 0.5);
    state.counters["tool_peak_max_MiB"] = quantile(toolPeak, 1);
    state.counters["ref_ms"] = quantile(referenceWall, 0.5);
    state.counters["ref_p95_ms"] = quantile(referenceWall, 0.95);
    state.counters["ref_cpu_ms"] = quantile(referenceCpu, 0.5);
    state.counters["ratio"] = quantile(ratio, 0.5);
    state.counters["ratio_p95"] = quantile(ratio, 0.95);
}
BENCHMARK(dataToolFreshBesideReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

BENCHMARK_MAIN();
