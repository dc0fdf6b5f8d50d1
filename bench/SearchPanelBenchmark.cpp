// Times the search panel's result list over real results (TARVILO_QUL_EXPORT, TARVILO_QURANENC_DATA):
//   - allResultShown: an "all" search's entries handed to the list, its rows laid out and the first paint
//     (target 8 ms);
//   - arrowMove: one selection move that scrolls the list, then its paint (target 2 ms);
//   - largestRootDetail: the detail of the generated root with the most words turned into the list and
//     painted (target 16 ms);
//   - reference: laying out and painting one translation row alone, the floor of every list paint.
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_SANITIZE=OFF -DTARVILO_BENCH=ON
//   cmake --build build-rel --target SearchPanelBenchmark && build-rel/bench/SearchPanelBenchmark

#include "BenchmarkMain.h"
#include "data/morphology/MorphologyStore.h"
#include "data/search/SQLiteSearchIndex.h"
#include "platform/Localization.h"
#include "reader/search/SearchEngine.h"
#include "search/SearchAyahRow.h"
#include "search/SearchResultList.h"
#include "support/SearchRealData.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

constexpr int kListWidth = 680;

const SearchRealData* dataOrSkip(benchmark::State& state) {
    const SearchRealData* data = SearchRealData::shared();
    if (data == nullptr) {
        state.SkipWithError(SearchRealData::missingReason().toStdString().c_str());
    }
    return data;
}

const SearchEngine& engine(const SearchRealData& data) {
    static const SearchEngine made = [&] {
        auto index =
            std::make_shared<SQLiteSearchIndex>(QDir(data.folder()).filePath(QStringLiteral("bench.sqlite")));
        index->prepare(*data.store(), data.translations());
        return SearchEngine(data.store(), index, data.translations(), TableOfContents::load(*data.store()),
                            data.morphology());
    }();
    return made;
}

/// The "all" search the list benchmarks show: a common word that finds Arabic and translation hits.
const SearchResults& allResults(const SearchRealData& data) {
    static const SearchResults results =
        engine(data).search(QStringLiteral("allah"), SearchScope::all, IndonesianTranslation::kemenag);
    return results;
}

/// A shown list the size the panel gives it, and the image its paint goes to.
struct ShownList {
    ShownList() {
        list.resize(kListWidth, SearchResultList::maximumHeight);
        list.show();
        image.fill(Qt::white);
    }
    void paint() {
        QPainter painter(&image);
        list.render(&painter);
    }
    SearchResultList list;
    QImage image{kListWidth, SearchResultList::maximumHeight, QImage::Format_ARGB32_Premultiplied};
};

void show(ShownList& shown, const SearchResults& results) {
    std::vector<SearchResultList::Entry> entries =
        SearchResultList::resultEntries(results, false, false, QLocale(QStringLiteral("id")));
    const QString first = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
                              return entry.item.has_value();
                          })->item->id();
    shown.list.setEntries(std::move(entries), results.arabicTokens, results.translationTokens, first);
}

void allResultShown(benchmark::State& state) {
    const SearchRealData* data = dataOrSkip(state);
    if (data == nullptr) {
        return;
    }
    const SearchResults& results = allResults(*data);
    ShownList shown;
    for (auto _ : state) {
        show(shown, results);
        shown.paint();
    }
}
BENCHMARK(allResultShown)->Unit(benchmark::kMillisecond);

void arrowMove(benchmark::State& state) {
    const SearchRealData* data = dataOrSkip(state);
    if (data == nullptr) {
        return;
    }
    const SearchResults& results = allResults(*data);
    ShownList shown;
    show(shown, results);
    QStringList ids;
    for (const SearchResultList::Entry& entry : shown.list.entries()) {
        if (entry.item) {
            ids << entry.item->id();
        }
    }
    // Down through every row, then from the top again: most moves scroll.
    qsizetype next = 1;
    for (auto _ : state) {
        shown.list.setSelectedID(ids[next]);
        shown.paint();
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(arrowMove)->Unit(benchmark::kMillisecond);

void largestRootDetail(benchmark::State& state) {
    const SearchRealData* data = dataOrSkip(state);
    if (data == nullptr) {
        return;
    }
    const std::vector<MorphologyRoot> roots = data->morphology()->allRoots();
    const auto largest = std::max_element(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return a.wordsCount.value_or(0) < b.wordsCount.value_or(0);
    });
    const SearchResults found =
        engine(*data).search(largest->arabicTrilateral, SearchScope::root, IndonesianTranslation::kemenag);
    if (found.roots.empty()) {
        state.SkipWithError("the largest root is not found");
        return;
    }
    const std::optional<SearchRootDetail> detail = engine(*data).rootDetail(found.roots.front());
    state.counters["ayahs"] = static_cast<double>(detail->ayahs().size());
    ShownList shown;
    for (auto _ : state) {
        std::vector<SearchResultList::Entry> entries =
            SearchResultList::rootDetailEntries(*detail, QLocale(QStringLiteral("id")));
        const QString first = entries[2].item->id();
        shown.list.setEntries(std::move(entries), {}, {}, first);
        shown.paint();
    }
}
BENCHMARK(largestRootDetail)->Unit(benchmark::kMillisecond);

void reference(benchmark::State& state) {
    const SearchRealData* data = dataOrSkip(state);
    if (data == nullptr) {
        return;
    }
    const SearchResults& results = allResults(*data);
    const SearchAyahRow row(results.translation->group.hits.front(), false, true, {},
                            results.translationTokens);
    QImage image(kListWidth, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SearchAyahRow::Texts texts = row.texts(TarviloTheme::light);
        const SearchAyahRow::Scene scene = row.layout(texts, kListWidth, TarviloTheme::light);
        QPainter painter(&image);
        SearchAyahRow::paint(painter, scene, texts);
    }
}
BENCHMARK(reference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The list shows the Indonesian catalogue's texts, as the application does.
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv, [](QApplication& application) {
        Localization::install(application, QStringLiteral("id"));
    });
}
