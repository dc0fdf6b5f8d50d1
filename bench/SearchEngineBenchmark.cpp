// Times the search index preparation and SearchEngine::search under scope "all" over the real edition, the
// real Indonesian translation and a generated morphology (TARVILO_QUL_EXPORT, TARVILO_QURANENC_DATA).
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_SANITIZE=OFF -DTARVILO_BENCH=ON
//   cmake --build build-rel --target SearchEngineBenchmark && taskset -c 0
//   build-rel/bench/SearchEngineBenchmark
// Each search benchmark reports the median and 95th percentile of single queries (p50_ms, p95_ms).
// searchByLength types a long Arabic verse and a long Indonesian sentence a character at a time, as a user
// types into the panel, and reports the search time of each prefix length (the argument, in characters)
// beside the bare index lookup of the same prefix's words (index_p50_ms).

#include "BenchmarkMain.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/text/ArabicText.h"
#include "data/text/LatinText.h"
#include "reader/search/SearchEngine.h"
#include "support/SearchRealData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Builds three fixed query lists and one drawn from the morphology, then runs them through a
// search engine over the shared real data. Every benchmark first asks for that data and ends with
// an error mark when it is absent. The search benchmarks and the unchanged preparation share one
// index, which is filled on first use and before their timing loops. Single queries are clocked
// separately from the benchmark's own iteration time, collected in milliseconds and reduced to
// percentile counters at the end.
const QStringList kArabic{
    QStringLiteral("الله"),
    QStringLiteral("الرحمن"),
    QStringLiteral("رب"),
    QStringLiteral("الذين"),
    QStringLiteral("قال"),
    QStringLiteral("يا أيها الذين آمنوا"),
    QStringLiteral("الحمد لله رب العالمين"),
    QStringLiteral("إن الله غفور رحيم"),
    QStringLiteral("موسى"),
    QStringLiteral("فرعون"),
    QStringLiteral("الكتاب"),
    QStringLiteral("الصلاة"),
    QStringLiteral("الزكاة"),
    QStringLiteral("يوم القيامة"),
    QStringLiteral("الجنة"),
    QStringLiteral("النار"),
    QStringLiteral("الصمد"),
    QStringLiteral("الكوثر"),
    QStringLiteral("الفلق"),
    QStringLiteral("ذلك الكتاب لا ريب فيه"),
};

const QStringList kIndonesian{
    QStringLiteral("allah"),       QStringLiteral("pengasih"),
    QStringLiteral("penyayang"),   QStringLiteral("orang orang yang beriman"),
    QStringLiteral("salat"),       QStringLiteral("zakat"),
    QStringLiteral("musa"),        QStringLiteral("fir'aun"),
    QStringLiteral("surga"),       QStringLiteral("neraka"),
    QStringLiteral("hari kiamat"), QStringLiteral("rasul"),
    QStringLiteral("kitab"),       QStringLiteral("sabar"),
    QStringLiteral("ampunan"),     QStringLiteral("malaikat"),
    QStringLiteral("jin"),         QStringLiteral("rezeki"),
    QStringLiteral("sedekah"),     QStringLiteral("tidak ada keraguan padanya"),
};

// Mixes references with and without an ayah number, Latin and Arabic names, Western and
// Arabic-Indic digits, and loose spellings such as "arrahmn", so that different ways of naming a
// place are timed together.
const QStringList kReferences{
    QStringLiteral("2:255"),          QStringLiteral("1:1"),         QStringLiteral("114:6"),
    QStringLiteral("al baqarah 255"), QStringLiteral("albaqara 10"), QStringLiteral("QS 36:1"),
    QStringLiteral("yasin"),          QStringLiteral("yaasin 12"),   QStringLiteral("al kahf 10"),
    QStringLiteral("alkahfi"),        QStringLiteral("maryam"),      QStringLiteral("ar rahman 13"),
    QStringLiteral("arrahmn"),        QStringLiteral("an nas"),      QStringLiteral("البقرة ٢٥٥"),
    QStringLiteral("الكهف"),          QStringLiteral("٣٦:١"),        QStringLiteral("al-mulk 1"),
    QStringLiteral("ali imran 190"),  QStringLiteral("luqmaan 13"),
};

