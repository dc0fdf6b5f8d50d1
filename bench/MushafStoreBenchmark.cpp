// Times page reads and Arabic search keys over a generated full-size store (604 pages, 83,668 words), and a
// page read from the real default edition beside the same statement run straight on the SQLite C API
// (prepared once, every column of every row read); the real edition needs TARVILO_QUL_EXPORT.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   build-bench/bench/MushafStoreBenchmark

#include "BenchmarkStatistics.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/text/ArabicText.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RealMushafEdition.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sqlite3.h>

using namespace tarvilo;
using tarvilo::bench::quantile;

namespace {

// These three sizes fix the generated edition: 604 pages of 15 lines make 9,060 lines, over which
// the 83,668 words are spread. `pageRead` also wraps at `kPages`, so it stays within the pages
// that were generated.
constexpr qint64 kPages = 604;
constexpr qint64 kLinesPerPage = 15;
constexpr qint64 kWords = 83668;

const QString kSampleWords[] = {
    QStringLiteral("بِسْمِ"),   QStringLiteral("ٱللَّهِ"), QStringLiteral("ٱلرَّحْمَٰنِ"), QStringLiteral("ٱلرَّحِيمِ"),
    QStringLiteral("ٱلْحَمْدُ"), QStringLiteral("لِلَّهِ"),  QStringLiteral("رَبِّ"),     QStringLiteral("ٱلْعَٰلَمِينَ"),
};

/// 114 surahs with their real verse counts, every ayah 13 or 14 words, packed into 15 ayah lines a page.
MushafDataset fullSizeDataset() {
    MushafDataset dataset;
    dataset.surahs = test::allMushafSurahs();
    // The ayahs are counted before any is made, because each ayah's share of `kWords` depends on
    // the total.
    qint64 ayahCount = 0;
    for (const MushafSurah& surah : dataset.surahs) {
        ayahCount += surah.versesCount;
    }
    qint64 wordId = 0;
    qint64 ayahId = 0;
    const qint64 baseWords = kWords / ayahCount;
    // The remainder goes out one word at a time to the earliest ayahs, so the word count comes out
    // at exactly `kWords`. With 6,236 ayahs the base is 13 and 2,600 words are left over: the
    // first 2,600 ayahs get 14 words and the rest 13.
    qint64 extra = kWords % ayahCount;
    for (const MushafSurah& surah : dataset.surahs) {
        for (qint64 number = 1; number <= surah.versesCount; ++number) {
            MushafAyah ayah;
            ayah.id = ++ayahId;
            ayah.surah = surah.number;
            ayah.ayah = number;
            ayah.verseKey = QStringLiteral("%1:%2").arg(surah.number).arg(number);
            ayah.wordsCount = baseWords + (extra-- > 0 ? 1 : 0);
            QStringList text;
            for (qint64 position = 1; position <= ayah.wordsCount; ++position) {
                MushafWord word;
                word.id = ++wordId;
                word.surah = surah.number;
                word.ayah = number;
                word.position = position;
                word.location = QStringLiteral("%1:%2").arg(ayah.verseKey).arg(position);
                // The code depends only on the position in the ayah, so it repeats from ayah to
                // ayah: position 1 gives U+FB52, position 14 gives U+FB5F.
                word.glyphCode = QString(QChar(0xFB51 + static_cast<int>(position)));
                word.text = kSampleWords[position % std::size(kSampleWords)];
                text.append(word.text);
                dataset.words.push_back(word);
            }
            ayah.text = text.join(QLatin1Char(' '));
            dataset.ayahs.push_back(std::move(ayah));
        }
    }
    // Lines are cut by word id alone, so a line can end in the middle of an ayah.
    const qint64 lines = kPages * kLinesPerPage;
    qint64 first = 1;
    for (qint64 index = 0; index < lines; ++index) {
        // Multiplying before dividing spreads the rounding, so lines hold 9 or 10 words: the first
        // ends at word 9, the second at 18, the fifth holds 37 to 46. The last line ends at
        // exactly `kWords`, and since each line starts one past the previous end, no word is
        // skipped or repeated.
        const qint64 last = (index + 1) * kWords / lines;
        MushafLine line;
        line.pageNumber = index / kLinesPerPage + 1;
        line.lineNumber = index % kLinesPerPage + 1;
        line.type = MushafLineType::ayah;
        line.firstWordId = first;
        line.lastWordId = last;
        dataset.lines.push_back(line);
        first = last + 1;
    }
    return dataset;
}

struct Fixture {
    Fixture() {
        store = test::createMushafDatabase(dir.filePath(QStringLiteral("mushaf.sqlite")), fullSizeDataset());
    }
    // Declared before `store` so that it is destroyed after it: the fixture lets go of the
    // database before its folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<SQLiteMushafStore> store;
};

Fixture& fixture() {
    // Built on the first call and then shared. Callers ask for it before their timing loop, so
    // building the database is not measured.
    static Fixture instance;
    return instance;
}

void pageRead(benchmark::State& state) {
    auto& store = *fixture().store;
    qint64 number = 1;
    for (auto _ : state) {
        auto page = store.page(number);
        benchmark::DoNotOptimize(page);
        // Wraps from 604 back to 1, as page numbers start at 1.
        number = number % kPages + 1;
    }
}
BENCHMARK(pageRead)->Unit(benchmark::kMicrosecond);

/// Pages 1 to 604 of the real edition in turn, each read through the store and then by the bare C API with
/// the store's statement prepared once; the benchmark's time is the store's, the counters hold both medians
/// in microseconds and their ratio.
void realPageReadBesideRawSQLite(benchmark::State& state) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return;
    }
    SQLiteMushafStore store(edition->databasePath(), true);
    sqlite3* database = nullptr;
    sqlite3_open_v2(edition->databasePath().toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = SQLiteMushafStore::pageSQL().toUtf8();
    if (sqlite3_prepare_v2(database, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        state.SkipWithError("the page statement does not prepare");
        sqlite3_close(database);
        return;
    }
    // Adding up every column makes the raw read fetch each value. Only TEXT columns are read
    // through a pointer; a NULL goes to the integer branch, where SQLite gives 0.
    const auto rawRead = [statement](qint64 page) {
        sqlite3_bind_int64(statement, 1, page);
        qint64 sum = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                    sum +=
                        sqlite3_column_text(statement, column)[0] + sqlite3_column_bytes(statement, column);
                } else {
                    sum += sqlite3_column_int64(statement, column);
                }
            }
        }
        // SQLite refuses a new binding on a statement that has been stepped and not reset, so the
        // next page depends on this.
        sqlite3_reset(statement);
        return sum;
    };
    using Clock = std::chrono::steady_clock;
    std::vector<double> storeTimes;
    std::vector<double> rawTimes;
    qint64 page = 1;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // The returned page is a temporary destroyed at the end of this statement, so freeing it
        // counts towards the store's time.
        benchmark::DoNotOptimize(store.page(page));
        const Clock::time_point between = Clock::now();
        benchmark::DoNotOptimize(rawRead(page));
        const Clock::time_point end = Clock::now();
        const double storeSeconds = std::chrono::duration<double>(between - start).count();
        storeTimes.push_back(storeSeconds * 1e6);
        rawTimes.push_back(std::chrono::duration<double>(end - between).count() * 1e6);
        // Manual timing takes seconds, while the two vectors hold microseconds. The raw read and
        // the bookkeeping stay out of the reported time.
        state.SetIterationTime(storeSeconds);
        page = page % 604 + 1;
    }
    // The statement goes first, because `sqlite3_close` does not close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(database);
    const double storeMedian = quantile(storeTimes, 0.5);
    const double rawMedian = quantile(rawTimes, 0.5);
    state.counters["store_median_us"] = storeMedian;
    state.counters["raw_median_us"] = rawMedian;
    // A ratio of 1.5 means the store takes half as long again as the bare read; 0 stands for no
    // usable raw median.
    state.counters["ratio"] = rawMedian > 0 ? storeMedian / rawMedian : 0;
}
// 6,040 iterations are ten full rounds of the 604 pages, so each page weighs equally in both
// medians.
BENCHMARK(realPageReadBesideRawSQLite)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6040);

// The page is read once, outside the loop, so only key making is timed. One iteration covers the
// whole page: generated page 300 spans words 41,419 to 41,556, which is 138 keys.
void arabicSearchKeyOfAPage(benchmark::State& state) {
    const auto page = fixture().store->page(300);
    for (auto _ : state) {
        for (const MushafLine& line : page->lines) {
            for (const MushafWord& word : line.words) {
                auto key = ArabicText::searchKey(word.text);
                benchmark::DoNotOptimize(key);
            }
        }
    }
}
BENCHMARK(arabicSearchKeyOfAPage)->Unit(benchmark::kMicrosecond);

// Makes one key from a whole ayah's text, spaces included. The text is the generated one: 2:255 is
// the 262nd ayah, so it has 14 sample words.
void arabicSearchKeyOfAnAyah(benchmark::State& state) {
    const auto ayah = fixture().store->ayah(2, 255);
    for (auto _ : state) {
        auto key = ArabicText::searchKey(ayah->text);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(arabicSearchKeyOfAnAyah)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
