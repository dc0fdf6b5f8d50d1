// Times the page reader of the application over the real default edition, offscreen:
//   - startWindow: the composition root over built-in data filled by the data tool, up to the first main
//     window's first spread painted (1280 × 800), warm (the process has started a window before);
//   - start: building the reader alone until its first page is loaded, laid out and painted;
//   - page turn: one turn with the page load, layout and paint that follow, as a single page (700 × 900) and
//     as a spread (1280 × 800), warm (the pages' fonts already registered);
//   - turnForwardWindow: the real window shown with the desktop's default motion, 50 forward turns from page
//     1 onto pages not yet seen, from the key to the first frame that shows the new spread and to the one
//     that shows half of it (once each has gone to the window system), beside turns between spreads already
//     seen and a repaint of the window, flushed, with nothing changed;
//   - seenTurnCpu: the reader alone in a shown window (1280 × 800, reduced motion: no cross-fade), turning
//     back and forth between two spreads already seen; the process's processor time (every thread, so the
//     preparation of neighbours counts) from each key until the new spread has painted and the reader is
//     idle again, beside a bare window of the same size that repaints itself whole on the same keys;
//   - recitationHighlightLag: recitation of surah 2 over a fake audio backend whose clock runs on the wall
//     clock, from each word's boundary to the paint of the page with that word highlighted, beside a bare
//     single-shot timer aimed at an instant and the repaint it asks for.
// Needs TARVILO_QUL_EXPORT.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=... QT_QPA_PLATFORM=offscreen build-bench/bench/MushafReaderBenchmark

#include "BenchmarkMain.h"
#include "BenchmarkStatistics.h"
#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "audio/RecitationPlayer.h"
#include "design/TarviloSurface.h"
#include "navigation/ReadingLauncher.h"
#include "pagereader/MushafReaderView.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadPrefetcher.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/onboarding/OnboardingStore.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/RealMushafEdition.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>

using namespace tarvilo;
using tarvilo::bench::quantile;

namespace {

/// The models of one window and a reader over the real edition, not yet built.
struct Window {
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    ReaderPosition position{LastReadStore(defaults), 604};
    FocusMode focus;
    MemorizationMode memorization;
    test::FakeMotionPreference motion{true};
    TarviloSurface surface{TarviloColorToken::desk};
    MushafReaderView* reader = nullptr;
    QImage canvas;

    explicit Window(QSize size) : canvas(size, QImage::Format_ARGB32_Premultiplied) {
        surface.setAttribute(Qt::WA_DontShowOnScreen);
        surface.resize(size);
    }

    void build(const MushafPageSource& source) {
        reader =
            new MushafReaderView(settings, source, position, focus, memorization, motion, nullptr, &surface);
        reader->setGeometry(surface.rect());
        surface.show();
    }

    /// Runs the pending page load and paints the window.
    void settle() {
        QCoreApplication::processEvents();
        QPainter painter(&canvas);
        surface.render(&painter);
    }
};

const test::RealMushafEdition* editionOrSkip(benchmark::State& state) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
    }
    return edition;
}

MushafPageSource sourceOf(const test::RealMushafEdition& edition) {
    return MushafPageSource{
        edition.store(), edition.makeFonts(), MushafLayoutEdition::madinah1405, 604, nullptr,
        nullptr,         std::nullopt};
}

void start(benchmark::State& state) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    const MushafPageSource source = sourceOf(*edition);
    for (auto _ : state) {
        Window window({1280, 800});
        window.position.jump(50);
        window.build(source);
        window.settle();
        benchmark::DoNotOptimize(window.reader->displayed());
    }
    source.fonts->unregisterAll();
}
BENCHMARK(start)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A resource folder whose "MushafData" the data tool filled from the real export, made once per process;
/// empty when it cannot be made.
QString builtInResources() {
    static QTemporaryDir folder;
    static const bool filled = [] {
        if (test::RealMushafEdition::shared() == nullptr) {
            return false;
        }
        QProcess tool;
        tool.start(QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data"),
                   {qEnvironmentVariable("TARVILO_QUL_EXPORT"), QDir(folder.path()).filePath(u"MushafData"_qs)});
        return tool.waitForFinished(600000) && tool.exitCode() == 0;
    }();
    return filled ? folder.path() : QString();
}

