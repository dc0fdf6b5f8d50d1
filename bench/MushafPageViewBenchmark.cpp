// Times making the scene of a real page and painting it, as the page view does on every change (the recited
// word moves with every word of recitation):
//   - warm: page 50 of the default edition at scale 1, its font registered and every cache filled;
//   - cold: the font still registered, but text widths, glyph runs and colour rasters forgotten;
//   - at device pixel ratio 2, a two-page spread (pages 49 and 50), and a page turn that registers the next
//     page's font (the registry evicting the oldest as a reader does);
//   - the page view itself painting pages 1, 50, 302 and 604: warm as the recited word moves (a new scene,
//     the words layer kept), warm with nothing changed (the second and third paints of a scene, which copy
//     the page as its first paint left it), and cold (the page font registered by the paint, every cache
//     empty), beside the reference of a bare QPainter::drawText of the same glyphs at the same places.
// Needs TARVILO_QUL_EXPORT.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=... QT_QPA_PLATFORM=offscreen build-bench/bench/MushafPageViewBenchmark

#include "BenchmarkMain.h"
#include "BenchmarkStatistics.h"
#include "reader/mushaf/MushafColorGlyphRasterCache.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "support/RealMushafEdition.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <map>

using namespace tarvilo;
using tarvilo::bench::quantile;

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

/// Milliseconds of this thread's processor time.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Wall-clock milliseconds `work` takes; the processor time it takes goes into `cpu`. On a busy machine the
/// processor time shows the work without the waits for a core.
template <class Work> double millisecondsOf(std::vector<double>& cpu, Work&& work) {
    const double cpuStart = threadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu.push_back(threadMilliseconds() - cpuStart);
    return wall;
}

/// One real page in a page view at scale 1 (the benchmark's argument is the page number). Each iteration
/// measures, in turn: a cold paint (a new registry, so the paint registers the page font, with every cache of
/// shaped text, widths and words layers empty), a warm paint after the recited word moved on, a warm repaint
/// with nothing changed, and the reference, QPainter::drawText of each drawn word's glyphs in the page font
/// at the word's size and baseline. The benchmark's time is the warm paint; the counters hold every median.
void pageViewPaint(benchmark::State& state) {
    const test::RealMushafEdition* edition = editionOrSkip(state);
    if (edition == nullptr) {
        return;
    }
    MushafPageInputs page = inputs(edition->page(state.range(0)));
    const std::vector<MushafWord> words = page.content.words();
    QImage image = target(1, 1);
    std::vector<double> cold;
    std::vector<double> warm;
    std::vector<double> unchanged;
    std::vector<double> drawText;
    std::vector<double> coldCpu;
    std::vector<double> warmCpu;
    std::vector<double> unchangedCpu;
    std::vector<double> copied;
    std::vector<double> copiedCpu;
    std::vector<double> drawTextCpu;
    std::size_t recited = 0;
    for (auto _ : state) {
        auto fonts = edition->makeFonts();
        forgetCaches();
        auto view = std::make_unique<MushafPageView>();
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->setFonts(fonts);
        view->setInputs(page);
        view->resize(view->sizeHint());
        cold.push_back(millisecondsOf(coldCpu, [&] { view->render(&image); }));

        if (!words.empty()) {
            recited = (recited + 1) % words.size();
            MushafHighlight highlight = page.highlight;
            highlight.currentWordId = words[recited].id;
            highlight.playingAyah = MushafAyahKey(words[recited]);
            view->setHighlight(highlight);
        }
        const double warmMs = millisecondsOf(warmCpu, [&] { view->render(&image); });
        warm.push_back(warmMs);
        state.SetIterationTime(warmMs / 1000);
        unchanged.push_back(millisecondsOf(unchangedCpu, [&] { view->render(&image); }));
        copied.push_back(millisecondsOf(copiedCpu, [&] { view->render(&image); }));

        const MushafPageScene& scene = view->scene();
        const QPointF origin = view->pageOrigin();
        std::map<std::pair<QString, qreal>, QFont> drawFonts;
        for (const MushafPageScene::Word& word : scene.words) {
            if (const auto* text = std::get_if<MushafPageScene::GlyphText>(&word.content)) {
                QFont font = MushafNamedFont::font(text->fontName, 12);
                font.setPointSizeF(text->size * 72.0 / image.logicalDpiY());
                drawFonts.emplace(std::pair(text->fontName, text->size), font);
            }
        }
        const auto drawGlyphs = [&] {
            QPainter painter(&image);
            painter.translate(origin);
            for (const MushafPageScene::Word& word : scene.words) {
                const auto* text = std::get_if<MushafPageScene::GlyphText>(&word.content);
                if (text == nullptr || !word.drawn) {
                    continue;
                }
                painter.setFont(drawFonts.at(std::pair(text->fontName, text->size)));
                painter.drawText(QPointF(word.rect.left(), word.rect.top() + text->baseline), text->text);
            }
        };
        drawGlyphs();
        drawText.push_back(millisecondsOf(drawTextCpu, drawGlyphs));
        view.reset();
        fonts->unregisterAll();
    }
    const double reference = quantile(drawText, 0.5);
    state.counters["cold_ms"] = quantile(cold, 0.5);
    state.counters["cold_p95_ms"] = quantile(cold, 0.95);
    state.counters["unchanged_p95_ms"] = quantile(unchanged, 0.95);
    state.counters["drawText_p95_ms"] = quantile(drawText, 0.95);
    state.counters["warm_ms"] = quantile(warm, 0.5);
    state.counters["unchanged_ms"] = quantile(unchanged, 0.5);
    state.counters["copied_ms"] = quantile(copied, 0.5);
    state.counters["drawText_ms"] = reference;
    state.counters["warm_per_drawText"] = reference > 0 ? quantile(warm, 0.5) / reference : 0;
    state.counters["cold_cpu_ms"] = quantile(coldCpu, 0.5);
    state.counters["warm_cpu_ms"] = quantile(warmCpu, 0.5);
    state.counters["unchanged_cpu_ms"] = quantile(unchangedCpu, 0.5);
    state.counters["drawText_cpu_ms"] = quantile(drawTextCpu, 0.5);
}
BENCHMARK(pageViewPaint)
    ->Arg(1)
    ->Arg(50)
    ->Arg(302)
    ->Arg(604)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
