// Times the study panel over the real default edition and translation, a full-size generated study database
// and a 30 KB passage of 2:255 in the default tafsir, each beside a reference measured in the same run:
// - opening the panel to its first paint (built, loaded, painted) against the four content builders alone;
//   target ≤ 30 ms warm;
// - a text-size change (the translation and the passage laid out again and painted) against laying the
//   passage's text out alone; target ≤ 16 ms;
// - a keystroke in the note (the editor and the note's save scheduled) against a keystroke in a bare text
//   box; target ≤ 2 ms; the counter "writesBeforeDelay" stays 0 (nothing reaches the library within 0.6 s).
// Needs TARVILO_QUL_EXPORT and TARVILO_QURANENC_DATA; says so and runs nothing without them.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench --target StudyPanelBenchmark
//   TARVILO_QUL_EXPORT=... TARVILO_QURANENC_DATA=... build-bench/bench/StudyPanelBenchmark

#include "BenchmarkMain.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "platform/Localization.h"
#include "reader/library/NoteEditor.h"
#include "reader/library/NoteLibrary.h"
#include "reader/tafsir/SameThemeContent.h"
#include "reader/tafsir/SimilarAyahContent.h"
#include "study/NotesTabView.h"
#include "study/TadabburPanel.h"
#include "support/SearchRealData.h"
#include "support/StudyContentFixtures.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QApplication>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvilo;


namespace {

/// The real stores with the study content of 2:255 and a default tafsir whose passage on it is 30 KB.
struct Study {
    QTemporaryDir folder;
    const test::SearchRealData* real = test::SearchRealData::shared();
    std::shared_ptr<SQLiteTafsirStore> tafsir;
    std::shared_ptr<SQLiteLibraryStore> library;
    std::unique_ptr<NoteLibrary> notes;
    TableOfContents contents;

    Study() {
        if (!real) {
            return;
        }
        Localization::install(*qApp, QStringLiteral("id"));
        tafsir = test::fullTafsirStore(folder.filePath(QStringLiteral("tafsir.sqlite")), real->store()->ayahLocations(),
                                       {2, 255});
        QString passage;
        for (int line = 1; passage.size() < 30 * 1024; ++line) {
            passage += QStringLiteral("Paragraf %1: Allah, tidak ada tuhan selain Dia, Yang Mahahidup, Yang terus "
                                      "menerus mengurus makhluk-Nya; الْحَيُّ الْقَيُّومُ tidak mengantuk dan tidak "
                                      "tidur.\n")
                           .arg(line);
        }
        tafsir->replaceTafsir({QStringLiteral("panjang"), QStringLiteral("Tafsir Panjang"), QStringLiteral("id"),
                               QString(), 1, TafsirTextFormat::plain, true},
                              {{QStringLiteral("panjang"), {2, 255}, {2, 255}, passage}},
                              {QStringLiteral("panjang"), QStringLiteral("panjang.db"), QString(32, u'0'),
                               QDateTime::currentDateTimeUtc()});
        library = std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite")));
        notes = std::make_unique<NoteLibrary>(library);
        contents = TableOfContents::load(*real->store());
    }

    TadabburPanel::Inputs inputs() const {
        TadabburPanel::Inputs made;
        made.ayah = {2, 255};
        made.reference = QStringLiteral("QS. Al-Baqarah: 255");
        made.contents = contents;
        made.store = real->store();
        made.tafsirStore = [store = tafsir] { return store; };
        made.translations = real->translations();
        made.uiLanguage = AppLanguage::indonesian;
        return made;
    }

