// Times the verse-by-verse reader over the real default edition and the real translation, offscreen at
// 1280 × 800:
//   - reference: painting the empty window once, the yardstick of this machine in this run;
//   - open: from making the reader to its first screen painted (the list built in the background, the rows
//     at the top loaded, laid out and painted), warm (the process has opened the reader before);
//   - scrollFirstVisit / scroll: one screen of scrolling through surah 2 with the rows it brings loaded, laid
//     out and painted, on the first visit (fonts and texts met for the first time) and warm (the same screens
//     again);
//   - recitedWord: the recited word moving on inside 2:255: the rows' inputs updated and the rows whose
//     colours changed repainted (counted in "rows").
// Needs TARVILO_QUL_EXPORT; without TARVILO_QURANENC_DATA the rows show no translation.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=... TARVILO_QURANENC_DATA=... QT_QPA_PLATFORM=offscreen
//   build-bench/bench/AyahReaderBenchmark

#include "BenchmarkMain.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "design/TarviloSurface.h"
#include "platform/Localization.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeClipboard.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/ReaderWindowModels.h"
#include "support/RealMushafEdition.h"
#include "support/SearchRealData.h"
#include "versereader/AyahReaderView.h"
#include "versereader/AyahRowView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace tarvilo;

namespace {

constexpr QSize kWindow(1280, 800);

/// The real edition with one page-font registry for the run and the real translation when there is one; the
/// rows' texts come from the Indonesian catalogue.
const MushafPageSource* realSource(benchmark::State& state) {
    static const bool catalogue = Localization::install(*QCoreApplication::instance(), QStringLiteral("id"));
    Q_UNUSED(catalogue);
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return nullptr;
    }
    static const MushafPageSource source{
        edition->store(),
        edition->makeFonts(),
        MushafLayoutEdition::madinah1405,
        604,
        test::SearchRealData::shared() ? test::SearchRealData::shared()->translations() : nullptr,
        nullptr,
        std::nullopt};
    return &source;
}

/// The models of one window and its verse reader, not yet made.
struct Window : test::ReaderWindowModels {
    TarviloSurface surface{TarviloColorToken::desk};
    AyahReaderView* reader = nullptr;
    QImage canvas{kWindow, QImage::Format_ARGB32_Premultiplied};

    Window() : ReaderWindowModels(604) {
        surface.setAttribute(Qt::WA_DontShowOnScreen);
        surface.resize(kWindow);
    }

    /// Makes the reader and waits until its first screen is laid out.
    void open(const MushafPageSource& source) {
        reader = new AyahReaderView(settings, source, position, focus, motion, &clipboard, &surface);
        reader->setGeometry(surface.rect());
        surface.show();
        while (!reader->rows()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }

    void paint() {
        QPainter painter(&canvas);
        surface.render(&painter);
    }
};

void reference(benchmark::State& state) {
    Window window;
    window.surface.show();
    for (auto _ : state) {
        window.paint();
        benchmark::DoNotOptimize(window.canvas.constBits());
    }
}
BENCHMARK(reference)->Unit(benchmark::kMillisecond)->Iterations(40);

void open(benchmark::State& state) {
    const MushafPageSource* source = realSource(state);
    if (source == nullptr) {
        return;
    }
    const auto once = [source] {
        Window window;
        window.position.jump(42);
        window.open(*source);
        window.paint();
        benchmark::DoNotOptimize(window.canvas.constBits());
    };
    once();
    for (auto _ : state) {
        once();
    }
}
BENCHMARK(open)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Scrolls screen by screen from the start of surah 2; `passes` earlier passes over the same screens make
/// the measured one warm.
void scrollThroughSurahTwo(benchmark::State& state, int passes) {
    const MushafPageSource* source = realSource(state);
    if (source == nullptr) {
        return;
    }
    Window window;
    window.position.jump(2);
    window.open(*source);
    window.paint();
    QScrollBar* bar = window.reader->verticalScrollBar();
    const int start = bar->value();
    const auto screen = [&] {
        bar->setValue(bar->value() + bar->pageStep());
        window.paint();
    };
    const int screens = static_cast<int>(state.max_iterations);
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < screens; ++i) {
            screen();
        }
        bar->setValue(start);
        window.paint();
    }
    for (auto _ : state) {
        screen();
    }
    state.counters["rowsMade"] = static_cast<double>(window.reader->rowWidgets().size());
}

void scrollFirstVisit(benchmark::State& state) {
    scrollThroughSurahTwo(state, 0);
}
BENCHMARK(scrollFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(60);

void scroll(benchmark::State& state) {
    scrollThroughSurahTwo(state, 1);
}
BENCHMARK(scroll)->Unit(benchmark::kMillisecond)->Iterations(60);

void recitedWord(benchmark::State& state) {
    const MushafPageSource* source = realSource(state);
    if (source == nullptr) {
        return;
    }
    const std::optional<MushafAyah> ayah = source->store->ayah(2, 255);
    const std::optional<qint64> page = source->store->pageNumber(2, 255);
    if (!ayah || !page) {
        state.SkipWithError("2:255 cannot be read");
        return;
    }
    Window window;
    window.position.startPlayback({2, 255}, *page, ayah->words.front().id);
    window.open(*source);
    window.paint();
    std::map<AyahRowView*, int> seen;
    const auto rows = [&] {
        std::vector<AyahRowView*> found;
        for (const auto& [index, widget] : window.reader->rowWidgets()) {
            if (auto* row = qobject_cast<AyahRowView*>(widget)) {
                found.push_back(row);
            }
        }
        return found;
    };
    for (AyahRowView* row : rows()) {
        seen[row] = row->repaintCount();
    }
    QImage canvas(kWindow, QImage::Format_ARGB32_Premultiplied);
    std::size_t word = 0;
    int repainted = 0;
    for (auto _ : state) {
        word = (word + 1) % ayah->words.size();
        window.position.startPlayback({2, 255}, *page, ayah->words[word].id);
        // Only the rows whose colours changed paint again, and only their Arabic text.
        for (AyahRowView* row : rows()) {
            if (row->repaintCount() != seen[row]) {
                seen[row] = row->repaintCount();
                QPainter painter(&canvas);
                row->render(&painter, QPoint(), QRegion(row->scene().arabic.toAlignedRect()));
                ++repainted;
            }
        }
    }
    state.counters["rows"] = benchmark::Counter(repainted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(recitedWord)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
