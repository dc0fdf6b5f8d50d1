// Times the page reader of the application over the real default edition, offscreen:
//   - startWindow: the composition root over built-in data filled by the data tool, up to the first main
//     window's first spread painted (1280 × 800), warm (the process has started a window before);
//   - start: building the reader alone until its first page is loaded, laid out and painted;
//   - page turn: one turn with the page load, layout and paint that follow, as a single page (700 × 900) and
//     as a spread (1280 × 800), warm (the pages' fonts already registered).
// Needs TARVILO_QUL_EXPORT.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=... QT_QPA_PLATFORM=offscreen build-bench/bench/MushafReaderBenchmark

#include "BenchmarkMain.h"
#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "navigation/ReadingLauncher.h"
#include "design/TarviloSurface.h"
#include "readerview/MushafReaderView.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/RealMushafEdition.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tarvilo;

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

void startWindow(benchmark::State& state) {
    const QString resources = builtInResources();
    if (resources.isEmpty()) {
        state.SkipWithError("no built-in data: TARVILO_QUL_EXPORT unset or the data tool failed");
        return;
    }
    const auto runOnce = [&resources] {
        QTemporaryDir data;
        TarviloAppEnvironment environment;
        environment.defaults = std::make_shared<test::FakeUserDefaults>();
        environment.dataFolder = data.path();
        environment.resourceFolder = resources;
        ReadingLauncher launcher{LastReadStore(environment.defaults)};
        TarviloApp app(environment, &launcher);
        MainWindow* window = app.newMainWindow();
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

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