/// The composition root over the built-in data in `resources`, with user data in a folder of its own.
struct RealApp {
    QTemporaryDir data;
    TarviloAppEnvironment environment;
    std::unique_ptr<ReadingLauncher> launcher;
    std::unique_ptr<TarviloApp> app;

    explicit RealApp(const QString& resources) {
        environment.defaults = std::make_shared<test::FakeUserDefaults>();
        // Onboarding was finished on an earlier run: the window opens on the reader.
        environment.defaults->setValue(QLatin1String(OnboardingStore::defaultKey), true);
        environment.dataFolder = data.path();
        environment.resourceFolder = resources;
        launcher = std::make_unique<ReadingLauncher>(LastReadStore(environment.defaults));
        app = std::make_unique<TarviloApp>(environment, launcher.get());
    }
};

void startWindow(benchmark::State& state) {
    const QString resources = builtInResources();
    if (resources.isEmpty()) {
        state.SkipWithError("no built-in data: TARVILO_QUL_EXPORT unset or the data tool failed");
        return;
    }
    const auto runOnce = [&resources] {
        RealApp real(resources);
        MainWindow* window = real.app->newMainWindow();
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->resize(1280, 800);
        QImage canvas(window->size(), QImage::Format_ARGB32_Premultiplied);
        MushafReaderView* reader = window->rootView().reader();
        while (reader && !reader->displayed()) {
            QCoreApplication::processEvents();
        }
        QPainter painter(&canvas);
        window->render(&painter);
        benchmark::DoNotOptimize(canvas.constBits());
        delete window;
    };
    runOnce();
    for (auto _ : state) {
        runOnce();
    }
}
BENCHMARK(startWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void turn(benchmark::State& state, QSize size) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    const MushafPageSource source = sourceOf(*edition);
    Window window(size);
    window.position.jump(100);
    window.build(source);
    window.settle();
    // Warm up: the pages of the run have their fonts registered.
    for (int i = 0; i < 3; ++i) {
        window.reader->turn(PageTurnDirection::next);
        window.settle();
        window.reader->turn(PageTurnDirection::previous);
        window.settle();
    }
    bool forward = true;
    for (auto _ : state) {
        window.reader->turn(forward ? PageTurnDirection::next : PageTurnDirection::previous);
        window.settle();
        forward = !forward;
    }
    delete window.reader;
    source.fonts->unregisterAll();
}

void turnSingle(benchmark::State& state) {
    turn(state, {700, 900});
}
BENCHMARK(turnSingle)->Unit(benchmark::kMillisecond)->Iterations(40);

void turnSpread(benchmark::State& state) {
    turn(state, {1280, 800});
}
BENCHMARK(turnSpread)->Unit(benchmark::kMillisecond)->Iterations(40);

/// Notes when the reader's frames showing newly displayed pages reach the window system.
struct PresentedWatch {
    std::optional<qint64> awaited;
    std::optional<double> firstShownMs;
    std::optional<double> halfShownMs;
    QElapsedTimer clock;

    void watch(MushafReaderView& reader) {
        QObject::connect(&reader, &MushafReaderView::pagesPresented, &reader,
                         [this](const std::vector<qint64>& pages, MushafReaderView::FrameStage stage) {
                             if (!awaited || std::find(pages.begin(), pages.end(), *awaited) == pages.end()) {
                                 return;
                             }
                             const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                             (stage == MushafReaderView::FrameStage::firstShown ? firstShownMs : halfShownMs) = ms;
                         });
    }
};

/// Runs the event loop for `ms` milliseconds.
void idle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

