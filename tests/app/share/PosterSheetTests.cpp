/*
 * Drives the poster editor sheet by clicks, keys and direct calls, and checks the link between
 * sheet and model in both directions: a click must change the model, and a change made on the
 * model must show in the sheet. Each test builds a rig that joins a sample page source, an editor
 * model and the sheet, with a fake file chooser and clipboard whose results the test sets. The
 * sheet is never shown on screen, so the tests ask for a widget's own hidden flag and not for its
 * visibility.
 */
#include "PosterRig.h"
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloCheckBox.h"
#include "design/components/TarviloIconButton.h"
#include "share/PosterEditorModel.h"
#include "share/PosterExporter.h"
#include "share/PosterSheet.h"
#include "share/PosterSwatchButton.h"
#include "share/PosterThumbnail.h"
#include "support/FakeClipboard.h"
#include "support/FakeFileChooser.h"
#include "support/RenderOutput.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// An editor sheet of one ayah over the rig, with fake panels and clipboard.
struct PosterSheetRig {
    // The default verse belongs to 1:1. A rig made for another ayah without its own verse
    // therefore has no translation for it, which the empty page box test relies on.
    explicit PosterSheetRig(MushafAyahKey ayah = {1, 1}, std::set<qint64> fontPages = {1, 2, 3},
                            std::optional<TranslationVerse> verse =
                                TranslationVerse{
                                    1, 1, QStringLiteral("Dengan nama Allah Yang Maha Pengasih."), QString()})
        : rig(std::move(fontPages)) {
        // The verse goes into the store before the model is made, so the model can find it however
        // early it reads. Without a verse the store stays empty.
        if (verse) {
            rig.translate({*verse});
        }
        model = std::make_unique<PosterEditorModel>(ayah, rig.source(), IndonesianTranslation::kemenag);
        // The callback captures this rig, so the rig must stay where it was built.
        sheet = std::make_unique<PosterSheet>(*model, chooser, clipboard, [this] { ++closes; });
        sheet->resize(PosterSheet::minimumWidth, PosterSheet::minimumHeight);
    }

    PosterRig rig;
    FakeFileChooser chooser;
    FakeClipboard clipboard;
    int closes = 0;
    std::unique_ptr<PosterEditorModel> model;
    // Declared last and so destroyed first, while the model, chooser and clipboard it works with
    // still exist.
    std::unique_ptr<PosterSheet> sheet;
};

// A verse of 1:1 with the given number of words. The [1] marker that longTranslation puts on the
// first word has its footnote text here.
TranslationVerse longVerse(int words) {
    return {1, 1, PosterRig::longTranslation(words), QStringLiteral("1) Catatan kaki.")};
}

} // namespace

TEST(PosterSheetTest, PagerStepsThroughAPaginatedPoster) {
    PosterSheetRig one;
    EXPECT_TRUE(one.sheet->pager()->isHidden());

    PosterSheetRig rig({1, 1}, {1}, longVerse(700));
    rig.model->setFormat(PosterFormat::square);
    // The page count depends on the measured text, so the test needs only two or more. With three
    // pages the steps are: next goes to index 1 (label 2/3), the model jumps to index 2, and
    // previous returns to index 1.
    const int count = int(rig.model->pages().size());
    ASSERT_GE(count, 2);
    PosterSheet& sheet = *rig.sheet;
    EXPECT_FALSE(sheet.pager()->isHidden());
    EXPECT_FALSE(sheet.previousButton()->isEnabled());
    EXPECT_TRUE(sheet.nextButton()->isEnabled());
    EXPECT_EQ(sheet.pageIndicator()->text(),
              qtTrId("poster.page.indicator").arg(QStringLiteral("1"), QString::number(count)));
    QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
    EXPECT_EQ(rig.model->pageIndex(), 1);
    EXPECT_EQ(sheet.thumbnail()->model().partLabel, QStringLiteral("2/%1").arg(count));
    rig.model->setPageIndex(count - 1);
    EXPECT_FALSE(sheet.nextButton()->isEnabled());
    EXPECT_TRUE(sheet.previousButton()->isEnabled());
    QTest::mouseClick(sheet.previousButton(), Qt::LeftButton);
    EXPECT_EQ(rig.model->pageIndex(), count - 2);
}

TEST(PosterSheetTest, ContentThatDoesNotFitDisablesTheActionsButStillBrowses) {
    PosterSheetRig rig({1, 1}, {1}, longVerse(9000));
    rig.model->setFormat(PosterFormat::square);
    ASSERT_TRUE(rig.model->plan());
    // 9000 words are too many for a square poster, but the model still returns a plan. The state
    // to show is therefore a plan that does not fit, not a missing one.
    ASSERT_FALSE(rig.model->plan()->fits);
    EXPECT_EQ(rig.sheet->statusLine()->text(), qtTrId("poster.notfit"));
    EXPECT_FALSE(rig.sheet->actions()->isEnabled());
    EXPECT_FALSE(rig.sheet->shareButton()->isEnabled());
    EXPECT_TRUE(rig.sheet->nextButton()->isEnabled());
}

