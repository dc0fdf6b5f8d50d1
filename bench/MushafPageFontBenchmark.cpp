// Times measuring, laying out and drawing one full mushaf page of the default edition, cold (fonts not yet
// registered or opened, caches empty) and warm (everything served from the caches):
//   - with its per-page font (the registry, text widths and line layout, words drawn as text);
//   - in a colour font (words shaped into palette layers once, then filled), here the system's colour Quran
//     font with the words' Uthmani text, since the default edition has no colour fonts.
// Needs TARVILO_QUL_EXPORT (its layout, text and page fonts); the colour runs need fonts-hosny-amiri.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   TARVILO_QUL_EXPORT=... QT_QPA_PLATFORM=offscreen build-bench/bench/MushafPageFontBenchmark

#include "BenchmarkMain.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafColorGlyphFont.h"
#include "reader/mushaf/MushafColorGlyphPalette.h"
#include "reader/mushaf/MushafColorGlyphRasterCache.h"
#include "reader/mushaf/MushafColorGlyphWordView.h"
#include "reader/mushaf/MushafLineLayout.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/mushaf/MushafPageRow.h"
#include "reader/mushaf/MushafTextWidthCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace tarvilo;

namespace {

// Both fonts draw this one page, so their figures come from the same lines and words.
constexpr qint64 kPage = 50;
const QString kColourFontFile =
    QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuranColored.ttf");
// The name the colour font is opened by once its file is registered. It has to belong to the face
// in the file above, so the two constants change together.
const QString kColourFontName = QStringLiteral("AmiriQuranColored-Regular");

/// The page's ayah lines as drawn: each line's words in reading order.
struct Page {
    qint64 number = 0;
    std::vector<std::vector<MushafWord>> lines;
    // Runs parallel to lines: page() appends to both at once, and the drawing reads both with one
    // index.
    std::vector<bool> centred;
    QString fontsFolder;
};

/// The default edition imported from the export once per run; none when there is no export.
const std::optional<Page>& page() {
    // Worked out at the first call and kept, a missing export included, so later benchmarks and
    // repetitions neither import again nor look for the folder again.
    static const std::optional<Page> loaded = []() -> std::optional<Page> {
        const QString folder = qEnvironmentVariable("TARVILO_QUL_EXPORT");
        if (!QFileInfo(folder).isDir()) {
            return std::nullopt;
        }
        // Static, so the folder holding the database stays until the program ends and is then
        // removed.
        static QTemporaryDir dir;
        auto store =
            std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
        VarozaVmporter(store).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                        QDateTime::currentDateTimeUtc());
        const MushafPageContent content =
            MushafPageContent::load(kPage, *store, MushafLayoutEdition::madinah1405);
        Page result;
        result.number = content.number;
        result.fontsFolder = QDir(folder).filePath(QStringLiteral("font-qpc-v1/x"));
        // Rows of other kinds are dropped and leave no gap: an ayah line that follows one other
        // row gets index 0 and is drawn at the top of the canvas.
        for (const MushafPageRow& row : content.displayRows()) {
            if (const auto* ayah = MushafPageContent::ayahLine(row.kind)) {
                result.lines.push_back(ayah->words);
                result.centred.push_back(ayah->isCentered);
            }
        }
        return result;
    }();
    return loaded;
}

const MushafPageMetrics kMetrics = [] {
    MushafPageMetrics metrics;
    metrics.scale = 2;
    return metrics;
}();

