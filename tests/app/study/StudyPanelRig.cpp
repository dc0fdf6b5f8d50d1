/*
 * Fills small stores with known data, builds a study panel over them and gives tests the means to
 * move it. The sample data is written straight to the SQLite tafsir store, while the panel reads
 * through the faulty wrapper around it, so tests can count reads or make them fail. A panel must
 * exist, from make or open, before change is called. Loads run only when settle turns the event
 * loop, and background work only when runJobs calls it.
 */
#include "StudyPanelRig.h"

#include "data/tafsir/TafsirInfo.h"
#include "support/MushafDatabaseBuilder.h"

#include <QCoreApplication>
#include <QDateTime>

namespace tarvilo::test {

namespace {

TafsirSourceRecord source(const QString& resource) {
    return {resource, resource + u".db"_qs, QString(32, u'0'), QDateTime::fromSecsSinceEpoch(0)};
}

TafsirInfo tafsirInfo(const QString& id, const QString& name, TafsirTextFormat format, bool isDefault) {
    return {id, name, u"id"_qs, name, 1, format, isDefault};
}

// Ids 1 and 2 get the first flag and higher ids the second, so exactly one of the two is set on
// every record.
AyahTopicRecord topicRecord(qint64 id, std::optional<QString> arabicName, std::vector<AyahLocation> ayahs) {
    return {id,           u"Topik %1"_qs.arg(id), std::move(arabicName), std::nullopt, std::nullopt,
            std::nullopt, std::nullopt,          std::nullopt,          id <= 2,      id > 2,
            QString(),    QString(),             std::move(ayahs)};
}

} // namespace

// Members are initialised in the order the header declares them: the folder exists before the
// stores take paths in it, tafsirData before its wrapper, library before notes.
StudyPanelRig::StudyPanelRig()
    : mushaf(std::make_shared<FaultyMushafStore>(sampleMushafDataset())),
      tafsirData(std::make_shared<SQLiteTafsirStore>(folder.filePath(u"tafsir.sqlite"_qs), false)),
      tafsir(std::make_shared<FaultyTafsirStore>(tafsirData)),
      library(std::make_shared<SQLiteLibraryStore>(folder.filePath(u"library.sqlite"_qs))),
      notes(std::make_unique<NoteLibrary>(library)), contents(TableOfContents::load(*mushaf)) {
    std::vector<TafsirPassage> plain;
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        plain.push_back({u"ringkas"_qs, {1, ayah}, {1, ayah}, u"Penjelasan 1:%1."_qs.arg(ayah)});
    }
    // Ayahs 3 to 5 are left out here because the passage added after the loop covers them as one
    // range.
    for (qint64 ayah : {1, 2, 6, 7}) {
        plain.push_back({u"ringkas"_qs, {2, ayah}, {2, ayah}, u"Penjelasan 2:%1."_qs.arg(ayah)});
    }
    plain.push_back({u"ringkas"_qs, {2, 3}, {2, 5}, u"Sifat orang bertakwa.\nMereka beriman kepada yang gaib."_qs});
    tafsirData->replaceTafsir(tafsirInfo(u"ringkas"_qs, u"Tafsir Ringkas"_qs, TafsirTextFormat::plain, true), plain,
                              source(u"ringkas"_qs));
    tafsirData->replaceTafsir(tafsirInfo(u"tahlili"_qs, u"Tafsir Tahlili"_qs, TafsirTextFormat::html, false),
                              {{u"tahlili"_qs, {2, 1}, {2, 1}, u"<p>Huruf <b>muqatta'ah</b></p>"_qs}},
                              source(u"tahlili"_qs));
    tafsirData->replaceSimilarAyahs({{{2, 3}, {2, 4}, 2, 40, 90, {{1, 2}}}, {{2, 3}, {2, 6}, 1, 20, 60, {{3}}}},
                                    source(u"similar-ayah"_qs));
    tafsirData->replaceThemes({{u"Sifat orang bertakwa"_qs, 2, 2, 5, QString()}, {u"Iman"_qs, 2, 3, 3, QString()}},
                              source(u"ayah-themes"_qs));
    std::vector<AyahTopicRecord> topics;
    topics.push_back(topicRecord(1, u"التقوى"_qs, {{2, 3}, {2, 4}, {1, 5}}));
    for (qint64 id = 2; id <= 7; ++id) {
        topics.push_back(topicRecord(id, std::nullopt, {{2, 3}}));
    }
    tafsirData->replaceTopics(topics, source(u"ayah-topics"_qs));
    // The wrapper is handed out, not tafsirData, so the writes above do not pass through it and
    // the panel's reads do.
    openedStore = tafsir;
    notes->setRetryTimer(std::make_unique<FakeNoteSaveTimer>(retry));
    translations->install(IndonesianTranslation::kemenag,
                          {{2, 3, u"(yaitu) mereka yang beriman kepada yang gaib[1]"_qs, u"[1] Yang tidak tampak."_qs}});
}

// A pending edit is written when the panel goes, so it must go while the notes, the library and
// the callback targets are still alive.
StudyPanelRig::~StudyPanelRig() {
    panel.reset();
}

TadabburPanel::Inputs StudyPanelRig::inputs(MushafAyahKey ayah) {
    TadabburPanel::Inputs made;
    made.ayah = ayah;
    made.reference = u"QS. Al-Baqarah: %1"_qs.arg(ayah.ayah);
    made.contents = contents;
    made.store = mushaf;
    // openedStore is read when the opener is called, so a test may still swap it after make and
    // before the first load.
    made.tafsirStore = [this] {
        ++openerCalls;
        return openedStore;
    };
    made.translations = translations;
    made.uiLanguage = AppLanguage::indonesian;
    return made;
}

TadabburPanel& StudyPanelRig::make(MushafAyahKey ayah) {
    TadabburPanel::Callbacks callbacks;
    callbacks.onChooseTafsir = [this](const QString& id) { chosenTafsirs.push_back(id); };
    callbacks.onChangeTextSize = [this](ReadingTextSize size) { chosenSizes.push_back(size); };
    callbacks.onOpenLink = [this](const MushafAyahKey& link) { openedLinks.push_back(link); };
    callbacks.onEscape = [this] { ++escapes; };
    callbacks.onClose = [this] { ++closes; };
    if (withSettings) {
        callbacks.openSettings = [this] { ++settingsOpened; };
    }
    // The old panel and its editor are destroyed before the new editor is made on the same notes.
    // References returned by earlier calls dangle from here on.
    panel.reset();
    panel = std::make_unique<TadabburPanel>(
        inputs(ayah), std::move(callbacks),
        std::make_unique<NoteEditor>(*notes, NoteEditor::defaultDebounce, std::make_unique<FakeNoteSaveTimer>(clock)),
        &clipboard);
    panel->setBackgroundRunner([this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    panel->resize(400, 720);
    return *panel;
}

TadabburPanel& StudyPanelRig::open(MushafAyahKey ayah) {
    make(ayah);
    panel->show();
    settle();
    return *panel;
}

void StudyPanelRig::settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void StudyPanelRig::runJobs() {
    // The list is moved out first because a job that queues another would otherwise change the
    // vector during the loop. Such a new job waits for the next call.
    std::vector<std::function<void()>> waiting = std::move(jobs);
    jobs.clear();
    for (const std::function<void()>& job : waiting) {
        job();
    }
    settle();
}

void StudyPanelRig::change(const std::function<void(TadabburPanel::Inputs&)>& edit) {
    TadabburPanel::Inputs now = panel->inputs();
    edit(now);
    panel->setInputs(std::move(now));
}

} // namespace tarvilo::test