/// The real window over the data tool's built-in data, shown on the offscreen platform with the desktop's
/// default motion: 50 forward turns from page 1, each onto pages not yet seen, timed from the key press to
/// the first frame that shows the new spread and to the one that shows half of it, as the reader reports
/// them once they have gone to the window system, with a reading pause between turns. Beside it, in the
/// same window, the reference: turns back and forth between two spreads already seen, and a repaint of the
/// whole window, flushed, with nothing changed.
void turnForwardWindow(benchmark::State& state) {
    const QString resources = builtInResources();
    if (resources.isEmpty()) {
        state.SkipWithError("no built-in data: TARVILO_QUL_EXPORT unset or the data tool failed");
        return;
    }
    RealApp real(resources);
    MainWindow* window = real.app->newMainWindow();
    window->resize(1280, 800);
    window->show();
    MushafReaderView* reader = window->rootView().reader();
    while (reader && !reader->displayed()) {
        QCoreApplication::processEvents();
    }
    if (reader == nullptr) {
        state.SkipWithError("the window shows no page reader");
        return;
    }
    PresentedWatch watch;
    watch.watch(*reader);
    idle(500);

    // A reading pause: the fade has ended and the spreads either side are prepared.
    const auto settle = [reader] {
        idle(400);
        QElapsedTimer waited;
        waited.start();
        while (reader->prefetcher() && !reader->prefetcher()->isIdle() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    // From the key to the frame that first shows the new pages, and to the one that shows half of them.
    const auto press = [&](Qt::Key key, qint64 awaitedPage) {
        watch.awaited = awaitedPage;
        watch.firstShownMs.reset();
        watch.halfShownMs.reset();
        watch.clock.start();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(reader, &down);
        while (!watch.halfShownMs && watch.clock.elapsed() < 5000) {
            QCoreApplication::processEvents();
        }
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(reader, &up);
        return std::pair(watch.firstShownMs.value_or(0), watch.halfShownMs.value_or(0));
    };

    std::vector<double> forward;
    std::vector<double> forwardHalf;
    std::vector<double> seenBefore;
    std::vector<double> seenHalf;
    std::vector<double> repaint;
    for (auto _ : state) {
        forward.clear();
        forwardHalf.clear();
        seenBefore.clear();
        seenHalf.clear();
        repaint.clear();
        const auto pagesOf = [&] {
            return reader->displayed() ? reader->displayed()->pages : std::vector<qint64>{};
        };
        for (int turn = 0; turn < 50; ++turn) {
            const std::vector<qint64> before = pagesOf();
            const qint64 next = before.empty() ? 1 : *std::max_element(before.begin(), before.end()) + 1;
            const auto [first, half] = press(Qt::Key_Left, next);
            forward.push_back(first);
            forwardHalf.push_back(half);
            settle();
        }
        for (int turn = 0; turn < 20; ++turn) {
            const std::vector<qint64> before = pagesOf();
            const bool back = turn % 2 == 0;
            const qint64 lowest = *std::min_element(before.begin(), before.end());
            const qint64 highest = *std::max_element(before.begin(), before.end());
            const auto [first, half] =
                press(back ? Qt::Key_Right : Qt::Key_Left, back ? lowest - 1 : highest + 1);
            seenBefore.push_back(first);
            seenHalf.push_back(half);
            settle();
        }
        // The reference: the whole window repainted and flushed with nothing changed.
        for (int turn = 0; turn < 20; ++turn) {
            QElapsedTimer clock;
            clock.start();
            reader->spreadView()->update();
            for (MushafPageView* page : reader->spreadView()->findChildren<MushafPageView*>()) {
                page->update();
            }
            window->repaint();
            repaint.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            idle(50);
        }
    }
    state.counters["forward_median_ms"] = quantile(forward, 0.5);
    state.counters["forward_p95_ms"] = quantile(forward, 0.95);
    state.counters["forward_max_ms"] = quantile(forward, 1.0);
    state.counters["forward_half_shown_median_ms"] = quantile(forwardHalf, 0.5);
    state.counters["forward_half_shown_p95_ms"] = quantile(forwardHalf, 0.95);
    state.counters["seen_median_ms"] = quantile(seenBefore, 0.5);
    state.counters["seen_p95_ms"] = quantile(seenBefore, 0.95);
    state.counters["seen_half_shown_median_ms"] = quantile(seenHalf, 0.5);
    state.counters["repaint_median_ms"] = quantile(repaint, 0.5);
    state.counters["repaint_p95_ms"] = quantile(repaint, 0.95);
    delete window;
}
BENCHMARK(turnForwardWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Milliseconds of processor time of the whole process, every thread.
double processMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Runs the event loop, sleeping while nothing happens, until `done` holds or five seconds pass.
void waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(5);
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

/// A window that fills itself whole on every key press: the reference.
class BareWindow : public QWidget {
public:
    int painted = 0;

protected:
    void keyPressEvent(QKeyEvent*) override {
        ++presses_;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), presses_ % 2 == 0 ? QColor(0xF4, 0xEF, 0xE6) : QColor(0xE6, 0xEF, 0xF4));
        // Counted once the frame has been flushed, as the reader reports its frames.
        QMetaObject::invokeMethod(this, [this] { ++painted; }, Qt::QueuedConnection);
    }

private:
    int presses_ = 0;
};

void seenTurnCpu(benchmark::State& state) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    const MushafPageSource source = sourceOf(*edition);
    auto window = std::make_unique<Window>(QSize(1280, 800));
    window->surface.setAttribute(Qt::WA_DontShowOnScreen, false);
    window->position.jump(100);
    window->build(source);
    MushafReaderView* reader = window->reader;
    PresentedWatch watch;
    watch.watch(*reader);
    const auto settled = [reader] {
        return reader->prefetcher() == nullptr || reader->prefetcher()->isIdle();
    };
    waitFor([&] { return reader->displayed() && settled(); });
    // One turn: the key, then the events until the new spread has painted and the reader is idle again.
    const auto turn = [&](Qt::Key key) {
        const std::vector<qint64> before = reader->displayed()->pages;
        const qint64 awaited = key == Qt::Key_Left ? *std::max_element(before.begin(), before.end()) + 1
                                                   : *std::min_element(before.begin(), before.end()) - 1;
        watch.awaited = awaited;
        watch.firstShownMs.reset();
        watch.halfShownMs.reset();
        watch.clock.start();
        const double start = processMilliseconds();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(reader, &down);
        waitFor([&] { return watch.halfShownMs && settled(); });
        return processMilliseconds() - start;
    };
    // Both spreads seen once.
    turn(Qt::Key_Left);
    turn(Qt::Key_Right);

    BareWindow bare;
    bare.resize(1280, 800);
    bare.show();
    waitFor([&] { return bare.painted > 0; });
    const auto bareTurn = [&](Qt::Key key) {
        const int painted = bare.painted;
        const double start = processMilliseconds();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&bare, &down);
        waitFor([&] { return bare.painted > painted; });
        return processMilliseconds() - start;
    };

    std::vector<double> seen;
    std::vector<double> reference;
    for (auto _ : state) {
        for (int index = 0; index < 30; ++index) {
            const Qt::Key key = index % 2 == 0 ? Qt::Key_Left : Qt::Key_Right;
            seen.push_back(turn(key));
            reference.push_back(bareTurn(key));
        }
    }
    state.counters["cpu_median_ms"] = quantile(seen, 0.5);
    state.counters["cpu_p95_ms"] = quantile(seen, 0.95);
    state.counters["bare_cpu_median_ms"] = quantile(reference, 0.5);
    state.counters["bare_cpu_p95_ms"] = quantile(reference, 0.95);
    const double bareMedian = quantile(reference, 0.5);
    state.counters["median_per_bare"] = bareMedian > 0 ? quantile(seen, 0.5) / bareMedian : 0;
    delete window->reader;
    window.reset();
    source.fonts->unregisterAll();
}
BENCHMARK(seenTurnCpu)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Surah 2 from its first ayah, each word `wordMs` long, as a recitation timeline over the real word ids.
RecitationTimeline surahTwoTimeline(MushafStore& store, qint64 ayahCount, qint64 wordMs) {
    std::vector<AyahTiming> ayahs;
    qint64 at = 0;
    for (qint64 number = 1; number <= ayahCount; ++number) {
        const std::optional<MushafAyah> ayah = store.ayah(2, number);
        if (!ayah) {
            break;
        }
        AyahTiming timing;
        timing.location = AyahLocation{2, number};
        timing.fromMs = at;
        for (const MushafWord& word : ayah->words) {
            timing.segments.push_back(
                WordSegment{word.position - 1, word.position, word.id, at, at + wordMs});
            at += wordMs;
        }
        timing.toMs = at;
        timing.durationMs = at - timing.fromMs;
        ayahs.push_back(std::move(timing));
    }
    return RecitationTimeline(2, std::move(ayahs));
}

