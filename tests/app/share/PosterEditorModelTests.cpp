/*
 * These tests drive a PosterEditorModel over a PosterRig that supplies its source, translations,
 * glyph pages and page registry. Each one prepares the rig first, then builds the model from
 * rig.source(), changes it through its setters and reads back the plan, pages and status. Two
 * layers run through the checks: elements() is the stored wish, while effectiveElements() is that
 * wish cut down to what the source can show. A change to the format or to an element plans again
 * and clears the status.
 */
#include "PosterRig.h"
#include "share/PosterEditorModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

TEST(PosterEditorModelTest, StartsPortraitOnSageWithEverythingShown) {
    PosterRig rig;
    rig.translate({{1, 1, QStringLiteral("Dengan nama Allah."), QString()}});
    PosterEditorModel model({1, 1}, rig.source(), IndonesianTranslation::kemenag);
    EXPECT_EQ(model.format(), PosterFormat::portrait);
    EXPECT_EQ(model.background(), PosterBackground::sage);
    EXPECT_EQ(model.elements(), (PosterElements{true, true, true}));
    EXPECT_EQ(model.pageIndex(), 0);
    EXPECT_FALSE(model.status().has_value());
    EXPECT_TRUE(model.isArabicAvailable());
    EXPECT_TRUE(model.isTranslationAvailable());
    ASSERT_TRUE(model.plan().has_value());
    ASSERT_EQ(model.pages().size(), 1u);
    // Copied out of the list, so the checks below hold whether pages() returns a reference or a
    // temporary. The size check above must stop the test first, since front() on an empty vector
    // is undefined.
    const PosterModel page = model.pages().front();
    EXPECT_EQ(page.arabic.size(), 5u);
    EXPECT_EQ(page.arabic.front().fontName, FakePageFonts::fontName(1));
    EXPECT_EQ(page.translation, QStringLiteral("Dengan nama Allah."));
    EXPECT_EQ(page.labels.brandName, QStringLiteral("Tarvilo"));
    // The address is printed as a bare host, with neither a scheme nor a path.
    EXPECT_FALSE(page.labels.brandURL.contains(QLatin1Char('/')));
}

TEST(PosterEditorModelTest, BackgroundKeepsThePlanAndFormatPlansAgain) {
    PosterRig rig;
    rig.translate({{1, 1, PosterRig::longTranslation(700), QStringLiteral("1) Catatan.")}});
    PosterEditorModel model({1, 1}, rig.source(), IndonesianTranslation::kemenag);
    model.setFormat(PosterFormat::square);
    ASSERT_TRUE(model.plan());
    const std::size_t squarePages = model.pages().size();
    // At least three square pages are needed so that the last index can fall outside the shorter
    // story plan.
    ASSERT_GE(squarePages, 3u);
    model.setPageIndex(int(squarePages) - 1);
    model.setStatus(PosterStatus::saved);
    // Created after the first setFormat, so that plan is not counted and the counts below start at
    // zero.
    QSignalSpy plans(&model, &PosterEditorModel::planChanged);

    // Background: the plan, the page and the status stay; the pages carry the colour.
    model.setBackground(PosterBackground::night);
    EXPECT_EQ(plans.count(), 0);
    EXPECT_EQ(model.pageIndex(), int(squarePages) - 1);
    EXPECT_EQ(model.status(), PosterStatus::saved);
    for (const PosterModel& page : model.pages()) {
        EXPECT_EQ(page.background, PosterBackground::night);
    }

    // The same format: nothing. Another one: planned again, status cleared, page index within the new count.
    model.setFormat(PosterFormat::square);
    EXPECT_EQ(model.status(), PosterStatus::saved);
    model.setFormat(PosterFormat::story);
    EXPECT_EQ(plans.count(), 1);
    EXPECT_FALSE(model.status().has_value());
    // Fewer pages than before means the old last index is now out of range, so the next check
    // really sees it pulled back. With 3 square pages and 2 story pages, index 2 would become 1.
    ASSERT_LT(model.pages().size(), squarePages);
    EXPECT_EQ(model.pageIndex(), int(model.pages().size()) - 1);
}

