/*
 * Renders the study panel, the wide tafsir sheet and the surah information sheet from real data
 * and writes each as an image. RealStudy prepares a temporary folder with the generated stores and
 * a saved note, makePanel builds a panel on them, and Shown puts a widget in a window of its own
 * that is grabbed once settled. Background jobs run inline in the panels and information sheets.
 * The Arabic part comes last because it switches the language and layout direction of the whole
 * application, which are set back at the end.
 */
#include "../SettledGrab.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoImporter.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "design/TarviloTheme.h"
#include "platform/Localization.h"
#include "reader/library/NoteEditor.h"
#include "reader/library/NoteLibrary.h"
#include "study/RelatedTabView.h"
#include "study/TadabburPanel.h"
#include "study/TafsirReaderSheet.h"
#include "support/ContentExportBuilder.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"
#include "support/StudyContentFixtures.h"
#include "surahinfo/SurahInfoSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// The real edition and translation with the generated study content of 2:255 and a note on it.
struct RealStudy {
    // Declared first so that it is destroyed last: members go in reverse order, so this struct
    // lets go of its stores before the folder holding their files is removed.
    QTemporaryDir dir;
    // Only a reference, so the data passed to the constructor must outlive this struct; the test
    // passes the shared instance.
    const test::SearchRealData& real;
    std::shared_ptr<SQLiteTafsirStore> tafsir;
    std::shared_ptr<SQLiteSurahInfoStore> info;
    std::shared_ptr<SQLiteLibraryStore> library;
    std::unique_ptr<NoteLibrary> notes;
    TableOfContents contents;

    explicit RealStudy(const test::SearchRealData& data) : real(data) {
        QString why;
        // This must come before the stores below, which open the files it writes. A constructor
        // cannot use the ASSERT macros, as they return from the function, so a failure is recorded
        // and construction goes on.
        EXPECT_TRUE(test::writeStudyContent(dir.path(), *real.store(), {2, 255}, why)) << why.toStdString();
        tafsir = std::make_shared<SQLiteTafsirStore>(dir.filePath(SQLiteTafsirStore::fileName()), true);
        info = std::make_shared<SQLiteSurahInfoStore>(dir.filePath(SQLiteSurahInfoStore::fileName()), true);
        library = std::make_shared<SQLiteLibraryStore>(dir.filePath(u"library.sqlite"_qs));
        // The note is saved before the NoteLibrary is made over the same store, so it is already
        // there for whatever the library reads first.
        library->saveNote(2, 255, u"Ayat Kursi: dibaca setiap pagi dan petang."_qs,
                          {u"tauhid"_qs, u"dzikir"_qs, u"perlindungan"_qs}, {{1, 1}, {114, 1}}, 1);
        notes = std::make_unique<NoteLibrary>(library);
        contents = TableOfContents::load(*real.store());
    }

    // Gives a panel the inputs for 2:255. Without tafsir the store callback returns null, which is
    // how the test gets the "notInstalled" renders while the edition and translations stay in
    // place.
    TadabburPanel::Inputs inputs(bool withTafsir) {
        TadabburPanel::Inputs made;
        made.ayah = {2, 255};
        made.reference = u"QS. Al-Baqarah: 255"_qs;
        made.contents = contents;
        made.store = real.store();
        std::shared_ptr<TafsirStore> store = withTafsir ? std::shared_ptr<TafsirStore>(tafsir) : nullptr;
        // The callback captures its own shared pointer, so a panel holding it keeps the tafsir
        // store alive by itself.
        made.tafsirStore = [store] { return store; };
        made.translations = real.translations();
        // Read at the time of the call, so a panel meant for another interface language has to be
        // made after that language is installed.
        made.uiLanguage = AppLanguage::current();
        return made;
    }
};