TEST(PosterSheetTest, EmptyPageBoxSaysWhy) {
    struct Case {
        const char* name;
        MushafAyahKey ayah;
        std::set<qint64> fontPages;
        const char* message;
    };
    // The sample edition covers pages 1 to 3, so 2:255 has no content at all. For 1:2 the content
    // exists, but no page font is registered and the rig's verse is for 1:1, so neither the Arabic
    // nor the translation can be drawn.
    const Case cases[] = {
        {"no content", {2, 255}, {1, 2, 3}, "poster.status.failed"},
        {"nothing drawable", {1, 2}, {}, "poster.translation.unavailable"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PosterSheetRig rig(test.ayah, test.fontPages);
        EXPECT_EQ(rig.sheet->thumbnail(), nullptr);
        EXPECT_EQ(rig.sheet->emptyMessage()->text(), qtTrId(test.message));
        EXPECT_FALSE(rig.sheet->emptyMessage()->isHidden());
        EXPECT_FALSE(rig.sheet->actions()->isEnabled());
    }
}

TEST(PosterSheetTest, UnavailableElementsShowUncheckedDisabledAndExplained) {
    PosterSheetRig rig({1, 2}, {},
                       TranslationVerse{1, 2, QStringLiteral("Segala puji bagi Allah."), QString()});
    PosterSheet& sheet = *rig.sheet;
    // No page font is given, so the Arabic is unavailable and its note explains why. The
    // translation's note stays hidden, because that box is locked for another reason.
    QCheckBox* arabic = sheet.toggle(&PosterElements::showsArabic);
    EXPECT_FALSE(arabic->isChecked());
    EXPECT_FALSE(arabic->isEnabled());
    EXPECT_FALSE(sheet.toggleNote(&PosterElements::showsArabic)->isHidden());
    // The translation is the only drawn part: it cannot go either.
    QCheckBox* translation = sheet.toggle(&PosterElements::showsTranslation);
    EXPECT_TRUE(translation->isChecked());
    EXPECT_FALSE(translation->isEnabled());
    EXPECT_TRUE(sheet.toggleNote(&PosterElements::showsTranslation)->isHidden());
    QCheckBox* reference = sheet.toggle(&PosterElements::showsReference);
    // The reference may be switched off because the translation remains on the poster.
    EXPECT_TRUE(reference->isEnabled());
    QTest::mouseClick(reference, Qt::LeftButton);
    EXPECT_FALSE(rig.model->elements().showsReference);
    EXPECT_FALSE(sheet.thumbnail()->model().elements.showsReference);
}

TEST(PosterSheetTest, ChoicesFollowTheModel) {
    PosterSheetRig rig;
    PosterSheet& sheet = *rig.sheet;
    EXPECT_TRUE(sheet.formatCards()[1]->isSelected());
    QTest::mouseClick(sheet.formatCards()[2], Qt::LeftButton);
    EXPECT_EQ(rig.model->format(), PosterFormat::story);
    EXPECT_TRUE(sheet.formatCards()[2]->isSelected());
    EXPECT_FALSE(sheet.formatCards()[1]->isSelected());
    QTest::mouseClick(sheet.swatches()[2], Qt::LeftButton);
    EXPECT_EQ(rig.model->background(), PosterBackground::night);
    EXPECT_TRUE(sheet.swatches()[2]->isSelected());
    EXPECT_EQ(sheet.thumbnail()->model().background, PosterBackground::night);
}

TEST(PosterSheetTest, PreviewsScaleEachFormatIntoThePageBox) {
    struct Case {
        PosterFormat format;
        QSize size;
    };
    // Each format is scaled to the largest size within 400 by 560. Square and portrait are bound
    // by the width; a story 400 wide would be about 711 high, so the height binds it and gives 560
    // * 9 / 16 = 315.
    const Case cases[] = {
        {PosterFormat::square, {400, 400}}, {PosterFormat::portrait, {400, 500}}, {PosterFormat::story, {315, 560}}};
    PosterSheetRig rig;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format.rawValue().toStdString());
        rig.model->setFormat(test.format);
        ASSERT_NE(rig.sheet->thumbnail(), nullptr);
        EXPECT_EQ(rig.sheet->thumbnail()->size(), test.size);
    }
}

TEST(PosterSheetTest, SwatchesKeepThePosterColoursInEveryTheme) {
    for (const TarviloTheme& theme : {TarviloTheme::light, TarviloTheme::dark}) {
        for (const PosterBackground background : PosterBackground::allCases()) {
            const PosterSwatchButton::Scene scene = PosterSwatchButton::scene(background, false, theme);
            // The fill is taken from the light theme whatever the sheet's theme is, because a
            // swatch shows the colour of the poster. The label belongs to the sheet and follows
            // its theme.
            EXPECT_EQ(scene.fill, TarviloTheme::light.color(background.token()));
            EXPECT_EQ(scene.labelColor, theme.color(TarviloColorToken::onSage));
        }
    }
    const PosterSwatchButton::Scene chosen = PosterSwatchButton::scene(PosterBackground::sage, true, TarviloTheme::dark);
    EXPECT_EQ(chosen.border, TarviloTheme::dark.color(TarviloColorToken::text));
    EXPECT_EQ(chosen.borderWidth, 2);
}