// The fractional page size is cut to whole pixels. Premultiplied ARGB is a format that QPainter's
// raster engine draws into quickly.
QImage canvas() {
    QImage image(static_cast<int>(kMetrics.pageWidth()), static_cast<int>(kMetrics.pageHeight()),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

/// Measures, fits and draws every ayah line of the page with its page font, as the page view does.
void drawWithPageFont(const Page& content, MushafPageFontRegistry& registry, QImage& image) {
    // Without a name for the page's font nothing is drawn and the image stays as it was.
    const std::optional<QString> name = registry.fontName(content.number);
    if (!name) {
        return;
    }
    // This cache is shared by the whole process, which is why the cold run has to clear it before
    // each draw.
    MushafTextWidthCache& widths = MushafTextWidthCache::shared();
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const qreal lineWidth = kMetrics.textBlockWidth();
    const qreal left = (kMetrics.pageWidth() - lineWidth) / 2;
    for (std::size_t index = 0; index < content.lines.size(); ++index) {
        std::vector<qreal> unitWidths;
        for (const MushafWord& word : content.lines[index]) {
            unitWidths.push_back(widths.unitWidth(word.glyphCode, *name));
        }
        // The widths are per unit of font size, so one size fits the whole line and each word's
        // width follows by multiplying: a unit width of 1.5 at size 40 gives 60.
        const qreal size = MushafLineLayout::fittedFontSize(unitWidths, kMetrics.wordFontSize(), lineWidth,
                                                            kMetrics.naturalWordGap());
        std::vector<qreal> wordWidths;
        for (const qreal unit : unitWidths) {
            wordWidths.push_back(unit * size);
        }
        const std::vector<qreal> offsets = MushafLineLayout::offsets(
            wordWidths, lineWidth, content.centred[index], kMetrics.naturalWordGap());
        // The words are placed by the unrounded size, while the font takes the nearest whole one:
        // a fitted 41.6 is drawn at 42.
        painter.setFont(MushafNamedFont::font(*name, qRound(size)));
        // drawText takes the baseline, set three quarters down the line's band: with a line height
        // of 100, the line at index 2 has its baseline at 275.
        const qreal baseline = kMetrics.lineHeight() * (static_cast<qreal>(index) + 0.75);
        for (std::size_t word = 0; word < offsets.size(); ++word) {
            // Offsets count from the right edge of the text block, as the words run right to left,
            // while drawing starts at a word's left edge. With left 50, line width 900, offset 100
            // and word width 80, x is 770.
            const qreal x = left + lineWidth - offsets[word] - wordWidths[word];
            painter.drawText(QPointF(x, baseline), content.lines[index][word].glyphCode);
        }
    }
}

/// Shapes (once per font) and fills every word of the page in the colour font, as the colour page does.
void drawWithColourFont(const Page& content, MushafColorGlyphFont& font, QImage& image) {
    QPainter painter(&image);
    const qreal size = kMetrics.wordFontSize();
    // The view takes a shared pointer, but the caller owns the font, so the deleter does nothing.
    // The font must outlive this pointer and the views made with it.
    const std::shared_ptr<const MushafColorGlyphFont> shared(&font, [](const MushafColorGlyphFont*) {});
    const int palette = MushafColorGlyphPalette::index(TarviloThemeID::light, true);
    const qreal lineWidth = kMetrics.textBlockWidth();
    const qreal left = (kMetrics.pageWidth() - lineWidth) / 2;
    for (std::size_t index = 0; index < content.lines.size(); ++index) {
        // These pointers are held while the rest of the line is shaped, so the references shape()
        // returns must stay valid across further calls.
        std::vector<const MushafColorGlyphWordShape*> shapes;
        std::vector<qreal> wordWidths;
        for (const MushafWord& word : content.lines[index]) {
            shapes.push_back(&font.shape(word.text));
            // Shapes are measured at the reference size and scaled down or up: were that 1000, a
            // width of 500 at size 40 would become 20. The size is not fitted to the line here,
            // unlike with the page font.
            wordWidths.push_back(shapes.back()->width * size / MushafColorGlyphFont::referenceSize);
        }
        const std::vector<qreal> offsets = MushafLineLayout::offsets(
            wordWidths, lineWidth, content.centred[index], kMetrics.naturalWordGap());
        for (std::size_t word = 0; word < offsets.size(); ++word) {
            const MushafColorGlyphWordView view{
                *shapes[word], shared,    size,         kMetrics.lineHeight(),
                palette,       Qt::black, std::nullopt, content.lines[index][word].text};
            const qreal x = left + lineWidth - offsets[word] - wordWidths[word];
            // The view is given the top of the line's band and the line height, not a baseline:
            // with a height of 100, index 2 starts at 200.
            view.paint(painter, QPointF(x, kMetrics.lineHeight() * static_cast<qreal>(index)));
        }
    }
}

// Callers must return on false, since they dereference page() afterwards. The first call also does
// the import, which keeps it out of the timed loops.
bool ready(benchmark::State& state) {
    if (!page()) {
        state.SkipWithError("TARVILO_QUL_EXPORT does not name a QUL export folder");
        return false;
    }
    return true;
}

void pageFontCold(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    const auto provider = std::make_shared<DirectoryMushafPageFontProvider>(page()->fontsFolder);
    for (auto _ : state) {
        state.PauseTiming();
        MushafTextWidthCache::shared().clear();
        QImage image = canvas();
        state.ResumeTiming();
        // A new registry for each iteration starts with no page font registered, so registering is
        // part of the time.
        MushafPageFontRegistry registry(provider, 6, {1});
        drawWithPageFont(*page(), registry, image);
        // Undoes the registration so that the next iteration is cold again; this too is timed.
        registry.unregisterAll();
    }
}
// The fixed count gives 20 cold draws in each of the 5 repetitions, instead of letting the library
// choose how many.
BENCHMARK(pageFontCold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void pageFontWarm(benchmark::State& state) {
    if (!ready(state)) {
        return;
    }
    MushafPageFontRegistry registry(std::make_shared<DirectoryMushafPageFontProvider>(page()->fontsFolder), 6,
                                    {1});
    QImage image = canvas();
    // This untimed draw fills the registry and the width cache, so the loop meets both warm.
    drawWithPageFont(*page(), registry, image);
    image.save(QDir::temp().filePath(QStringLiteral("tarvilo-bench-page-font.png")));
    for (auto _ : state) {
        drawWithPageFont(*page(), registry, image);
    }
}
BENCHMARK(pageFontWarm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// On none the skip is already reported and the caller just returns; otherwise the caller must
// unregister the font when done.
std::optional<MushafPageFontRegistry::Registration> colourFont(benchmark::State& state) {
    if (!ready(state)) {
        return std::nullopt;
    }
    auto registration =
        QFile::exists(kColourFontFile) ? MushafPageFontRegistry::registerFont(kColourFontFile) : std::nullopt;
    if (!registration) {
        state.SkipWithError("the colour Quran font (fonts-hosny-amiri) is not available");
    }
    return registration;
}

void colourFontCold(benchmark::State& state) {
    const auto registration = colourFont(state);
    if (!registration) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MushafColorGlyphRasterCache::shared().clear();
        QImage image = canvas();
        state.ResumeTiming();
        // Shapes are kept by the font object, so opening it anew makes each iteration shape the
        // words again. The file itself was registered before the loop, so that cost is not in this
        // figure.
        const auto font = MushafColorGlyphFont::open(kColourFontName);
        drawWithColourFont(*page(), *font, image);
    }
    MushafPageFontRegistry::unregisterFont(*registration);
}
BENCHMARK(colourFontCold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void colourFontWarm(benchmark::State& state) {
    const auto registration = colourFont(state);
    if (!registration) {
        return;
    }
    const auto font = MushafColorGlyphFont::open(kColourFontName);
    QImage image = canvas();
    // Shapes the words and fills the caches before timing; the loop must go on using this same
    // font object to stay warm.
    drawWithColourFont(*page(), *font, image);
    image.save(QDir::temp().filePath(QStringLiteral("tarvilo-bench-colour-font.png")));
    for (auto _ : state) {
        drawWithColourFont(*page(), *font, image);
    }
    MushafPageFontRegistry::unregisterFont(*registration);
}
BENCHMARK(colourFontWarm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Fonts and text drawing need a QGuiApplication, so it has to exist before the first benchmark
// runs.
int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