    /// A panel in `window`, loaded and painted.
    TadabburPanel* open(QWidget& window) const {
        auto* panel = new TadabburPanel(inputs(), {}, std::make_unique<NoteEditor>(*notes), nullptr, &window);
        panel->setGeometry(0, 0, 400, 860);
        panel->show();
        while (!panel->state().tafsirContent) {
            QApplication::processEvents();
        }
        // The layout the loaded content asks for, then the paint.
        QApplication::processEvents();
        panel->repaint();
        return panel;
    }
};

Study& study() {
    static Study shared;
    return shared;
}

bool skipped(benchmark::State& state) {
    if (!study().real) {
        state.SkipWithError(test::SearchRealData::missingReason().toStdString().c_str());
        return true;
    }
    return false;
}

/// A shown top-level window the panels live in, one per benchmark (a widget must go before the application).
struct Window : QWidget {
    Window() {
        resize(400, 860);
        show();
        QApplication::processEvents();
    }
};

void referenceContentBuilders(benchmark::State& state) {
    if (skipped(state)) {
        return;
    }
    const Study& s = study();
    const MushafAyahKey ayah{2, 255};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TranslationCard::make(2, 255, IndonesianTranslation::kemenag, s.real->translations()));
        benchmark::DoNotOptimize(TafsirPanelContent::make(ayah, std::nullopt, s.tafsir));
        benchmark::DoNotOptimize(SimilarAyahContent::make(ayah, s.tafsir, *s.real->store()));
        benchmark::DoNotOptimize(SameThemeContent::make(ayah, s.tafsir, *s.real->store()));
    }
}
BENCHMARK(referenceContentBuilders)->Unit(benchmark::kMillisecond);

void openToFirstPaint(benchmark::State& state) {
    if (skipped(state)) {
        return;
    }
    Window shown;
    delete study().open(shown);
    for (auto _ : state) {
        TadabburPanel* panel = study().open(shown);
        state.PauseTiming();
        delete panel;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(openToFirstPaint)->Unit(benchmark::kMillisecond);

void referencePassageLayout(benchmark::State& state) {
    if (skipped(state)) {
        return;
    }
    const TafsirPanelContent content = TafsirPanelContent::make({2, 255}, std::nullopt, study().tafsir);
    const std::vector<SurahInfoBlock>& blocks = content.body.passage()->blocks;
    bool large = false;
    for (auto _ : state) {
        large = !large;
        const ReadingTextSize size = large ? ReadingTextSize::largest : ReadingTextSize::small;
        const QFont arabic = SurahInfoBodyView::arabicFont(size);
        for (const SurahInfoBlock& block : blocks) {
            const auto& paragraph = std::get<SurahInfoBlock::Paragraph>(block.value);
            TarviloTextBlock text = SurahInfoBodyView::styledText(paragraph.runs, TarviloTextStyle::body, size, arabic);
            text.layout(322);
            benchmark::DoNotOptimize(text.size());
        }
    }
}
BENCHMARK(referencePassageLayout)->Unit(benchmark::kMillisecond);

void textSizeChange(benchmark::State& state) {
    if (skipped(state)) {
        return;
    }
    Window shown;
    TadabburPanel* panel = study().open(shown);
    bool large = false;
    for (auto _ : state) {
        large = !large;
        TadabburPanel::Inputs inputs = panel->inputs();
        inputs.textSize = large ? ReadingTextSize::largest : ReadingTextSize::small;
        panel->setInputs(std::move(inputs));
        // The layout of the texts set again (and the replaced translation's deletion), then the paint.
        QApplication::processEvents();
        panel->repaint();
    }
    delete panel;
    QApplication::processEvents();
}
BENCHMARK(textSizeChange)->Unit(benchmark::kMillisecond);

void referenceKeystroke(benchmark::State& state) {
    QPlainTextEdit box;
    box.resize(368, 100);
    box.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(&box, Qt::Key_A);
    }
}
BENCHMARK(referenceKeystroke)->Unit(benchmark::kMicrosecond);

void noteKeystroke(benchmark::State& state) {
    if (skipped(state)) {
        return;
    }
    Window shown;
    TadabburPanel* panel = study().open(shown);
    panel->selectTab(TadabburPanel::Tab::notes);
    QApplication::processEvents();
    study().library->deleteNote(2, 255);
    QPlainTextEdit* editor = panel->notesTab()->noteEditor();
    for (auto _ : state) {
        QTest::keyClick(editor, Qt::Key_A);
    }
    // The keystrokes came faster than the delay: the note waits for it.
    state.counters["writesBeforeDelay"] = study().library->note(2, 255) ? 1 : 0;
    QTest::qWait(700);
    state.counters["writtenAfterDelay"] = study().library->note(2, 255) ? 1 : 0;
    delete panel;
    QApplication::processEvents();
}
BENCHMARK(noteKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
