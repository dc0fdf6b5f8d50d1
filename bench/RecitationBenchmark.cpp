// Times the recitation lookups that run while audio plays, and loading a surah's timeline.
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_SANITIZE=OFF -DTARVILO_BENCH=ON
//   cmake --build build-rel --target RecitationBenchmark && build-rel/bench/RecitationBenchmark

#include "BenchmarkMain.h"
#include "audio/RecitationPlayer.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RecitationTimings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

} // namespace

// Counts every allocation of the process, so that a benchmark can show that its loop makes none.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

using namespace tarvilo;

namespace {

/// Surah 2 as the timing data has it: 286 ayahs, 21 words each (6,006 segments).
RecitationTimeline surahTwo() {
    return RecitationTimeline(2, test::RecitationTimings::surah(2, 286, 21, 8400, 1000));
}

void positionAtMs(benchmark::State& state) {
    const RecitationTimeline timeline = surahTwo();
    const qint64 end = timeline.ayahs().back().toMs;
    qint64 at = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(timeline.position(at));
        at = (at + 7919) % end;
    }
    const long long made = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(made);
    if (made != 0) {
        state.SkipWithError("position(atMs:) allocated");
    }
}
BENCHMARK(positionAtMs)->Unit(benchmark::kNanosecond);

/// One read of the clock by a playing player: the backend's time, the seek floor, the lookup, and an
/// announcement when the word changed (every 400 ms of audio here, as in a real recitation).
void pollStep(benchmark::State& state) {
    QTemporaryDir dir;
    const ReciterAudioStorage storage(dir.filePath(QStringLiteral("Audio")));
    const Reciter& reciter = Reciter::defaultReciter();
    QDir().mkpath(storage.directory(reciter));
    QFile file(storage.filePath(reciter, 2));
    file.open(QIODevice::WriteOnly);
    file.write("mp3");
    file.close();
    test::FakeAudioPlaybackFactory backends;
    RecitationPlayer player(
        storage, [](const Reciter&, qint64) -> std::optional<RecitationTimeline> { return surahTwo(); },
        backends.factory(), std::chrono::milliseconds(16));
    long long changes = 0;
    player.onPositionChange = [&changes](const std::optional<RecitationPosition>&) { ++changes; };
    player.play(reciter, {2, 1});
    test::FakeAudioPlaybackBackend::State& backend = backends.last();
    const qint64 end = 286 * 8400;
    for (auto _ : state) {
        backend.advance(16);
        if (backend.timeMs >= end - 100) {
            backend.timeMs = 1;
        }
        player.refresh();
    }
    state.counters["announcements"] = static_cast<double>(changes);
}
BENCHMARK(pollStep)->Unit(benchmark::kNanosecond);

/// All 114 surahs of one reciter with realistic sizes (6,236 ayahs, about 78,000 words) in a store; loads
/// surah 2.
void loadSurahTwoTimeline(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recitation.sqlite"));
    {
        SQLiteRecitationStore store(path, false);
        RecitationDataset dataset;
        for (const MushafSurah& surah : test::allMushafSurahs()) {
            const auto ayahs = test::RecitationTimings::surah(surah.number, int(surah.versesCount), 12, 6000);
            dataset.ayahs.insert(dataset.ayahs.end(), ayahs.begin(), ayahs.end());
            const QUrl url(QStringLiteral("https://audio.example/%1.mp3").arg(surah.number));
            dataset.surahs.push_back({surah.number, url, url, surah.versesCount * 6});
        }
        store.replace(Reciter::defaultReciter().id, dataset,
                      RecitationSourceRecord{Reciter::defaultReciter().id, QStringLiteral("a"),
                                             QStringLiteral("b"), std::nullopt, std::nullopt,
                                             QDateTime::currentDateTimeUtc()});
    }
    SQLiteRecitationStore store(path, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.timeline(Reciter::defaultReciter().id, 2));
    }
}
BENCHMARK(loadSurahTwoTimeline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
