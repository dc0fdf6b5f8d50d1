#pragma once

#include "data/library/SQLiteLibraryStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "reader/library/NoteEditor.h"
#include "reader/library/NoteLibrary.h"
#include "study/TadabburPanel.h"
#include "support/FakeClipboard.h"
#include "support/FakeNoteSaveTimer.h"
#include "support/FakeTranslationStore.h"
#include "support/FaultyMushafStore.h"
#include "support/FaultyTafsirStore.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace tarvilo::test {

/// A study panel over small stores made in code: the sample edition (Al-Fatihah and Al-Baqarah 1–7), a
/// tafsir store with a plain default tafsir ("ringkas": 2:3–5 in one passage, every other ayah alone) and an
/// HTML one ("tahlili": 2:1 only), similar ayahs, themes and seven topics of 2:3, the Kemenag translation of
/// 2:3 with a footnote, and a note library in a temporary folder ("library.sqlite") whose editor saves, and
/// which tries kept writes again, on clocks the test moves. Background jobs wait in `jobs` until the test
/// runs them; every callback is recorded.
struct StudyPanelRig {
    QTemporaryDir folder;
    std::shared_ptr<FaultyMushafStore> mushaf;
    std::shared_ptr<SQLiteTafsirStore> tafsirData;
    std::shared_ptr<FaultyTafsirStore> tafsir;
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    std::shared_ptr<SQLiteLibraryStore> library;
    std::unique_ptr<NoteLibrary> notes;
    std::shared_ptr<FakeNoteSaveTimer::Clock> clock = std::make_shared<FakeNoteSaveTimer::Clock>();
    /// The clock of the note library's retries of kept writes.
    std::shared_ptr<FakeNoteSaveTimer::Clock> retry = std::make_shared<FakeNoteSaveTimer::Clock>();
    TableOfContents contents;
    FakeClipboard clipboard;

    /// What the tafsir opener gives; null: no tafsir data.
    std::shared_ptr<TafsirStore> openedStore;
    int openerCalls = 0;
    std::vector<QString> chosenTafsirs;
    std::vector<ReadingTextSize> chosenSizes;
    std::vector<MushafAyahKey> openedLinks;
    int escapes = 0;
    int closes = 0;
    int settingsOpened = 0;
    /// Offers the settings buttons.
    bool withSettings = false;
    std::vector<std::function<void()>> jobs;

    std::unique_ptr<TadabburPanel> panel;

    StudyPanelRig();
    ~StudyPanelRig();

    /// The inputs of a panel on `ayah`.
    TadabburPanel::Inputs inputs(MushafAyahKey ayah = {2, 3});
    /// A panel on `ayah`, 400 × 720, not shown and not loaded yet.
    TadabburPanel& make(MushafAyahKey ayah = {2, 3});
    /// A shown panel on `ayah` whose first load has run.
    TadabburPanel& open(MushafAyahKey ayah = {2, 3});
    /// Runs what the event loop has queued (the content load, results of jobs).
    static void settle();
    /// Runs the waiting background jobs, then delivers their results.
    void runJobs();
    /// Changes one input of the open panel.
    void change(const std::function<void(TadabburPanel::Inputs&)>& edit);
};

} // namespace tarvilo::test
