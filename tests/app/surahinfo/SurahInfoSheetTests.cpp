/*
 * Tests the surah introduction from its text blocks up to the whole sheet: which note, fonts and
 * list markers a body shows, how the facts line is joined, and how a sheet goes from loading to
 * loaded or unavailable. The body and facts tests build their input by hand, while the sheet test
 * reads introductions imported from generated export files into a SQLite store. A sheet's load is
 * queued rather than run, so a test can look at the sheet before the load, run the load, or
 * destroy the sheet first.
 */
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoImporter.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloSelectableText.h"
#include "study/LongTextSizeControl.h"
#include "support/ContentExportBuilder.h"
#include "support/FakeClipboard.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"
#include "surahinfo/SurahInfoBodyView.h"
#include "surahinfo/SurahInfoContent.h"
#include "surahinfo/SurahInfoSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::ContentExportBuilder;
using test::FaultyMushafStore;
using Revelation = SurahInfoDetail::Revelation;

namespace {

// The flags are positional, so an italic run that is not bold has to spell out both: textRun(text,
// false, true).
SurahInfoRun textRun(const QString& text, bool bold = false, bool italic = false) {
    return {text, bold, italic};
}

qreal fontPixelSize(const QFont& font) {
    return TarviloTextStyle::pixelSizeOf(font);
}

/// Introductions of the sample edition's two surahs in the given languages, imported from export files.
std::shared_ptr<SQLiteSurahInfoStore> introductions(const QTemporaryDir& dir, const QStringList& languages) {
    // Export files and database both lie in the caller's temporary folder, so they last only as
    // long as `dir` does.
    const QString folder = dir.filePath(u"export"_qs);
    for (const QString& language : languages) {
        // Any language other than "id" goes to the English path, so "id" and "en" are the only
        // values that make sense here.
        ContentExportBuilder::writeJson(QDir(folder).filePath(language == u"id"_qs ? SurahInfoSourceFiles::indonesianPath
                                                                                    : SurahInfoSourceFiles::englishPath),
                                        ContentExportBuilder::richSurahInfo(2, language));
    }
    auto store = std::make_shared<SQLiteSurahInfoStore>(dir.filePath(u"surah-info.sqlite"_qs), false);
    // The importer lives for this statement only. What it imports reaches the tests through the
    // store, which both share.
    SurahInfoImporter(store).importQUL(SurahInfoSourceFiles(folder), true, QDateTime::currentDateTimeUtc());
    return store;
}

/// A sheet whose load waits in `jobs`.
struct SurahInfoSheetRig {
    QTemporaryDir dir;
    std::shared_ptr<FaultyMushafStore> mushaf = std::make_shared<FaultyMushafStore>(test::sampleMushafDataset());
    // Filled by the last callback given to each sheet. A job waits here until runJobs, even if its
    // sheet is destroyed in the meantime.
    std::vector<std::function<void()>> jobs;
    // The sizes the sheets asked for, in order. The rig only records them, so a test that wants
    // the new size applied calls setTextSize itself.
    std::vector<ReadingTextSize> sizes;
    int closes = 0;

