// Times making the scene of a real page and painting it, as the page view does on every change (the recited
// word moves with every word of recitation):
//   - warm: page 50 of the default edition at scale 1, its font registered and every cache filled;
//   - cold: the font still registered, but text widths, glyph runs and colour rasters forgotten;
//   - at device pixel ratio 2, a two-page spread (pages 49 and 50), and a page turn that registers the next
//     page's font (the registry evicting the oldest as a reader does).
// Needs TARVILO_QUL_EXPORT.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=... QT_QPA_PLATFORM=offscreen build-bench/bench/MushafPageViewBenchmark

#include "BenchmarkMain.h"
#include "reader/mushaf/MushafColorGlyphRasterCache.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "support/RealMushafEdition.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace tarvilo;

namespace {

MushafPageInputs inputs(const MushafPageContent& content, qreal scale = 1) {
    MushafPageInputs result;
    result.content = content;
    result.labels.pageNumber = MushafNumerals::arabicIndic(content.number);
    result.labels.juz = QStringLiteral("الجزء");
    result.labels.surahPrefix = QStringLiteral("سورة");
    result.scale = scale;
    // A recited word, as during recitation.
    if (!content.lines.empty()) {
        const std::vector<MushafWord> words = content.words();
        if (!words.empty()) {
            result.highlight.currentWordId = words[words.size() / 2].id;
            result.highlight.playingAyah = MushafAyahKey(words[words.size() / 2]);
        }
    }
    return result;
}

/// Makes the scene and paints it into `image`.
void drawPage(const MushafPageInputs& page, MushafPageFontRegistry& fonts, QImage& image, qreal x = 0) {
    const MushafPageScene scene = MushafPageScene::make(page, &fonts);
    QPainter painter(&image);
    painter.translate(x, 0);
    scene.paint(painter);
}

QImage target(qreal scale, qreal ratio, int pages = 1) {
    QImage image((QSizeF(480 * pages, 704) * scale * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

const test::RealMushafEdition* editionOrSkip(benchmark::State& state) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
    }
    return edition;
}

void forgetCaches() {
    MushafTextWidthCache::shared().clear();
    MushafGlyphRunCache::shared().clear();
    MushafColorGlyphRasterCache::shared().clear();
}

void pageAtRatio(benchmark::State& state, qreal ratio, bool cold) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    const auto fonts = edition->makeFonts();
    const MushafPageInputs page = inputs(edition->page(50));
    QImage image = target(1, ratio);
    drawPage(page, *fonts, image);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            forgetCaches();
            state.ResumeTiming();
        }
        drawPage(page, *fonts, image);
    }
    fonts->unregisterAll();
}

void pageWarm(benchmark::State& state) {
    pageAtRatio(state, 1, false);
}
BENCHMARK(pageWarm)->Unit(benchmark::kMillisecond);

void pageCold(benchmark::State& state) {
    pageAtRatio(state, 1, true);
}
BENCHMARK(pageCold)->Unit(benchmark::kMillisecond);

void pageWarmRatio2(benchmark::State& state) {
    pageAtRatio(state, 2, false);
}
BENCHMARK(pageWarmRatio2)->Unit(benchmark::kMillisecond);

void spreadWarm(benchmark::State& state) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    const auto fonts = edition->makeFonts();
    MushafPageInputs left = inputs(edition->page(50));
    left.fold = MushafPageInputs::Fold::right;
    MushafPageInputs right = inputs(edition->page(49));
    right.fold = MushafPageInputs::Fold::left;
    QImage image = target(1, 1, 2);
    for (auto _ : state) {
        drawPage(left, *fonts, image);
        drawPage(right, *fonts, image, 480);
    }
    fonts->unregisterAll();
}
BENCHMARK(spreadWarm)->Unit(benchmark::kMillisecond);

void pageTurn(benchmark::State& state) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    std::vector<MushafPageInputs> pages;
    for (qint64 number = 100; number < 140; ++number) {
        pages.push_back(inputs(edition->page(number)));
    }
    const auto fonts = edition->makeFonts();
    QImage image = target(1, 1);
    std::size_t next = 0;
    for (auto _ : state) {
        drawPage(pages[next], *fonts, image);
        next = (next + 1) % pages.size();
    }
    fonts->unregisterAll();
}
BENCHMARK(pageTurn)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
