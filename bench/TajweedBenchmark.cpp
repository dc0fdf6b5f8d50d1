// Times the tajweed page path: loading the tajweed words of a two-page spread from a full-size store, and
// building the runs, shaping and drawing one page of tajweed words (warm). Words are the real words of the
// QUL export named by TARVILO_QUL_EXPORT (uthmani-wbw), with generated spans; the font is the export's
// tajweed font. Without the export the benchmarks skip.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=../shared/data/qul QT_QPA_PLATFORM=offscreen build-bench/bench/TajweedBenchmark

#include "BenchmarkMain.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "platform/QtFontRegistrar.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/tajweed/MushafTajweedLayer.h"
#include "reader/tajweed/TajweedColoring.h"
#include "reader/tajweed/TajweedFontRegistry.h"
#include "reader/tajweed/TajweedRunLayout.h"
#include "support/RealMushafEdition.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tarvilo;

namespace {

// 83,668 / 604 is about 138.5, rounded up to 139. Pages are therefore even slices of the word ids,
// not the real page breaks.
constexpr qint64 kWordsPerPage = 139; // 83,668 words over 604 pages

// Built once and shared by the benchmarks below, so parsing the export and filling the store stay
// outside the timed loops. `ready` turns true only at the end of the constructor; a benchmark that
// finds it false skips.
struct Fixture {
    // Declared before `store` and so destroyed after it: the fixture lets go of the database
    // before the folder holding it is removed.
    QTemporaryDir dir;
    std::shared_ptr<SQLiteTajweedStore> store;
    std::vector<TajweedWord> words;
    bool ready = false;

    Fixture() {
        const QString folder = test::qulExportFolder();
        QFile file(QDir(folder).filePath(QStringLiteral("uthmani-wbw/uthmani.json")));
        // With an empty folder name QDir stands for the current directory, so that case is ruled
        // out before the file is opened.
        if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            return;
        }
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QJsonObject entry = it.value().toObject();
            // The three zeros are surah, ayah and position, filled in below from the entry's key.
            TajweedWord word{entry.value(QStringLiteral("id")).toInteger(),  0, 0, 0, it.key(),
                             entry.value(QStringLiteral("text")).toString(), {}};
            const auto clusters = TajweedColoring::clusters(TajweedColoring::scalars(word.text));
            const auto& classes = TajweedSourceClasses::allCases();
            if (!clusters.empty()) {
                // The id picks both the cluster and the class, so the spans vary from word to word
                // yet are the same on every run. For example, id 7 in a word of 3 clusters marks
                // cluster 7 % 3 = 1. A word without clusters gets no span.
                const auto& cluster = clusters[static_cast<std::size_t>(word.wordId) % clusters.size()];
                word.spans.push_back({word.location, cluster.start, cluster.end,
                                      classes[static_cast<std::size_t>(word.wordId) % classes.size()]});
            }
            // A key such as "2:255:3" gives surah 2, ayah 255, position 3. A missing part reads as
            // 0, since value() then returns an empty string.
            const QStringList parts = it.key().split(QLatin1Char(':'));
            word.surah = parts.value(0).toLongLong();
            word.ayah = parts.value(1).toLongLong();
            word.position = parts.value(2).toLongLong();
            words.push_back(std::move(word));
        }
        // QJsonObject iterates its keys in string order, where "10:1:1" comes before "2:1:1". The
        // drawing benchmark cuts its page out of `words` by index, so the words have to be in id
        // order.
        std::sort(words.begin(), words.end(),
                  [](const auto& a, const auto& b) { return a.wordId < b.wordId; });
        store = std::make_shared<SQLiteTajweedStore>(dir.filePath(QStringLiteral("tajweed.sqlite")), false);
        store->replaceAll(TajweedDataset{words},
                          {QStringLiteral("bench.json"), QString(32, u'0'), QDateTime::currentDateTimeUtc()},
                          2);
        ready = true;
    }

    /// Page `number`'s content: its share of the word ids on one line each of 15.
    MushafPageContent page(qint64 number) const {
        std::vector<MushafPageContent::Line> lines;
        // Pages count from 1 and so do ids: page 1 starts at id 1, page 300 at 299 * 139 + 1 =
        // 41562.
        const qint64 first = (number - 1) * kWordsPerPage + 1;
        for (qint64 line = 0; line < 15; ++line) {
            std::vector<MushafWord> lineWords;
            for (qint64 id = first + line * kWordsPerPage / 15; id < first + (line + 1) * kWordsPerPage / 15;
                 ++id) {
                MushafWord word;
                word.id = id;
                lineWords.push_back(word);
            }
            lines.push_back({line + 1, MushafPageContent::Ayah{std::move(lineWords), false}});
        }
        MushafPageContent content;
        content.number = number;
        content.lines = std::move(lines);
        return content;
    }
};