    // The callbacks capture the rig itself, so it must stay in place and outlive the sheets.
    // `info` may be null, which stands for an application without introductions.
    std::unique_ptr<SurahInfoSheet> make(qint64 surah, std::shared_ptr<SurahInfoStore> info, AppLanguage language) {
        return std::make_unique<SurahInfoSheet>(
            surah, mushaf, std::move(info), ReadingTextSize::standard, language,
            [this](ReadingTextSize size) { sizes.push_back(size); }, [this] { ++closes; }, nullptr,
            [this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    }
    void runJobs() {
        // The queue is emptied before the first job runs. A job that queues another one then adds
        // to the fresh vector, not to the one being walked, and the new job waits for the next
        // call.
        for (const std::function<void()>& job : std::exchange(jobs, {})) {
            job();
        }
        // Results that a job posts to the event queue are delivered here, so a test can check the
        // sheet as soon as runJobs returns.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(SurahInfoBodyViewTest, ALanguageNoteShowsOnlyForTheOtherLanguage) {
    struct Case {
        SurahInfoLanguage content;
        AppLanguage interface;
        std::optional<QString> note;
    };
    // English text in an Arabic interface gets no note although the languages differ. Indonesian
    // text gets one in both other interfaces.
    const Case cases[] = {
        {SurahInfoLanguage::indonesian, AppLanguage::indonesian, std::nullopt},
        {SurahInfoLanguage::indonesian, AppLanguage::english, u"surahinfo.language.noteId"_qs},
        {SurahInfoLanguage::indonesian, AppLanguage::arabic, u"surahinfo.language.noteId"_qs},
        {SurahInfoLanguage::english, AppLanguage::indonesian, u"surahinfo.language.noteEn"_qs},
        {SurahInfoLanguage::english, AppLanguage::english, std::nullopt},
        {SurahInfoLanguage::english, AppLanguage::arabic, std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<const char*> key = SurahInfoBodyView::noteKey(test.content, test.interface);
        // The key is turned into a QString first, because two `const char*` values would be
        // compared by address and not by their characters.
        EXPECT_EQ(key ? std::optional(QString::fromLatin1(*key)) : std::nullopt, test.note)
            << test.content.rawValue().toStdString() << " in " << test.interface.rawValue().toStdString();
    }
    // An empty text shows the note alone.
    const SurahInfoBodyView empty({SurahInfoLanguage::english, {}}, AppLanguage::indonesian, ReadingTextSize::standard);
    ASSERT_NE(empty.note(), nullptr);
    // The cast is unchecked, so it holds only while the note is a QLabel.
    EXPECT_EQ(static_cast<QLabel*>(empty.note())->text(), qtTrId("surahinfo.language.noteEn"));
    EXPECT_TRUE(empty.texts().empty());
}

TEST(SurahInfoBodyViewTest, RunsKeepTheirEmphasisAndArabicStretchesTheirFace) {
    const std::vector<SurahInfoRun> runs = {textRun(u"Surah "_qs), textRun(u"Al-Fatihah الفاتحة"_qs, true),
                                            textRun(u" dibuka"_qs, false, true), textRun(u" <b>x</b>"_qs)};
    // With two different scales, a font size that ignored the scale would fail for at least one of
    // them.
    for (const ReadingTextSize size : {ReadingTextSize::small, ReadingTextSize::largest}) {
        SCOPED_TRACE(size.rawValue().toStdString());
        const TarviloTextBlock block = SurahInfoBodyView::styledText(runs, TarviloTextStyle::body, size);
        EXPECT_EQ(block.text(), u"Surah Al-Fatihah الفاتحة dibuka <b>x</b>"_qs) << "markup stays text";
        EXPECT_NEAR(fontPixelSize(block.format().font),
                    TarviloTextStyle(TarviloTextStyle::body).spec().size * size.scale(), 0.01);
        // A range counts from the start of the joined text, not of its run, so each one is checked
        // by cutting its stretch out of block.text().
        const QList<QTextLayout::FormatRange>& formats = block.formats();
        // Four runs give three ranges: the two plain runs add none, the bold run splits in two
        // where its Arabic word begins, and the italic run adds the last.
        ASSERT_EQ(formats.size(), 3);
        // "Al-Fatihah " bold; "الفاتحة" bold in the Quran label face at 1.25 × the scale; " dibuka" italic.
        EXPECT_EQ(block.text().mid(formats[0].start, formats[0].length), u"Al-Fatihah "_qs);
        EXPECT_EQ(formats[0].format.fontWeight(), QFont::Bold);
        EXPECT_EQ(block.text().mid(formats[1].start, formats[1].length), u"الفاتحة"_qs);
        EXPECT_EQ(formats[1].format.fontWeight(), QFont::Bold);
        // The Arabic size is derived from the label style's own size, not from the size of the
        // body text around it.
        EXPECT_NEAR(fontPixelSize(formats[1].format.font()),
                    TarviloTextStyle(TarviloTextStyle::quranLabel).spec().size * size.scale() * 1.25, 0.01);
        EXPECT_TRUE(formats[2].format.fontItalic());
        EXPECT_NE(formats[2].format.fontWeight(), QFont::Bold);
    }
    // Given the factor 1.25 expected above, this fixes the largest scale at 1.75, since 1.75 ×
    // 1.25 = 2.1875.
    EXPECT_NEAR(ReadingTextSize(ReadingTextSize::largest).scale() * SurahInfoBodyView::arabicScaleFactor, 2.1875, 1e-9);
    // Levels 1 and 2 share one style, and the deeper levels tried here, 3 and 6, share the other.
    for (const auto& [level, style] : std::vector<std::pair<int, TarviloTextStyle>>{
             {1, TarviloTextStyle::heading}, {2, TarviloTextStyle::heading}, {3, TarviloTextStyle::bodyStrong},
             {6, TarviloTextStyle::bodyStrong}}) {
        EXPECT_EQ(SurahInfoBodyView::headingStyle(level), style) << level;
    }
}

TEST(SurahInfoBodyViewTest, ListsNumberFromOneAndPassagesCopyAsPlainText) {
    std::vector<std::vector<SurahInfoRun>> items;
    // Twelve items take the numbering past one digit, from "9." to "10.".
    for (int item = 1; item <= 12; ++item) {
        items.push_back({textRun(u"butir %1"_qs.arg(item))});
    }
    test::FakeClipboard clipboard;
    // Owns the view below as its parent. The clipboard is declared earlier, so it is still there
    // when the view is deleted.
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    auto* view = new SurahInfoBodyView(
        {SurahInfoLanguage::indonesian,
         {SurahInfoBlock::paragraph({textRun(u"Pembuka "_qs), textRun(u"tebal"_qs, true)}),
          SurahInfoBlock::list(true, items), SurahInfoBlock::list(false, {{textRun(u"a"_qs)}}),
          SurahInfoBlock::quote({textRun(u"kutipan"_qs)})}},
        AppLanguage::indonesian, ReadingTextSize::standard, &clipboard, &rightToLeft);
    // Markers follow the order of the blocks: twelve numbers, then the bullet of the second list.
    // The paragraph and the quote add none, which makes thirteen.
    std::vector<QString> expected;
    for (int item = 1; item <= 12; ++item) {
        expected.push_back(u"%1."_qs.arg(item));
    }
    expected.push_back(u"\u2022"_qs);
    EXPECT_EQ(view->markers(), expected);
    EXPECT_EQ(view->note(), nullptr);

    // Laid out left to right inside a right-to-left interface: markers stand left of their items.
    rightToLeft.resize(500, 1200);
    rightToLeft.show();
    // The parent has no layout, so the view must be given its size by hand, with the height it
    // asks for at that width.
    view->resize(500, view->heightForWidth(500));
    QCoreApplication::processEvents();
    // A Qt widget takes over its parent's direction unless it sets its own, so this fails if the
    // view stops setting one.
    EXPECT_EQ(view->layoutDirection(), Qt::LeftToRight);
    const QWidget* marker = view->findChildren<QLabel*>().front();
    // texts()[0] is the opening paragraph, so texts()[1] is the first list item, the one beside
    // the first marker. Both positions are mapped to the view because a widget's own x counts from
    // its direct parent.
    EXPECT_LT(marker->mapTo(view, QPoint(0, 0)).x(), view->texts()[1]->mapTo(view, QPoint(0, 0)).x());

    TarviloSelectableText* paragraph = view->texts().front();
    paragraph->selectAll();
    ASSERT_TRUE(paragraph->copy());
    // The paragraph was built from a plain and a bold run. The copy joins them and carries no
    // emphasis.
    EXPECT_EQ(clipboard.text(), u"Pembuka tebal"_qs);
}

TEST(SurahInfoContentTest, TheFactsLineHoldsTheFactsThatExist) {
    MushafSurah baqarah{2, u"البقرة"_qs, u"Al-Baqarah"_qs, QString(), 87, u"madinah"_qs, 286, true};
    struct Case {
        const char* name;
        // The place shown comes from this field and not from the surah record: the last case
        // passes makkah with a record that says madinah, and expects makkah.
        std::optional<Revelation> revelation;
        std::optional<qint64> startPage;
        AppLanguage language;
        QStringList parts;
    };
    const Case cases[] = {
        {"all four", Revelation::madinah, 2, AppLanguage::indonesian,
         {qtTrId("surahinfo.number").arg(u"2"_qs), qtTrId("surahinfo.verses").arg(u"286"_qs),
          qtTrId("surahinfo.revelation.madinah"), qtTrId("surahinfo.page").arg(u"2"_qs)}},
        {"no place, no page", std::nullopt, std::nullopt, AppLanguage::english,
         {qtTrId("surahinfo.number").arg(u"2"_qs), qtTrId("surahinfo.verses").arg(u"286"_qs)}},
        {"Arabic numbers for the verses only", Revelation::makkah, 604, AppLanguage::arabic,
         {qtTrId("surahinfo.number").arg(u"2"_qs), qtTrId("surahinfo.verses").arg(QLocale(u"ar"_qs).toString(286)),
          qtTrId("surahinfo.revelation.makkah"), qtTrId("surahinfo.page").arg(u"604"_qs)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const SurahInfoDetail detail{baqarah, test.startPage, test.revelation, std::nullopt};
        // An absent fact takes its separator with it: the second case expects two parts and a
        // single dot between them.
        EXPECT_EQ(SurahInfoContent::facts(detail, test.language), test.parts.join(u"  \u00B7  "_qs));
    }
}

TEST(SurahInfoSheetTest, ASheetLoadsInTheBackgroundAndShowsWhatItFound) {
    SurahInfoSheetRig rig;
    // Each store is declared after its folder, so it is let go before the folder is removed.
    QTemporaryDir both;
    const std::shared_ptr<SQLiteSurahInfoStore> bilingual = introductions(both, {u"id"_qs, u"en"_qs});
    QTemporaryDir onlyIndonesian;
    const std::shared_ptr<SQLiteSurahInfoStore> indonesian = introductions(onlyIndonesian, {u"id"_qs});
    struct Case {
        const char* name;
        qint64 surah;
        std::shared_ptr<SurahInfoStore> info;
        AppLanguage language;
        SurahInfoSheet::Phase phase;
        // Empty in a loaded case means that the sheet shows the missing message instead of a text.
        std::optional<SurahInfoLanguage> body;
        bool note;
    };
    // With both texts stored, the Indonesian interface gets Indonesian and the Arabic one English.
    // With only Indonesian stored, the English interface gets that text with a note.
    const Case cases[] = {
        {"Indonesian interface, both stored", 1, bilingual, AppLanguage::indonesian, SurahInfoSheet::Phase::loaded,
         SurahInfoLanguage::indonesian, false},
        {"Arabic interface, both stored", 2, bilingual, AppLanguage::arabic, SurahInfoSheet::Phase::loaded,
         SurahInfoLanguage::english, false},
        {"English interface, only Indonesian", 2, indonesian, AppLanguage::english, SurahInfoSheet::Phase::loaded,
         SurahInfoLanguage::indonesian, true},
        {"no store: the missing message, not unavailable", 1, nullptr, AppLanguage::indonesian,
         SurahInfoSheet::Phase::loaded, std::nullopt, false},
        {"a surah the edition lacks", 99, bilingual, AppLanguage::indonesian, SurahInfoSheet::Phase::unavailable,
         std::nullopt, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::unique_ptr<SurahInfoSheet> sheet = rig.make(test.surah, test.info, test.language);
        // The load is still waiting in the rig's queue, so the sheet can have nothing to show yet.
        EXPECT_EQ(sheet->phase(), SurahInfoSheet::Phase::loading);
        EXPECT_EQ(sheet->content(), nullptr);
        rig.runJobs();
        EXPECT_EQ(sheet->phase(), test.phase);
        if (test.phase == SurahInfoSheet::Phase::unavailable) {
            ASSERT_NE(sheet->unavailableText(), nullptr);
            EXPECT_EQ(sheet->unavailableText()->text(), qtTrId("surahinfo.missing.title"));
            continue;
        }
        SurahInfoContent* content = sheet->content();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->simpleName()->text(), test.surah == 1 ? u"Al-Fatihah"_qs : u"Al-Baqarah"_qs);
        EXPECT_EQ(content->attribution()->text(), qtTrId("surahinfo.attribution"));
        // The missing message and the body exclude each other: one is expected exactly when the
        // other is not.
        EXPECT_EQ(content->missing() != nullptr, !test.body);
        if (test.body) {
            ASSERT_NE(content->body(), nullptr);
            EXPECT_EQ(content->body()->content().language, *test.body);
            EXPECT_EQ(content->body()->note() != nullptr, test.note);
        }
    }

    // The footer's size buttons ask for a new size, which comes back to the body; close asks to close.
    const std::unique_ptr<SurahInfoSheet> sheet = rig.make(1, bilingual, AppLanguage::indonesian);
    rig.runJobs();
    sheet->sizeControl()->increaseButton()->click();
    // The sheet was made at the standard size, so one click asks for the next step up, large.
    EXPECT_EQ(rig.sizes, std::vector<ReadingTextSize>{ReadingTextSize::large});
    // Stands in for the owner of the sheet, which would store the size and hand it back.
    sheet->setTextSize(ReadingTextSize::large);
    EXPECT_EQ(sheet->content()->body()->textSize(), ReadingTextSize::large);
    sheet->closeButton()->click();
    EXPECT_EQ(rig.closes, 1);

    // A sheet gone before its load returns drops the result (a write into it would stop the sanitizer).
    std::unique_ptr<SurahInfoSheet> gone = rig.make(1, bilingual, AppLanguage::indonesian);
    // The job is already queued at this point and runs on the next line without its sheet.
    gone.reset();
    rig.runJobs();
    EXPECT_TRUE(rig.jobs.empty());
}
