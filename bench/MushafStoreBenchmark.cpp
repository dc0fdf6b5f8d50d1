// Times page reads and Arabic search keys over a generated full-size store (604 pages, 83,668 words).
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   build-bench/bench/MushafStoreBenchmark

#include "data/mushaf/SQLiteMushafStore.h"
#include "data/text/ArabicText.h"
#include "support/MushafDatabaseBuilder.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tarvilo;

namespace {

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
    qint64 ayahCount = 0;
    for (const MushafSurah& surah : dataset.surahs) {
        ayahCount += surah.versesCount;
    }
    qint64 wordId = 0;
    qint64 ayahId = 0;
    const qint64 baseWords = kWords / ayahCount;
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
                word.glyphCode = QString(QChar(0xFB51 + static_cast<int>(position)));
                word.text = kSampleWords[position % std::size(kSampleWords)];
                text.append(word.text);
                dataset.words.push_back(word);
            }
            ayah.text = text.join(QLatin1Char(' '));
            dataset.ayahs.push_back(std::move(ayah));
        }
    }
    const qint64 lines = kPages * kLinesPerPage;
    qint64 first = 1;
    for (qint64 index = 0; index < lines; ++index) {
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
    QTemporaryDir dir;
    std::shared_ptr<SQLiteMushafStore> store;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void pageRead(benchmark::State& state) {
    auto& store = *fixture().store;
    qint64 number = 1;
    for (auto _ : state) {
        auto page = store.page(number);
        benchmark::DoNotOptimize(page);
        number = number % kPages + 1;
    }
}
BENCHMARK(pageRead)->Unit(benchmark::kMicrosecond);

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