Fixture& fixture() {
    static Fixture shared;
    return shared;
}

void BM_LoadWordsOfASpread(benchmark::State& state) {
    Fixture& data = fixture();
    if (!data.ready) {
        state.SkipWithError("TARVILO_QUL_EXPORT is not set");
        return;
    }
    // Two neighbouring pages, 278 consecutive ids, put together before timing starts.
    const std::vector<MushafPageContent> spread{data.page(300), data.page(301)};
    for (auto _ : state) {
        // The filter accepts every word, so the time holds no check of what the font covers.
        TajweedWordMap words =
            MushafTajweedLayer::loadWords(spread, *data.store, [](const TajweedWord&) { return true; });
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_LoadWordsOfASpread)->Unit(benchmark::kMillisecond);

void BM_RunsShapeAndDrawOnePage(benchmark::State& state) {
    Fixture& data = fixture();
    if (!data.ready) {
        state.SkipWithError("TARVILO_QUL_EXPORT is not set");
        return;
    }
    // Local statics, because fonts need the application object, which does not exist before main.
    // They also keep the font registered once although the library may call this function several
    // times. The registry uses the registrar, so the registrar comes first and is destroyed last.
    static QtFontRegistrar registrar;
    static TajweedFontRegistry registry(TajweedSourceFiles(test::qulExportFolder()).font, registrar);
    const std::optional<QString> name = registry.fontName();
    if (!name) {
        state.SkipWithError("the tajweed font does not register");
        return;
    }
    const QFont font = MushafNamedFont::font(*name, 28, registrar);
    // Indexes count from 0, so this is the slice that page() would number 301: 41700 up to but not
    // including 41839. `words` must hold at least 41,839 entries.
    const std::vector<TajweedWord> page(data.words.begin() + 300 * kWordsPerPage,
                                        data.words.begin() + 301 * kWordsPerPage);
    QImage image(QSize(800, 1200), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Made anew in each pass, so it ends before the next one opens on the same image; an image
        // takes one active painter at a time. The image is not cleared in between.
        QPainter painter(&image);
        qreal x = 780;
        qreal y = 10;
        for (const TajweedWord& word : page) {
            // Runs and layout are made inside the loop on purpose: shaping is part of what is
            // timed.
            const TajweedRunLayout layout(TajweedText::runs(word, false, std::nullopt), font);
            x -= layout.size().width();
            // Words go from right to left, `x` being the left edge of the current one. At x = 40 a
            // word 60 wide would land at -20, so it moves to 780 - 60 = 720 on the next line, 56
            // lower.
            if (x < 0) {
                x = 780 - layout.size().width();
                y += 56;
            }
            layout.draw(painter, QPointF(x, y), TarviloTheme::light);
            x -= 8;
        }
    }
}
BENCHMARK(BM_RunsShapeAndDrawOnePage)->Unit(benchmark::kMillisecond);

/// A real page of the default edition with its tajweed layer, laid out and painted as the page view does:
/// the scene is made again (as at every highlight change) with the words already shaped once.
void BM_TajweedPageSceneAndPaint(benchmark::State& state) {
    Fixture& data = fixture();
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (!data.ready || edition == nullptr) {
        state.SkipWithError("TARVILO_QUL_EXPORT is not set");
        return;
    }
    // The scene draws through the process's registrar.
    static TajweedFontRegistry registry(TajweedSourceFiles(test::qulExportFolder()).font);
    const std::optional<QString> name = registry.fontName();
    if (!name) {
        state.SkipWithError("the tajweed font does not register");
        return;
    }
    // Kept across repeated calls of this function, so fonts opened by an earlier call stay open.
    static const std::shared_ptr<MushafPageFontRegistry> fonts = edition->makeFonts();
    MushafPageInputs inputs;
    inputs.content = edition->page(300);
    inputs.scale = 1.5;
    auto layer = std::make_shared<MushafTajweedLayer>();
    layer->fontName = *name;
    // Only words whose text the tajweed font covers pass the filter, so the `tajweedWords` counter
    // can be lower than the page's word count.
    layer->words = MushafTajweedLayer::loadWords(
        {inputs.content}, *data.store, [](const TajweedWord& word) { return registry.covers(word.text); });
    inputs.tajweed = layer;
    QImage image(QSize(760, 1080), QImage::Format_ARGB32_Premultiplied);
    MushafPageScene::make(inputs, fonts.get()); // warm: fonts opened, words shaped
    for (auto _ : state) {
        const MushafPageScene scene = MushafPageScene::make(inputs, fonts.get());
        QPainter painter(&image);
        scene.paint(painter);
    }
    state.counters["tajweedWords"] = static_cast<double>(layer->words.size());
}
BENCHMARK(BM_TajweedPageSceneAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts and text painting need a QGuiApplication; a QCoreApplication would not do here.
int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