/// Ten spellings of real roots and ten roots of the generated morphology, spread over its list.
QStringList rootQueries(const SearchRealData& data) {
    // Both joined and space-separated letters occur here, so the two ways of typing a root are
    // covered.
    QStringList queries{
        QStringLiteral("رحم"), QStringLiteral("ك ت ب"), QStringLiteral("علم"), QStringLiteral("قول"),
        QStringLiteral("ءمن"), QStringLiteral("ص ل و"), QStringLiteral("كفر"), QStringLiteral("نزل"),
        QStringLiteral("سجد"), QStringLiteral("زلزل"),
    };
    const std::vector<MorphologyRoot> roots = data.morphology()->allRoots();
    // Steps of 167 give the indices 0, 167, 334 and so on up to 1503. The modulo wraps them inside
    // a shorter list: with 1,000 roots the seventh index is 1002 % 1000 = 2. The empty check must
    // come first, since a modulo by zero is undefined.
    for (std::size_t index = 0; index < 10 && !roots.empty(); ++index) {
        queries.append(roots[(index * 167) % roots.size()].arabicTrilateral);
    }
    return queries;
}

// Returns null after marking the benchmark as skipped, so a caller must return at once without
// entering its timing loop.
const SearchRealData* requireData(benchmark::State& state) {
    const SearchRealData* data = SearchRealData::shared();
    if (data == nullptr) {
        state.SkipWithError(SearchRealData::missingReason().toStdString().c_str());
    }
    return data;
}

// Each iteration gets a new temporary folder, so no prepare call can find the rows of an earlier
// one. Creating the folder and the index object happens while the timer is paused.
void prepareIntoAnEmptyIndex(benchmark::State& state) {
    const SearchRealData* data = requireData(state);
    if (data == nullptr) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto index = std::make_unique<SQLiteSearchIndex>(dir.filePath(QStringLiteral("search.sqlite")));
        state.ResumeTiming();
        const SearchIndexBuild build = index->prepare(*data->store(), data->translations());
        benchmark::DoNotOptimize(build);
        state.PauseTiming();
        // Releases the only owner of the index while the timer is paused, so that closing it does
        // not count as preparation.
        index.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(prepareIntoAnEmptyIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// The static is initialized by the first call alone, which also pays for the preparation; later
// calls return the same index and ignore their argument. Call it before the timing loop, or the
// first benchmark to run would include that cost.
std::shared_ptr<SQLiteSearchIndex> preparedIndex(const SearchRealData& data) {
    static const std::shared_ptr<SQLiteSearchIndex> index = [&] {
        auto made = std::make_shared<SQLiteSearchIndex>(
            QDir(data.folder()).filePath(QStringLiteral("bench-search.sqlite")));
        made->prepare(*data.store(), data.translations());
        return made;
    }();
    return index;
}

void prepareUnchanged(benchmark::State& state) {
    const SearchRealData* data = requireData(state);
    if (data == nullptr) {
        return;
    }
    // The index has already been prepared from this same store and these translations, so each
    // timed call below meets unchanged input.
    const std::shared_ptr<SQLiteSearchIndex> index = preparedIndex(*data);
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->prepare(*data->store(), data->translations()));
    }
}
BENCHMARK(prepareUnchanged)->Unit(benchmark::kMillisecond);

// Sorts its own copy, so the caller's samples keep their order, and picks the nearest rank without
// interpolating. With 200 samples, 0.95 gives 0.95 * 199 + 0.5 = 189.55, cut to index 189. The
// samples must not be empty, because the size minus one is unsigned and would wrap.
double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const std::size_t rank =
        static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