/// A window of `size` in `theme` holding `content`.
struct Shown {
    // The window is held by value and becomes the content's parent, so it deletes the content when
    // this struct goes out of scope. The content must therefore be created with new and not be
    // deleted or used after that.
    QWidget window;
    explicit Shown(QWidget* content, QSize size, TarviloTheme theme = TarviloTheme::light) {
        TarviloTheme::set(window, theme);
        // Reparenting comes before show(), so the content appears together with its window; a
        // child added to a window already on screen would stay hidden until shown itself.
        content->setParent(&window);
        window.resize(size);
        content->resize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// The caller gets an unowned pointer and has to hand it to a parent, here the window in Shown. The
// note editor refers to the study's NoteLibrary, so the study must outlive the panel.
TadabburPanel* makePanel(RealStudy& study, bool withTafsir) {
    auto* panel = new TadabburPanel(study.inputs(withTafsir), {}, std::make_unique<NoteEditor>(*study.notes));
    // Jobs run at once on the calling thread, so a render does not depend on when a worker thread
    // finishes.
    panel->setBackgroundRunner([](std::function<void()> job) { job(); });
    return panel;
}

} // namespace

TEST(StudyPanelRenderTest, RealDataInEveryTabThreeThemesAndArabic) {
    const test::SearchRealData* real = test::SearchRealData::shared();
    if (real == nullptr) {
        GTEST_SKIP() << test::SearchRealData::missingReason().toStdString();
    }
    RealStudy study(*real);
    const QSize panelSize(400, 860);
    for (const auto& [theme, name] : std::vector<std::pair<TarviloTheme, QString>>{
             {TarviloTheme::light, u"light"_qs}, {TarviloTheme::sepia, u"sepia"_qs}, {TarviloTheme::dark, u"dark"_qs}}) {
        TadabburPanel* panel = makePanel(study, true);
        Shown shown(panel, panelSize, theme);
        // Waits with the event loop running until the tafsir content is in the state, as a grab
        // taken earlier could show the panel before its passage.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->state().tafsirContent.has_value(); }));
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-tafsir-"_qs + name);
        // The sepia and dark passes end after the tafsir render; the other tabs are rendered in
        // the light theme alone.
        if (theme != TarviloTheme::light) {
            continue;
        }
        panel->selectTab(TadabburPanel::Tab::related);
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-related"_qs);
        // Fatal on purpose, because front() on an empty list in the next line would be undefined.
        ASSERT_FALSE(panel->relatedTab()->topicChips().empty());
        panel->relatedTab()->topicChips().front()->click();
        QApplication::processEvents();
        // Checks that the topic's list has arrived, so the render shows its rows and not the
        // progress indicator.
        ASSERT_TRUE(panel->state().topicList);
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-topic"_qs);
        panel->selectTab(TadabburPanel::Tab::notes);
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-notes"_qs);
    }
    {
        TadabburPanel* panel = makePanel(study, false);
        Shown shown(panel, panelSize);
        QApplication::processEvents();
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-notInstalled-tafsir"_qs);
        panel->selectTab(TadabburPanel::Tab::related);
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-notInstalled-related"_qs);
    }

    // The wide sheet at the smallest and the largest size.
    TafsirPanelContent content = TafsirPanelContent::make({2, 255}, std::nullopt, study.tafsir);
    const TranslationCard card = TranslationCard::make(2, 255, IndonesianTranslation::kemenag, real->translations());
    for (const auto& [size, name] : std::vector<std::pair<ReadingTextSize, QString>>{
             {ReadingTextSize::small, u"small"_qs}, {ReadingTextSize::largest, u"largest"_qs}}) {
        auto* sheet = new TafsirReaderSheet({u"QS. Al-Baqarah: 255"_qs, content, card, size}, [](const QString&) {},
                                            [](ReadingTextSize) {}, [] {});
        Shown shown(sheet, TadabburPanel::wideSheetSize);
        test::writeRender(test::grabSettled(shown.window), u"tafsirWideSheet-"_qs + name);
    }

    // The surah information of Al-Fatihah, and of Al-Baqarah shown in English with only Indonesian stored.
    QTemporaryDir onlyIndonesian;
    test::ContentExportBuilder::writeJson(onlyIndonesian.filePath(SurahInfoSourceFiles::indonesianPath),
                                          test::ContentExportBuilder::richSurahInfo(114, u"id"_qs));
    // The store is created in the folder of the source file and filled by the import on the next
    // line. The folder is declared before it, so it is removed only after this pointer is gone.
    auto indonesian = std::make_shared<SQLiteSurahInfoStore>(onlyIndonesian.filePath(u"surah-info.sqlite"_qs), false);
    SurahInfoImporter(indonesian).importQUL(SurahInfoSourceFiles(onlyIndonesian.path()), true, QDateTime());
    const auto showInfo = [&](qint64 surah, std::shared_ptr<SurahInfoStore> info, AppLanguage language,
                              const QString& name) {
        auto* sheet = new SurahInfoSheet(surah, real->store(), std::move(info), ReadingTextSize::standard, language,
                                         [](ReadingTextSize) {}, [] {}, nullptr, [](std::function<void()> job) { job(); });
        Shown shown(sheet, SurahInfoSheet::sheetSize);
        // Being loaded does not mean that text was found: the call with a null store below expects
        // this phase as well and renders the sheet without information.
        EXPECT_EQ(sheet->phase(), SurahInfoSheet::Phase::loaded);
        test::writeRender(test::grabSettled(shown.window), name);
    };
    showInfo(1, study.info, AppLanguage::indonesian, u"surahInfo-1"_qs);
    showInfo(2, indonesian, AppLanguage::english, u"surahInfo-2-languageNote"_qs);
    showInfo(2, nullptr, AppLanguage::indonesian, u"surahInfo-2-missing"_qs);

    // The Arabic interface.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    // Installing the language and setting the direction are separate steps here; this one applies
    // to the whole application, and the panel and the wide sheet also get it set on themselves.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    {
        TadabburPanel* panel = makePanel(study, true);
        panel->setLayoutDirection(Qt::RightToLeft);
        Shown shown(panel, panelSize);
        QApplication::processEvents();
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-arabic-tafsir"_qs);
        panel->selectTab(TadabburPanel::Tab::related);
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-arabic-related"_qs);
        panel->selectTab(TadabburPanel::Tab::notes);
        test::writeRender(test::grabSettled(shown.window), u"studyPanel-arabic-notes"_qs);
        // The header's reference, in Latin letters, stands at the leading (right) edge under its caption.
        QLabel* reference = panel->referenceLabel();
        ASSERT_EQ(reference->text(), u"QS. Al-Baqarah: 255"_qs);
        const QImage header = reference->grab().toImage();
        // The top left pixel is taken as the background, and the bounds enclose what differs from
        // it, that is, the drawn letters.
        const QRect ink = test::inkBounds(header, header.pixelColor(0, 0));
        ASSERT_FALSE(ink.isEmpty());
        // QRect::right() is the last column inside the rectangle, hence the 1 taken off the width.
        // In a label 300 pixels wide with ink up to column 297, the gap is 300 - 1 - 297 = 2,
        // which passes; 4 or more fails.
        EXPECT_LT(header.width() - 1 - ink.right(), 4) << "the reference stands away from the right edge";
    }
    {
        auto* sheet = new TafsirReaderSheet(
            {u"QS. Al-Baqarah: 255"_qs, content, card, ReadingTextSize::standard}, [](const QString&) {},
            [](ReadingTextSize) {}, [] {});
        sheet->setLayoutDirection(Qt::RightToLeft);
        Shown shown(sheet, TadabburPanel::wideSheetSize);
        test::writeRender(test::grabSettled(shown.window), u"tafsirWideSheet-arabic"_qs);
    }
    showInfo(2, study.info, AppLanguage::arabic, u"surahInfo-2-arabic"_qs);
    // Direction and language belong to the process and not to this test, so both are set back for
    // the tests that run after it.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Localization::install(*qApp, u"id"_qs);
}
