// Times planning the longest ayah (2:282) as a story poster, which the editor does on the GUI thread at every
// change of format or element, against the reference of measuring its whole content once in the same run;
// and reports the time to export the planned pages as PNG images. Real data: the QUL export's edition with
// its page fonts (TARVILO_QUL_EXPORT) and the real Indonesian translation (TARVILO_QURANENC_DATA).
// Target: a plan within 50 ms.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench --target PosterPlanBenchmark
//   QT_QPA_PLATFORM=offscreen build-bench/bench/PosterPlanBenchmark

#include "BenchmarkMain.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/share/PosterContent.h"
#include "reader/share/PosterMeasurer.h"
#include "share/PosterEditorModel.h"
#include "share/PosterExporter.h"
#include "support/RealMushafEdition.h"
#include "support/SearchRealData.h"

#include <QApplication>

using namespace tarvilo;

namespace {

/// The full story model of 2:282 with its real words and translation; none without real data.
struct LongestAyah {
    std::shared_ptr<MushafPageFontRegistry> fonts;
    std::optional<PosterModel> model;

    LongestAyah() {
        if (!test::RealMushafEdition::shared() || !test::SearchRealData::shared()) {
            return;
        }
        fonts = test::RealMushafEdition::shared()->makeFonts();
        const std::optional<PosterContent> content =
            PosterContent::load({2, 282}, *test::RealMushafEdition::shared()->store(),
                                test::SearchRealData::shared()->translations(), IndonesianTranslation::kemenag);
        if (!content) {
            return;
        }
        const std::optional<std::vector<PosterArabicWord>> words = content->arabicWords(*fonts);
        if (!words) {
            return;
        }
        fonts->hold(content->fontPages());
        model = content->baseModel(PosterFormat::story, PosterBackground::sage, {true, true, true}, *words,
                                   PosterEditorModel::labels());
    }
};

LongestAyah& longest() {
    static LongestAyah shared;
    return shared;
}

bool ready(benchmark::State& state) {
    if (!longest().model) {
        state.SkipWithError("TARVILO_QUL_EXPORT or TARVILO_QURANENC_DATA does not name the real data");
        return false;
    }
    return true;
}

void referenceMeasureOnce(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PosterMeasurer::height(*longest().model));
    }
}
BENCHMARK(referenceMeasureOnce)->Unit(benchmark::kMillisecond);

void planTheLongestAyahAsAStory(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    std::size_t pages = 0;
    for (auto _ : state) {
        const PosterPlan plan = PosterMeasurer::plan(*longest().model);
        pages = plan.pages.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(planTheLongestAyahAsAStory)->Unit(benchmark::kMillisecond);

void exportItsPages(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    const PosterPlan plan = PosterMeasurer::plan(*longest().model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PosterExporter::pngPages(plan.pages, PosterMeasurer::glyphs()));
    }
    state.counters["pages"] = double(plan.pages.size());
}
BENCHMARK(exportItsPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