/// Every query once per iteration on a fresh engine (as each opening of the panel builds one), scope "all".
void searchQueries(benchmark::State& state, const QStringList& queries) {
    const SearchRealData* data = requireData(state);
    if (data == nullptr) {
        return;
    }
    const std::shared_ptr<SQLiteSearchIndex> index = preparedIndex(*data);
    // Loaded once outside the loop, so that neither the iteration time nor the samples include
    // reading the table of contents.
    const TableOfContents contents = TableOfContents::load(*data->store());
    std::vector<double> samples;
    for (auto _ : state) {
        // Building the engine counts towards the iteration time but not towards the samples, whose
        // timer starts at each query.
        const SearchEngine engine(data->store(), index, data->translations(), contents, data->morphology());
        for (const QString& query : queries) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(engine.search(query, SearchScope::all, IndonesianTranslation::kemenag));
            samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    // The percentiles run over all queries of all iterations together: 20 queries in 10 iterations
    // give 200 samples. A slow query therefore shows in the 95th percentile or the maximum rather
    // than under its own name.
    state.counters["p50_ms"] = percentile(samples, 0.5);
    state.counters["p95_ms"] = percentile(samples, 0.95);
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}

void searchArabic(benchmark::State& state) {
    searchQueries(state, kArabic);
}
void searchIndonesian(benchmark::State& state) {
    searchQueries(state, kIndonesian);
}
void searchReferences(benchmark::State& state) {
    searchQueries(state, kReferences);
}
void searchRoots(benchmark::State& state) {
    const SearchRealData* data = SearchRealData::shared();
    // Without data the list is empty, but searchQueries then skips before it computes a
    // percentile, so the error is set in one place.
    searchQueries(state, data ? rootQueries(*data) : QStringList());
}
/// The prefix of `text` with `length` characters (all of it when shorter).
QString prefix(const QString& text, qint64 length) {
    // The minimum is taken in 64 bits before the cast, so a length beyond the text yields the
    // whole text.
    return text.left(static_cast<qsizetype>(std::min<qint64>(length, text.size())));
}

void searchByLength(benchmark::State& state) {
    const SearchRealData* data = requireData(state);
    if (data == nullptr) {
        return;
    }
    // A prefix may end inside a word, as typing does: 8 characters of the Indonesian sentence give
    // "wahai or".
    const QString arabic = prefix(
        QStringLiteral("يا أيها الذين آمنوا اتقوا الله وقولوا قولا سديدا يصلح لكم أعمالكم"), state.range(0));
    const QString indonesian =
        prefix(QStringLiteral(
                   "wahai orang orang yang beriman bertakwalah kamu kepada allah dan ucapkanlah perkataan"),
               state.range(0));
    const std::shared_ptr<SQLiteSearchIndex> index = preparedIndex(*data);
    const TableOfContents contents = TableOfContents::load(*data->store());
    // Made before the loop, so that the index samples do not include building the key.
    const QString translationKey = IndonesianTranslation(IndonesianTranslation::kemenag).rawValue();
    std::vector<double> engineSamples;
    std::vector<double> indexSamples;
    for (auto _ : state) {
        const SearchEngine engine(data->store(), index, data->translations(), contents, data->morphology());
        // Both languages feed one sample list, so 20 iterations give 40 engine samples and the
        // median mixes Arabic and Indonesian.
        for (const QString& query : {arabic, indonesian}) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(engine.search(query, SearchScope::all, IndonesianTranslation::kemenag));
            engineSamples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        QElapsedTimer timer;
        timer.start();
        // Splitting the prefix into tokens happens inside the timed span, here and for the
        // translation. The limit is the engine's own constant.
        benchmark::DoNotOptimize(
            index->searchArabic(ArabicText::searchTokens(arabic), SearchEngine::ayahLimit));
        indexSamples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.start();
        benchmark::DoNotOptimize(index->searchTranslation(translationKey, LatinText::searchTokens(indonesian),
                                                          SearchEngine::ayahLimit));
        indexSamples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["p50_ms"] = percentile(engineSamples, 0.5);
    state.counters["p95_ms"] = percentile(engineSamples, 0.95);
    state.counters["index_p50_ms"] = percentile(indexSamples, 0.5);
}
// The largest argument, 89, exceeds both texts (65 and 85 characters), so the last run searches
// them whole.
BENCHMARK(searchByLength)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(8)
    ->Arg(13)
    ->Arg(21)
    ->Arg(34)
    ->Arg(55)
    ->Arg(89)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The fixed iteration count keeps the number of samples behind each percentile the same on fast
// and slow machines.
BENCHMARK(searchArabic)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(searchIndonesian)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(searchReferences)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(searchRoots)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// A core application is enough here, since these benchmarks create no widgets and paint nothing.
int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
