// Times the keystrokes of typing a query into the note list's search over 2,000 notes and deleting it again:
// the filter and the rows on screen made and laid out (a 640 × 480 list), against the reference of the note
// library's search alone for the same keystrokes, in the same order, in the same run. An iteration is one
// pass over all the keystrokes; "per_keystroke" is the time of one.
// The store is held in memory, so the rows' reference and page lookups cost what a store's cache hit does.
// The same with one note of 20 MB among them (written by another program: the note editor takes 20,000
// characters), with words it holds and with one it does not (the whole note is searched), and the save of
// a note in that library, which the editor makes 0.6 s after typing stops.
// Target: a keystroke within 16 ms.
//   cmake -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVILO_BENCH=ON && cmake --build build-bench
//   QT_QPA_PLATFORM=offscreen build-bench/bench/NoteListBenchmark

#include "BenchmarkMain.h"
#include "data/library/SQLiteLibraryStore.h"
#include "library/NoteListView.h"
#include "platform/Localization.h"
#include "reader/library/NoteLibrary.h"
#include "support/MemoryMushafStore.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace tarvilo;

namespace {

const QStringList kWords = {QStringLiteral("sabar"),  QStringLiteral("syukur"), QStringLiteral("doa"),
                            QStringLiteral("tauhid"), QStringLiteral("rahmat"), QStringLiteral("ilmu"),
                            QStringLiteral("taubat"), QStringLiteral("zikir"),  QStringLiteral("hijrah")};

/// 2,000 notes of a few sentences with one or two tags each, over ayahs the memory store knows; with
/// `longNote`, one more note of 20 MB of the same words.
struct Notes {
    QTemporaryDir folder;
    std::shared_ptr<SQLiteLibraryStore> store =
        std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite")));
    std::shared_ptr<test::MemoryMushafStore> mushaf = std::make_shared<test::MemoryMushafStore>();
    std::unique_ptr<NoteLibrary> library;

    explicit Notes(bool longNote = false) {
        // The rows' texts in the interface language, as the application shows them.
        Localization::install(*qApp, QStringLiteral("id"));
        for (int i = 0; i < 2000; ++i) {
            const qint64 surah = 2 + i / 250;
            const qint64 ayah = 1 + i % 250;
            mushaf->add(surah, ayah, QStringLiteral("kata"), 1 + i / 15);
            QString text;
            for (int sentence = 0; sentence < 3; ++sentence) {
                text += QStringLiteral("Catatan %1 tentang %2 dan %3. ")
                            .arg(i)
                            .arg(kWords[(i + sentence) % kWords.size()], kWords[(i * 7 + sentence) % kWords.size()]);
            }
            std::vector<QString> tags{kWords[i % kWords.size()]};
            if (i % 3 == 0) {
                tags.push_back(kWords[(i + 4) % kWords.size()]);
            }
            store->saveNote(surah, ayah, text.trimmed(), tags, {}, static_cast<double>(i));
        }
        if (longNote) {
            mushaf->add(1, 1, QStringLiteral("kata"), 1);
            QString text;
            for (int sentence = 0; text.size() < 20 * 1024 * 1024; ++sentence) {
                text += QStringLiteral("Renungan %1 tentang %2 dan %3. ")
                            .arg(sentence)
                            .arg(kWords[sentence % kWords.size()], kWords[(sentence * 5) % kWords.size()]);
            }
            store->saveNote(1, 1, text, {kWords[0]}, {}, 3000.0);
        }
        library = std::make_unique<NoteLibrary>(store);
    }
};

Notes& notes() {
    static Notes shared;
    return shared;
}

Notes& notesWithALongOne() {
    static Notes shared(true);
    return shared;
}

/// The queries one keystroke apart: "s", "sy", ..., then back; by default words every note holds somewhere.
QStringList keystrokes(const QString& word = QStringLiteral("syukur dan")) {
    QStringList queries;
    for (int length = 1; length <= word.size(); ++length) {
        queries.append(word.left(length));
    }
    for (int length = word.size() - 1; length >= 0; --length) {
        queries.append(word.left(length));
    }
    return queries;
}

/// Reports the time per keystroke of a benchmark whose every iteration is one pass over `keystrokes`.
void countKeystrokes(benchmark::State& state, qsizetype keystrokes) {
    state.counters["per_keystroke"] = benchmark::Counter(static_cast<double>(keystrokes),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

/// The reference: the library's search alone, for the same keystrokes in the same order as the list's.
void referenceSearch(benchmark::State& state) {
    const NoteLibrary& library = *notes().library;
    const QStringList queries = keystrokes();
    for (auto _ : state) {
        for (const QString& query : queries) {
            benchmark::DoNotOptimize(library.search(query, std::nullopt));
        }
    }
    countKeystrokes(state, queries.size());
}
BENCHMARK(referenceSearch)->Unit(benchmark::kMillisecond);

void timeKeystrokes(benchmark::State& state, Notes& shared, const QStringList& queries = keystrokes()) {
    NoteListView view(*shared.library, shared.mushaf, [](const AyahNote&) {});
    view.resize(640, 480);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (const QString& query : queries) {
            view.setQuery(query);
        }
    }
    countKeystrokes(state, queries.size());
    state.counters["notes"] = static_cast<double>(shared.library->notes().size());
}

void keystrokeInTheList(benchmark::State& state) {
    timeKeystrokes(state, notes());
}
BENCHMARK(keystrokeInTheList)->Unit(benchmark::kMillisecond);

void keystrokeWithA20MBNote(benchmark::State& state) {
    timeKeystrokes(state, notesWithALongOne());
}
BENCHMARK(keystrokeWithA20MBNote)->Unit(benchmark::kMillisecond);

/// A word no note holds from its third letter on: every keystroke searches the whole 20 MB note.
void keystrokeMissingInA20MBNote(benchmark::State& state) {
    timeKeystrokes(state, notesWithALongOne(), keystrokes(QStringLiteral("tawakal")));
}
BENCHMARK(keystrokeMissingInA20MBNote)->Unit(benchmark::kMillisecond);

/// The note editor's save of one ordinary note, in the library with the 20 MB note.
void savingANoteBesideA20MBNote(benchmark::State& state) {
    NoteLibrary& library = *notesWithALongOne().library;
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            library.save({2, 1}, QStringLiteral("Catatan baru %1").arg(next++), {kWords[1]}, {}));
    }
}
BENCHMARK(savingANoteBesideA20MBNote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QApplication>(argc, argv);
}