TEST(PosterEditorModelTest, TogglesKeepOneOfArabicAndTranslation) {
    struct Case {
        const char* name;
        std::set<qint64> fontPages;
        bool translated;
        // A pointer to member lets one loop body switch whichever element the row names.
        PosterElements::Member element;
        bool canToggle;
        PosterElements wish;
        PosterElements effective;
    };
    // The three flags are Arabic, translation and reference. In the first row the Arabic is the
    // only text left, so switching it off is refused and the wish stays all true; the missing
    // translation then gives {true, false, true}. The reference is outside that rule, so the last
    // row may switch it off.
    const Case cases[] = {
        {"no translation: the Arabic stays on", {1}, false, &PosterElements::showsArabic, false,
         {true, true, true}, {true, false, true}},
        {"both available: the Arabic goes", {1}, true, &PosterElements::showsArabic, true, {false, true, true},
         {false, true, true}},
        {"no glyphs: the translation stays on", {}, true, &PosterElements::showsTranslation, false,
         {true, true, true}, {false, true, true}},
        {"the reference always toggles", {1}, false, &PosterElements::showsReference, true, {true, true, false},
         {true, false, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PosterRig rig(test.fontPages);
        if (test.translated) {
            rig.translate({{1, 1, QStringLiteral("Dengan nama Allah."), QString()}});
        }
        PosterEditorModel model({1, 1}, rig.source(), IndonesianTranslation::kemenag);
        EXPECT_EQ(model.canToggle(test.element), test.canToggle);
        // Set before the switch as a marker: it survives only if set() refused and nothing was
        // planned.
        model.setStatus(PosterStatus::copied);
        model.set(test.element, false);
        EXPECT_EQ(model.elements(), test.wish);
        EXPECT_EQ(model.effectiveElements(), test.effective);
        // A switch that happened planned again, which clears the status.
        EXPECT_EQ(model.status().has_value(), !test.canToggle);
    }
}

TEST(PosterEditorModelTest, ReferenceAloneIsNotPlanned) {
    // An explicitly typed empty set leaves the rig without glyph pages, unlike a default rig,
    // which has them for 1:1.
    PosterRig rig(std::set<qint64>{});
    PosterEditorModel model({1, 1}, rig.source(), IndonesianTranslation::kemenag);
    EXPECT_FALSE(model.isArabicAvailable());
    EXPECT_FALSE(model.isTranslationAvailable());
    EXPECT_FALSE(model.plan().has_value());
    EXPECT_TRUE(model.pages().empty());
    // Switching the Arabic on stores the wish and still shows none.
    model.setElements({false, true, true});
    // Availability limits what is shown, not what is stored, so the wish is true while the
    // effective flag stays false.
    model.set(&PosterElements::showsArabic, true);
    EXPECT_TRUE(model.elements().showsArabic);
    EXPECT_FALSE(model.effectiveElements().showsArabic);
}

TEST(PosterEditorModelTest, FileNamesKeepLettersMarksAndDigits) {
    struct Case {
        const char* name;
        QString surahName;
        MushafAyahKey ayah;
        QString baseName;
    };
    // Each character that is not a letter, mark or digit becomes its own hyphen, and runs are not
    // merged. "../a/b\c" turns into "---a-b-c", and the hyphen after QS makes four in a row.
    // Arabic vowel signs are combining marks rather than letters, so a filter for letters alone
    // would break up the name.
    const Case cases[] = {
        {"plain", QStringLiteral("Al-Baqarah"), {2, 3}, QStringLiteral("QS-Al-Baqarah-3")},
        {"space and apostrophe", QStringLiteral("Ali 'Imran"), {2, 7}, QStringLiteral("QS-Ali--Imran-7")},
        {"separators never reach a path", QStringLiteral("../a/b\\c"), {2, 1}, QStringLiteral("QS----a-b-c-1")},
        {"Arabic letters and marks stay", QStringLiteral("\u0627\u0644\u0652\u0628\u064E\u0642\u064E\u0631\u064E\u0629"),
         {2, 1}, QStringLiteral("QS-\u0627\u0644\u0652\u0628\u064E\u0642\u064E\u0631\u064E\u0629-1")},
        {"no content: the surah number", QStringLiteral("Al-Baqarah"), {2, 255}, QStringLiteral("QS-2-255")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MushafDataset dataset = sampleMushafDataset();
        // The list counts from zero, so index 1 is surah 2, the one in each row's ayah.
        dataset.surahs[1].nameSimple = test.surahName;
        PosterRig rig({1, 2, 3}, dataset);
        PosterEditorModel model(test.ayah, rig.source(), IndonesianTranslation::kemenag);
        EXPECT_EQ(model.fileBaseName(), test.baseName);
    }
}

TEST(PosterEditorModelTest, HoldsItsWordsPagesWhileItLives) {
    PosterRig rig;
    std::vector<qint64> pages;
    {
        PosterEditorModel model({2, 6}, rig.source(), IndonesianTranslation::kemenag);
        ASSERT_TRUE(model.content());
        // Taken out of the model because the list is needed again after the inner scope has
        // destroyed it. The rig stays outside that scope so its registry can still be asked.
        pages = model.content()->fontPages();
        // An empty list would let both loops pass without checking a single hold.
        ASSERT_FALSE(pages.empty());
        for (const qint64 page : pages) {
            EXPECT_EQ(rig.registry->holdCount(page), 1);
        }
    }
    for (const qint64 page : pages) {
        EXPECT_EQ(rig.registry->holdCount(page), 0);
    }
}
