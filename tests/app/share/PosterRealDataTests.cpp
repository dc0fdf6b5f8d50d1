/*
 * Plans posters from the real Mushaf edition and its Indonesian translation and exports their
 * pages as PNG. The fixture fills one page source per test; each test hands it to an editor model,
 * may change the format or background, and reads the pages the model then holds. Every export goes
 * through one helper that decodes the PNGs, checks their pixel size and writes them out for
 * viewing.
 */
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/share/PosterMeasurer.h"
#include "share/PosterEditorModel.h"
#include "share/PosterExporter.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

/// The real edition with its page fonts and the real Indonesian translation.
class PosterRealDataTest : public testing::Test {
protected:
    // A skip ends the set-up here and the test body does not run. The message names
    // TARVILO_QUL_EXPORT when the edition is missing and otherwise gives the reason from the
    // search data, so with both missing only the edition is reported.
    void SetUp() override {
        if (!RealMushafEdition::shared() || !SearchRealData::shared()) {
            GTEST_SKIP() << "no real data: " << (RealMushafEdition::shared() ? SearchRealData::missingReason()
                                                                              : QStringLiteral("TARVILO_QUL_EXPORT"))
                                                    .toStdString();
        }
        fonts_ = RealMushafEdition::shared()->makeFonts();
        source_.store = RealMushafEdition::shared()->store();
        source_.fonts = fonts_;
        source_.translations = SearchRealData::shared()->translations();
    }
    // Runs after a skipped set-up too, where fonts_ is still null.
    void TearDown() override {
        if (fonts_) {
            fonts_->unregisterAll();
        }
    }

    std::shared_ptr<MushafPageFontRegistry> fonts_;
    MushafPageSource source_;
};

// Exports the model's current pages and writes them as name-1, name-2 and so on. A failed ASSERT
// leaves only this helper, not the test that called it, so the formats after it are still tried.
void writePages(const PosterEditorModel& model, const QString& name) {
    const std::optional<std::vector<QByteArray>> pngs =
        PosterExporter::pngPages(model.pages(), PosterMeasurer::glyphs());
    ASSERT_TRUE(pngs.has_value());
    const std::vector<QImage> images = PosterExporter::images(*pngs);
    ASSERT_EQ(images.size(), pngs->size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i].size(), model.format().exportPixelSize());
        writeRender(images[i], QStringLiteral("%1-%2").arg(name).arg(i + 1));
    }
}

TEST_F(PosterRealDataTest, TheOpeningAyahFitsOnePageAtTheLargestSize) {
    PosterEditorModel model({1, 1}, source_, IndonesianTranslation::kemenag);
    ASSERT_TRUE(model.isArabicAvailable());
    ASSERT_TRUE(model.isTranslationAvailable());
    ASSERT_TRUE(model.plan());
    ASSERT_EQ(model.pages().size(), 1u);
    EXPECT_EQ(model.pages().front().fontSizes, PosterFontSizes::at(1));
    EXPECT_FALSE(model.pages().front().partLabel.has_value());
    for (const PosterFormat format : PosterFormat::allCases()) {
        model.setFormat(format);
        for (const PosterBackground background : PosterBackground::allCases()) {
            model.setBackground(background);
            writePages(model, QStringLiteral("poster-1-1-%1-%2").arg(format.rawValue(), background.rawValue()));
        }
    }
}

TEST_F(PosterRealDataTest, TheThroneVerseIsPlannedInEveryFormat) {
    PosterEditorModel model({2, 255}, source_, IndonesianTranslation::kemenag);
    for (const PosterFormat format : PosterFormat::allCases()) {
        SCOPED_TRACE(format.rawValue().toStdString());
        model.setFormat(format);
        ASSERT_TRUE(model.plan());
        EXPECT_TRUE(model.plan()->fits);
        // The translation writes its footnote number inline ("Kursi-Nya96)") and sends no footnote text: the
        // poster shows the words without the number.
        QString translation;
        // The page texts are joined with a space, so a phrase split over two pages is still found
        // by the whitespace pattern below.
        for (const PosterModel& page : model.pages()) {
            EXPECT_LE(PosterMeasurer::height(page), format.canvasSize().height());
            translation += page.translation.value_or(QString()) + u' ';
            EXPECT_TRUE(page.footnotes.isEmpty());
        }
        EXPECT_TRUE(translation.contains(QRegularExpression(u"Kursi-Nya\\s+meliputi\\s+langit"_s)))
            << translation.toStdString();
        EXPECT_FALSE(translation.contains(u"96"_s)) << translation.toStdString();
        writePages(model, QStringLiteral("poster-2-255-") + format.rawValue());
    }
}

TEST_F(PosterRealDataTest, TheLongestAyahIsPaginatedInSquare) {
    PosterEditorModel model({2, 282}, source_, IndonesianTranslation::kemenag);
    model.setFormat(PosterFormat::square);
    ASSERT_TRUE(model.plan());
    EXPECT_TRUE(model.plan()->fits);
    const std::vector<PosterModel> pages = model.pages();
    ASSERT_GE(pages.size(), 2u);
    std::size_t words = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Labels count from 1: with three pages they read 1/3, 2/3 and 3/3.
        EXPECT_EQ(pages[i].partLabel, QStringLiteral("%1/%2").arg(i + 1).arg(pages.size()));
        EXPECT_FALSE(pages[i].arabic.empty());
        EXPECT_EQ(pages[i].fontSizes, pages.front().fontSizes);
        EXPECT_LE(PosterMeasurer::height(pages[i]), 540 - 8);
        words += pages[i].arabic.size();
    }
    // The pages together must hold as many Arabic words as the ayah, so a word dropped or repeated
    // at a page break shows up here.
    EXPECT_EQ(words, model.content()->words.size());
    writePages(model, QStringLiteral("poster-2-282-square"));
}

} // namespace
