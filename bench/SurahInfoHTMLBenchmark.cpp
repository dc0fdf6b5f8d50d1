// Times reading an introduction-shaped HTML fragment of about 100 KB (headings, paragraphs with bold and
// italic words and entities, translation quotes, lists) into blocks, as the surah information sheet and
// HTML tafsir do for every passage shown. Target: under 5 ms per parse in a release build.
//
// Then fragments of 1 MB built to hit a worst case (unclosed tags and comments, entities without an end,
// blank bold runs, bold markers, empty blocks), each reported beside an introduction of the same size parsed
// in the same run ("Reference"). Target: every shape well under a second per parse, within a small factor
// of the reference: the parser's work grows linearly with any input.
//   cmake -B build-rel -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-rel
//   build-rel/bench/SurahInfoHTMLBenchmark

#include "data/surahinfo/SurahInfoHTML.h"

#include <benchmark/benchmark.h>

using namespace tarvilo;

namespace {

QString introduction(qsizetype targetSize) {
    QString html;
    int section = 0;
    while (html.size() < targetSize) {
        ++section;
        html += QStringLiteral("<h2>Bagian %1</h2>\n").arg(section);
        html += QStringLiteral(
            "<p>Surah ini diturunkan di <b>Makkah</b> &amp; terdiri atas beberapa ayat. Para ulama "
            "menyebutnya dengan <em>nama lain</em> &ndash; di antaranya &ldquo;Pembuka&rdquo; dan "
            "&ldquo;Induk Kitab&rdquo;&hellip; Ia dibaca pada setiap rakaat shalat.<br>\n"
            "Kandungannya meliputi **tauhid**, ibadah dan permohonan petunjuk.</p>\n");
        html += QStringLiteral("<p class=\"arabic translation\">Segala puji bagi Allah, Tuhan semesta "
                               "alam &#x2014; Yang Maha Pengasih lagi Maha Penyayang.</p>\n");
        html += QStringLiteral("<ul>\n<li>Pujian kepada Allah</li>\n<li>Pengakuan <i>hari "
                               "pembalasan</i></li>\n<li><p>Permohonan</p><p>petunjuk</p></li>\n</ul>\n");
        html += QStringLiteral("<ol><li>Pertama</li><li>Kedua</li></ol><!-- catatan -->\n");
    }
    return html;
}

void BM_SurahInfoHTMLParse(benchmark::State& state) {
    const QString html = introduction(100 * 1024);
    std::size_t blocks = 0;
    for (auto _ : state) {
        const std::vector<SurahInfoBlock> parsed = SurahInfoHTML::parse(html);
        blocks = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    state.counters["blocks"] = double(blocks);
    state.counters["characters"] = double(html.size());
}
BENCHMARK(BM_SurahInfoHTMLParse)->Unit(benchmark::kMillisecond);

constexpr qsizetype kHostileSize = 1024 * 1024;

/// `unit` repeated to about a megabyte.
QString repeatedToSize(const QString& unit) {
    return unit.repeated(std::max<qsizetype>(1, kHostileSize / unit.size()));
}

void parseRepeatedly(benchmark::State& state, const QString& html) {
    for (auto _ : state) {
        const std::vector<SurahInfoBlock> parsed = SurahInfoHTML::parse(html);
        benchmark::DoNotOptimize(parsed.data());
    }
    state.counters["characters"] = double(html.size());
    state.SetBytesProcessed(state.iterations() * html.size() * qsizetype(sizeof(QChar)));
}

void BM_SurahInfoHTMLHostile(benchmark::State& state, const char16_t* unit) {
    parseRepeatedly(state, repeatedToSize(QString::fromUtf16(unit)));
}

void BM_SurahInfoHTMLHostileReference(benchmark::State& state) {
    parseRepeatedly(state, introduction(kHostileSize));
}

BENCHMARK(BM_SurahInfoHTMLHostileReference)->Name("BM_SurahInfoHTMLHostile/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, BlankBoldRuns, u"<b> </b> ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, BoldMarkers, u"<b>**</b>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, UnclosedTagsWithQuotes, u"<a'")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, UnclosedTags, u"<b")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, UnclosedComments, u"<!-- >")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, EntitiesWithoutEnd, u"&#x4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, EmptyParagraphs, u"<p></p>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, ListItems, u"<li>x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, NestedBold, u"<b>")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahInfoHTMLHostile, Breaks, u"<br>")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