TEST(PosterSheetTest, SaveCopyAndShareSetTheStatus) {
    PosterSheetRig rig;
    PosterSheet& sheet = *rig.sheet;
    QTemporaryDir folder;

    // Saved; a cancelled panel afterwards keeps the text; a failed write says so.
    rig.chooser.saveFile = folder.filePath(QStringLiteral("a.png"));
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    EXPECT_EQ(rig.model->status(), PosterStatus::saved);
    EXPECT_EQ(rig.chooser.suggestedNames.back(), rig.model->fileBaseName() + QStringLiteral(".png"));
    // An empty optional stands for a cancelled panel. The status from the save before it must
    // survive.
    rig.chooser.saveFile.reset();
    sheet.save();
    EXPECT_EQ(sheet.statusLine()->text(), qtTrId("poster.status.saved"));
    // The folder "missing" is never created, so the write fails.
    rig.chooser.saveFile = folder.filePath(QStringLiteral("missing/a.png"));
    sheet.save();
    EXPECT_EQ(rig.model->status(), PosterStatus::failed);

    // Copied: the clipboard holds the page as it was saved.
    QTest::mouseClick(sheet.copyButton(), Qt::LeftButton);
    EXPECT_EQ(rig.model->status(), PosterStatus::copied);
    ASSERT_EQ(rig.clipboard.images().size(), 1u);
    const std::vector<QImage> copied = PosterExporter::images(rig.clipboard.images());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].size(), QSize(1080, 1350));
    // The mask drops the alpha byte, which pixel() returns above the three colour bytes.
    EXPECT_EQ(copied[0].pixel(0, 0) & 0xFFFFFF, 0x5E7B64u);
    rig.clipboard.failsToSet = true;
    sheet.copy();
    EXPECT_EQ(rig.model->status(), PosterStatus::failed);

    // Shared: the menu opens at the button and the status stays; its copy entry copies.
    rig.clipboard.failsToSet = false;
    // The failed copy above left its status. Clearing it first means that a copied status can come
    // only from the menu entry.
    rig.model->setStatus(std::nullopt);
    QTest::mouseClick(sheet.shareButton(), Qt::LeftButton);
    ASSERT_NE(sheet.shareMenu(), nullptr);
    EXPECT_FALSE(rig.model->status().has_value());
    sheet.shareMenu()->actions()[1]->trigger();
    // The status may arrive after trigger() has returned, so the event loop runs for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.model->status() == PosterStatus::copied; }, 5000));
}

TEST(PosterSheetTest, CloseButtonAndEscapeClose) {
    PosterSheetRig rig;
    QTest::mouseClick(rig.sheet->closeButton(), Qt::LeftButton);
    QTest::keyClick(rig.sheet.get(), Qt::Key_Escape);
    // The rig's callback only counts, so the sheet outlives the button click and Escape can be
    // tried on the same one.
    EXPECT_EQ(rig.closes, 2);
}

TEST(PosterSheetTest, RendersInEveryTheme) {
    const struct {
        TarviloTheme theme;
        const char* name;
    } themes[] = {{TarviloTheme::light, "light"}, {TarviloTheme::sepia, "sepia"}, {TarviloTheme::dark, "dark"}};
    for (const auto& entry : themes) {
        PosterSheetRig rig({1, 1}, {1}, longVerse(120));
        // The theme is set after the sheet was built, so the sheet and its boxes must take up the
        // change.
        TarviloTheme::set(*rig.sheet, entry.theme);
        // The content boxes are drawn in the sheet's theme: a checked box in sage with its mark in on-sage.
        for (const PosterElements::Member element :
             {&PosterElements::showsArabic, &PosterElements::showsTranslation,
              &PosterElements::showsReference}) {
            const auto* box = qobject_cast<const TarviloCheckBox*>(rig.sheet->toggle(element));
            ASSERT_NE(box, nullptr);
            const TarviloCheckBox::Scene look = box->scene();
            EXPECT_EQ(look.labelColor, entry.theme.color(TarviloColorToken::text));
            // The fill and mark colours are compared for checked boxes only; the label colour
            // holds for both states.
            if (box->isChecked()) {
                EXPECT_EQ(look.fill, entry.theme.color(TarviloColorToken::sage));
                EXPECT_EQ(look.checkColor, entry.theme.color(TarviloColorToken::onSage));
            }
        }
        const QImage image = renderWidget(*rig.sheet, Qt::black);
        EXPECT_EQ(image.pixelColor(4, 4), entry.theme.color(TarviloColorToken::paper));
        writeRender(image, QStringLiteral("poster-sheet-") + QLatin1String(entry.name));
    }
}