/// Notes when a page view first paints each recited word.
class HighlightWatch : public QObject {
public:
    std::map<qint64, qint64> paintedAtMs;
    std::function<qint64()> now;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (auto* page = qobject_cast<MushafPageView*>(watched)) {
                if (const std::optional<qint64> word = page->inputs().highlight.currentWordId) {
                    paintedAtMs.emplace(*word, now());
                }
            }
        }
        return false;
    }
};

void recitationHighlightLag(benchmark::State& state) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    QTemporaryDir audio;
    const ReciterAudioStorage storage(audio.filePath(u"Audio"_qs));
    const Reciter& reciter = Reciter::defaultReciter();
    QDir().mkpath(QFileInfo(storage.filePath(reciter, 2)).absolutePath());
    QFile file(storage.filePath(reciter, 2));
    file.open(QIODevice::WriteOnly);
    file.write("mp3");
    file.close();
    constexpr qint64 wordMs = 180;
    const RecitationTimeline timeline = surahTwoTimeline(*edition->store(), 12, wordMs);
    std::map<qint64, qint64> startsMs;
    for (const AyahTiming& ayah : timeline.ayahs()) {
        for (const WordSegment& word : ayah.segments) {
            startsMs.emplace(word.wordId, word.startMs);
        }
    }

    QElapsedTimer wall;
    wall.start();
    const auto now = [&wall] { return wall.elapsed(); };
    const MushafPageSource source = sourceOf(*edition);
    auto window = std::make_unique<Window>(QSize(1280, 800));
    window->surface.setAttribute(Qt::WA_DontShowOnScreen, false);
    window->motion.set(false);
    window->position.jump(2);
    window->build(source);
    while (!window->reader->displayed()) {
        QCoreApplication::processEvents();
    }
    HighlightWatch watch;
    watch.now = now;
    for (MushafPageView* page : window->reader->spreadView()->findChildren<MushafPageView*>()) {
        page->installEventFilter(&watch);
    }
    idle(500);

    test::FakeAudioPlaybackFactory backends;
    auto* player = new RecitationPlayer(
        storage,
        [&timeline](const Reciter&, qint64) -> std::optional<RecitationTimeline> { return timeline; },
        [&backends, &now]() {
            std::unique_ptr<AudioPlaybackBackend> backend = backends.factory()();
            backends.last().wallClock = now;
            return backend;
        },
        std::chrono::milliseconds(16));
    AyahPlaybackController controller(player, &window->position, source.store);
    std::vector<double> lags;
    for (auto _ : state) {
        watch.paintedAtMs.clear();
        const qint64 startedAt = now();
        controller.play(MushafAyahKey(2, 1));
        const qint64 endMs = timeline.ayahs().back().toMs;
        while (now() - startedAt < endMs + 200) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        controller.stop();
        for (const auto& [wordId, startMs] : startsMs) {
            if (const auto painted = watch.paintedAtMs.find(wordId); painted != watch.paintedAtMs.end()) {
                lags.push_back(static_cast<double>(painted->second - startedAt - startMs));
            }
        }
        state.counters["words_painted"] = static_cast<double>(watch.paintedAtMs.size());
        state.counters["words"] = static_cast<double>(startsMs.size());
    }

    // The reference: a single-shot precise timer aimed at an instant, then the repaint it asks for.
    std::vector<double> reference;
    auto* target = new QWidget(&window->surface);
    target->setGeometry(0, 0, 40, 40);
    target->show();
    struct Painted : QObject {
        bool fired = false;
        qint64 at = -1;
        std::function<qint64()> now;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && fired && at < 0) {
                at = now();
            }
            return false;
        }
    } painted;
    painted.now = now;
    target->installEventFilter(&painted);
    for (int sample = 0; sample < 80; ++sample) {
        painted.at = -1;
        painted.fired = false;
        const qint64 aim = now() + wordMs;
        QTimer::singleShot(std::chrono::milliseconds(wordMs), Qt::PreciseTimer, target, [target, &painted] {
            painted.fired = true;
            target->update();
        });
        while (painted.at < 0 && now() < aim + 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        reference.push_back(static_cast<double>(painted.at - aim));
    }
    state.counters["lag_median_ms"] = quantile(lags, 0.5);
    state.counters["lag_p95_ms"] = quantile(lags, 0.95);
    state.counters["lag_max_ms"] = quantile(lags, 1.0);
    state.counters["timer_repaint_median_ms"] = quantile(reference, 0.5);
    state.counters["timer_repaint_p95_ms"] = quantile(reference, 0.95);
    delete window->reader;
    window.reset();
    source.fonts->unregisterAll();
}
BENCHMARK(recitationHighlightLag)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
