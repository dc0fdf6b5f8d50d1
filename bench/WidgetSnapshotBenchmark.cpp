// Times the widget snapshot's publication, which every committed page asks for, over the real default edition
// and Indonesian translation, each beside a reference measured in the same run:
// - a first publication (the fourteen-day pick of daily ayahs, the snapshot built, encoded and written)
//   against loading the edition's table of contents; target ≤ 50 ms;
// - an unchanged publication (the pick reused, the bytes equal to the file's: nothing written, nothing
//   reloaded) against reading and decoding the snapshot file once; target ≤ 1 ms. Its counters "writes" and
//   "reloads" stay 0.
// Needs TARVILO_QUL_EXPORT and TARVILO_QURANENC_DATA; says so and runs nothing without them.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench --target WidgetSnapshotBenchmark
//   TARVILO_QUL_EXPORT=... TARVILO_QURANENC_DATA=... build-bench/bench/WidgetSnapshotBenchmark

#include "BenchmarkMain.h"
#include "integrations/WidgetSnapshotPublisher.h"
#include "support/FakeWidgetTimelines.h"
#include "support/SearchRealData.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvilo;

namespace {

const QTimeZone kZone("Asia/Jakarta");

/// A window's reading state over the real edition and translation, halfway through a khatam, on the first
/// day of 2024.
struct ReadingState {
    QTemporaryDir folder;
    WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(folder.filePath(QStringLiteral("group")));
    QDateTime now{QDate(2024, 1, 1), QTime(9, 0), kZone};
    WidgetSnapshotInput input;

    ReadingState() {
        const test::SearchRealData* data = test::SearchRealData::shared();
        if (data == nullptr) {
            return;
        }
        input.store = data->store();
        input.dailyStore = data->store();
        input.translations = data->translations();
        input.contents = TableOfContents::load(*data->store());
        input.dataGeneration = 1;
        input.lastRead = LastReadPosition(302, MushafAyahKey(18, 10));
        for (qint64 page = 1; page <= 302; ++page) {
            input.readPages.insert(page);
        }
        input.khatamCount = 2;
        input.preferences.theme = ReadingTheme::sepia;
    }
};

ReadingState* state() {
    static ReadingState shared;
    return test::SearchRealData::shared() ? &shared : nullptr;
}

bool ready(benchmark::State& bench) {
    if (state() == nullptr) {
        bench.SkipWithError(test::SearchRealData::missingReason().toUtf8().constData());
        return false;
    }
    return true;
}

void referenceLoadTheContents(benchmark::State& bench) {
    if (!ready(bench)) {
        return;
    }
    for (auto _ : bench) {
        benchmark::DoNotOptimize(TableOfContents::load(*state()->input.store));
    }
}
BENCHMARK(referenceLoadTheContents)->Unit(benchmark::kMillisecond);

void firstPublication(benchmark::State& bench) {
    if (!ready(bench)) {
        return;
    }
    test::FakeWidgetTimelines timelines;
    std::size_t dailyAyahs = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        QFile::remove(state()->file.url);
        bench.ResumeTiming();
        // A new publisher has picked nothing yet.
        WidgetSnapshotPublisher publisher(state()->file, timelines, [] { return state()->now; },
                                          [] { return kZone; });
        benchmark::DoNotOptimize(publisher.publish(state()->input));
        bench.PauseTiming();
        dailyAyahs = state()->file.read()->dailyAyahs.size();
        bench.ResumeTiming();
    }
    bench.counters["dailyAyahs"] = double(dailyAyahs);
    bench.counters["reloads"] = double(timelines.reloads);
}
BENCHMARK(firstPublication)->Unit(benchmark::kMillisecond);

void referenceReadTheSnapshotFile(benchmark::State& bench) {
    if (!ready(bench)) {
        return;
    }
    test::FakeWidgetTimelines timelines;
    WidgetSnapshotPublisher(state()->file, timelines, [] { return state()->now; }, [] { return kZone; })
        .publish(state()->input);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state()->file.read());
    }
}
BENCHMARK(referenceReadTheSnapshotFile)->Unit(benchmark::kMicrosecond);

void unchangedPublication(benchmark::State& bench) {
    if (!ready(bench)) {
        return;
    }
    test::FakeWidgetTimelines timelines;
    WidgetSnapshotPublisher publisher(state()->file, timelines, [] { return state()->now; }, [] { return kZone; });
    publisher.publish(state()->input);
    const int reloadsBefore = timelines.reloads;
    qint64 writes = 0;
    for (auto _ : bench) {
        writes += publisher.publish(state()->input) ? 1 : 0;
    }
    bench.counters["writes"] = double(writes);
    bench.counters["reloads"] = double(timelines.reloads - reloadsBefore);
}
BENCHMARK(unchangedPublication)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
