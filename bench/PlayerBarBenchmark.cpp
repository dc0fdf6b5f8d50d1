// Times what the window's player bar and the tray's player do at each signal of a playing recitation over
// the real default edition: a poll whose content is unchanged (the content rebuilt and found equal, so
// nothing is laid out or painted), and a new ayah (the content rebuilt with the ayah's texts read from the
// store, the scene laid out and painted into an image). The reference, measured in the same run, is the
// recitation player's own poll of its clock, which every signal follows.
// Targets: an unchanged poll within 5 µs for each view; a new ayah within 1 ms.
// Needs TARVILO_QUL_EXPORT; says so and runs nothing without it.
//   cmake -B build -DTARVILO_BENCH=ON && cmake --build build --target PlayerBarBenchmark
//   TARVILO_QUL_EXPORT=... build/bench/PlayerBarBenchmark

#include "BenchmarkMain.h"
#include "audio/AudioFileVerifier.h"
#include "audio/MPG123DurationReader.h"
#include "audio/NetworkAudioTransport.h"
#include "audio/RecitationPlayer.h"
#include "audio/ReciterAudioStorage.h"
#include "audio/ReciterDownloads.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "platform/Localization.h"
#include "playback/MenuBarPlayerContent.h"
#include "playback/MenuBarPlayerView.h"
#include "playback/PlayerContentCache.h"
#include "playback/RecitationPlayerBarContent.h"
#include "playback/RecitationPlayerBarView.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/RecitationTimings.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

using namespace tarvilo;

namespace {

/// Surah 2 as the timing data has it: 286 ayahs, 21 words each, 8.4 s an ayah.
constexpr int kAyahs = 286;
constexpr int kWords = 21;
constexpr qint64 kAyahMs = 8400;

/// A recitation of surah 2 over the real edition, playing at Ayat al-Kursi, with the audio of two reciters
/// on disk.
struct Recitation {
    QTemporaryDir root;
    QTemporaryDir audio;
    std::shared_ptr<MushafStore> store;
    test::FakeAudioPlaybackFactory backends;
    std::unique_ptr<ReciterDownloads> downloads;
    std::unique_ptr<ReaderPosition> reader;
    std::unique_ptr<AyahPlaybackController> controller;

