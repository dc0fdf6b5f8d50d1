// Times the three builders the study panel runs on the GUI thread each time the studied ayah changes (the
// tafsir, similar-ayah and same-theme content) over the real default edition and a generated full-size
// study database (every ayah covered, 20 similar ayahs and 10 topics for the studied ayah).
// Target: under 10 ms for the three together. Needs TARVILO_QUL_EXPORT; says so and runs nothing without it.
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-rel
//   TARVILO_QUL_EXPORT=... build-rel/bench/StudyPanelContentBenchmark

#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "reader/tafsir/SameThemeContent.h"
#include "reader/tafsir/SimilarAyahContent.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "support/StudyContentFixtures.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tarvilo;

namespace {

struct Stores {
    std::shared_ptr<SQLiteMushafStore> mushaf;
    std::shared_ptr<SQLiteTafsirStore> tafsir;
};

/// The real default edition installed once into a temporary root and a study database over its ayahs;
/// empty without an export.
const Stores& stores() {
    static const Stores value = []() -> Stores {
        const QString exportFolder = test::qulExportFolder();
        if (exportFolder.isEmpty()) {
            return {};
        }
        static QTemporaryDir root;
        const MushafDataLocation location{root.path(), false, MushafLayoutEdition::madinah1405};
        MushafDataInstaller(location).install(exportFolder);
        auto mushaf = location.openStore();
        auto tafsir = test::fullTafsirStore(root.filePath(QStringLiteral("tafsir.sqlite")),
                                            mushaf->ayahLocations(), AyahLocation{2, 255});
        return {mushaf, tafsir};
    }();
    return value;
}

void studyPanelBuilders(benchmark::State& state) {
    const Stores& s = stores();
    if (!s.mushaf) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    const MushafAyahKey ayah{2, 255};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TafsirPanelContent::make(ayah, std::nullopt, s.tafsir));
        benchmark::DoNotOptimize(SimilarAyahContent::make(ayah, s.tafsir, *s.mushaf));
        benchmark::DoNotOptimize(SameThemeContent::make(ayah, s.tafsir, *s.mushaf));
    }
}
BENCHMARK(studyPanelBuilders)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