    explicit Recitation(const QString& exportFolder) {
        const MushafDataLocation location{root.path(), false, MushafLayoutEdition::madinah1405};
        MushafDataInstaller(location).install(exportFolder);
        store = location.openStore();
        const ReciterAudioStorage storage(audio.path());
        for (const Reciter& reciter : {Reciter::defaultReciter(), Reciter::all().back()}) {
            QDir().mkpath(storage.directory(reciter));
            QFile file(storage.filePath(reciter, 2));
            file.open(QIODevice::WriteOnly);
            file.write("mp3");
        }
        downloads = std::make_unique<ReciterDownloads>(
            storage, std::make_shared<NetworkAudioTransport>(),
            std::make_shared<AudioFileVerifier>(std::make_shared<MPG123DurationReader>(), 3.0, 0.02),
            [](const Reciter&) {
                return std::vector<RecitationSurahAudio>{{2, QUrl(), QUrl(), 60}};
            });
        auto* player = new RecitationPlayer(
            storage,
            [](const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
                if (surah != 2) {
                    return std::nullopt;
                }
                return RecitationTimeline(2, test::RecitationTimings::surah(2, kAyahs, kWords, kAyahMs));
            },
            backends.factory(), std::chrono::milliseconds(16));
        reader = std::make_unique<ReaderPosition>(42, 604);
        controller = std::make_unique<AyahPlaybackController>(player, reader.get(), store);
        controller->play({2, 255});
    }
};

/// The recitation, made once per process; none without an export.
Recitation* recitation() {
    static const std::unique_ptr<Recitation> shared = []() -> std::unique_ptr<Recitation> {
        const QString exportFolder = test::qulExportFolder();
        if (exportFolder.isEmpty()) {
            return nullptr;
        }
        return std::make_unique<Recitation>(exportFolder);
    }();
    return shared.get();
}

/// The recitation at the start of `ayah` of surah 2, or skips the benchmark without one.
Recitation* startAt(benchmark::State& state, qint64 ayah) {
    Recitation* r = recitation();
    if (r == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return nullptr;
    }
    r->controller->play({2, ayah});
    return r;
}

/// A poll inside one ayah: 16 ms of audio and the clock read, words announced as they change.
void referencePlayerPoll(benchmark::State& state) {
    Recitation* r = startAt(state, 255);
    if (r == nullptr) {
        return;
    }
    test::FakeAudioPlaybackBackend::State& backend = r->backends.last();
    const qint64 from = 254 * kAyahMs;
    for (auto _ : state) {
        backend.timeMs = from + (backend.timeMs - from + 16) % (kAyahMs - 100);
        r->controller->player().refresh();
    }
}
BENCHMARK(referencePlayerPoll)->Unit(benchmark::kMicrosecond);

void barPollUnchanged(benchmark::State& state) {
    Recitation* r = startAt(state, 255);
    if (r == nullptr) {
        return;
    }
    PlayerContentCache cache;
    RecitationPlayerBarView view;
    view.setContent(RecitationPlayerBarContent::make(*r->controller, r->store.get(), r->downloads.get(),
                                                     QLocale(), &cache));
    for (auto _ : state) {
        view.setContent(RecitationPlayerBarContent::make(*r->controller, r->store.get(), r->downloads.get(),
                                                         QLocale(), &cache));
    }
}
BENCHMARK(barPollUnchanged)->Unit(benchmark::kMicrosecond);

void popupPollUnchanged(benchmark::State& state) {
    Recitation* r = startAt(state, 255);
    if (r == nullptr) {
        return;
    }
    PlayerContentCache cache;
    MenuBarPlayerView view;
    view.setContent(MenuBarPlayerContent::make(*r->controller, r->store.get(), &cache));
    for (auto _ : state) {
        view.setContent(MenuBarPlayerContent::make(*r->controller, r->store.get(), &cache));
    }
}
BENCHMARK(popupPollUnchanged)->Unit(benchmark::kMicrosecond);

/// Each round the recitation moves between 2:255 and the long 2:282 (untimed), and `show` rebuilds the view
/// for it and paints it. Between rounds the view gets the events it posted itself (untimed), as the
/// application's event loop delivers them between two ayahs: the tray's player lays out the rest of a long
/// ayah then.
template <typename Show> void newAyah(benchmark::State& state, QWidget& view, Show show) {
    Recitation* r = startAt(state, 255);
    if (r == nullptr) {
        return;
    }
    show(*r);
    view.resize(view.sizeHint());
    QImage image(view.size().expandedTo(QSize(1, 1)) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    qint64 ayah = 255;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(&view);
        ayah = ayah == 255 ? 282 : 255;
        r->controller->play({2, ayah});
        state.ResumeTiming();
        show(*r);
        view.render(&image);
    }
}

void barNewAyah(benchmark::State& state) {
    PlayerContentCache cache;
    RecitationPlayerBarView view;
    newAyah(state, view, [&](Recitation& r) {
        view.setContent(RecitationPlayerBarContent::make(*r.controller, r.store.get(), r.downloads.get(),
                                                         QLocale(), &cache));
    });
}
BENCHMARK(barNewAyah)->Unit(benchmark::kMicrosecond);

void popupNewAyah(benchmark::State& state) {
    PlayerContentCache cache;
    MenuBarPlayerView view;
    newAyah(state, view, [&](Recitation& r) {
        view.setContent(MenuBarPlayerContent::make(*r.controller, r.store.get(), &cache));
    });
}
BENCHMARK(popupNewAyah)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv, [](QApplication& application) {
        Localization::install(application, QStringLiteral("en"));
    });
}
