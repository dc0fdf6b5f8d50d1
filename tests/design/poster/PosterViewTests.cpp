/*
 * Lays out and paints whole posters with boxes in place of glyphs, so the results do not hang on
 * installed fonts. The layout turns a model, a render mode and the glyph functions into a scene of
 * placed parts, and the view paints such a scene. Fixed mode fills the canvas of the format, while
 * intrinsic mode takes its height from the content. Tests start from the same sample model and
 * change what they are about.
 */
#include "design/poster/PosterMetrics.h"
#include "design/poster/PosterView.h"
#include "support/RenderOutput.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// Glyph words as boxes: 0.5 × size per glyph character wide, 0.9 × size above the baseline and 0.4 below.
PosterGlyphs boxGlyphs() {
    // With four characters at size 38 a word is 0.5 × 38 × 4 = 76 wide, reaches 34.2 above the
    // baseline and 15.2 below it.
    return {[](const PosterArabicWord& word, qreal size) {
                return PosterGlyphs::Metrics{0.5 * size * qreal(word.glyph.size()), 0.9 * size, 0.4 * size};
            },
            [](QPainter& painter, const PosterArabicWord& word, qreal size, const QPointF& origin, const QColor& color) {
                // The origin lies on the baseline, so the box starts 0.9 × size above it and is
                // 0.9 + 0.4 = 1.3 × size high. These factors must stay in step with the metrics
                // above, or the painted boxes would not match the layout.
                painter.fillRect(QRectF(origin.x(), origin.y() - 0.9 * size, 0.5 * size * qreal(word.glyph.size()),
                                        1.3 * size),
                                 color);
            }};
}

// The sample fills all parts except the part label, so a test can take one away and see what goes
// with it. The translation carries the marker [1] for the footnote test.
PosterModel sampleModel(int words = 6) {
    PosterModel model;
    model.format = PosterFormat::portrait;
    model.surahName = QStringLiteral("Al-Baqarah");
    model.ayah = 255;
    for (int i = 0; i < words; ++i) {
        model.arabic.push_back({QStringLiteral("abcd"), QStringLiteral("Page"), QStringLiteral("kata")});
    }
    model.translation = QStringLiteral("Allah, tidak ada tuhan selain Dia.[1] Yang Mahahidup, yang terus-menerus "
                                       "mengurus (makhluk-Nya).");
    model.footnotes = QStringLiteral("1) Catatan kaki.");
    // Scale 1 gives an Arabic size of 38, which the intrinsic test uses as a number.
    model.fontSizes = PosterFontSizes::at(1);
    model.labels = {QStringLiteral("Al-Qur'an"), QStringLiteral("Tarvilo"), QStringLiteral("tarvilo.app"),
                    QStringLiteral("Poster")};
    return model;
}

} // namespace

TEST(PosterViewTest, FixedModeFillsTheCanvasWhateverTheContent) {
    for (const PosterFormat format : PosterFormat::allCases()) {
        // No words and 30 words are the two extremes: the size must follow from the format in
        // both.
        for (const int words : {0, 30}) {
            SCOPED_TRACE(format.rawValue().toStdString() + " " + std::to_string(words));
            PosterModel model = sampleModel(words);
            model.format = format;
            const PosterView::Scene scene = PosterView::layout(model, PosterRenderMode::fixed, boxGlyphs());
            EXPECT_EQ(scene.size, format.canvasSize());
            // The card takes what header and footer leave: the footer ends at the bottom padding.
            const qreal footerBottom = std::max({scene.logo.bottom(), scene.brandName.frame().bottom(),
                                                 scene.brandURL.frame().bottom()});
            EXPECT_NEAR(footerBottom + PosterView::padding, format.canvasSize().height(), 1e-9);
            // The gap may be larger than the spacing, since the logo need not be the tallest part
            // of the footer; the tiny allowance covers rounding.
            EXPECT_GE(scene.logo.top(), scene.card.bottom() + PosterView::stackSpacing - 1e-9);
        }
    }
}

TEST(PosterViewTest, IntrinsicHeightIsTheContentsAndStable) {
    const PosterGlyphs glyphs = boxGlyphs();
    const qreal short_ = PosterView::intrinsicHeight(sampleModel(2), glyphs);
    const qreal long_ = PosterView::intrinsicHeight(sampleModel(40), glyphs);
    EXPECT_GT(long_, short_);
    // An exact comparison is right here: the same model and glyph functions must run through the
    // same arithmetic and give the same height.
    EXPECT_EQ(PosterView::intrinsicHeight(sampleModel(40), glyphs), long_);
    // A word's frame is centred in its line, so going up from its centre by half a line height
    // reaches the top of the first line. That has to be the card's top plus its padding.
    const PosterView::Scene scene = PosterView::layout(sampleModel(2), PosterRenderMode::intrinsic, glyphs);
    // The card is as high as its content and paddings: from the words' first line to the footnotes' last.
    EXPECT_DOUBLE_EQ(scene.card.top() + PosterView::cardPadding, scene.words.front().frame.center().y() -
                                                                     0.5 * 38 * PosterMetrics::arabicLineHeightFactor);
    EXPECT_DOUBLE_EQ(scene.card.bottom() - PosterView::cardPadding, scene.footnotes->frame().bottom());
}

TEST(PosterViewTest, PartsShowOnlyUnderTheirConditions) {
    struct Case {
        const char* name;
        std::function<void(PosterModel&)> change;
        bool words;
        bool divider;
        bool translation;
        bool footnotes;
        bool part;
        bool badge;
    };
    // Some parts hang on others. The divider needs both words and translation, as it stands
    // between them. Footnotes need a translation but no Arabic, and the badge needs both the
    // reference switch and a surah name.
    const Case cases[] = {
        {"everything", [](PosterModel&) {}, true, true, true, true, false, true},
        {"arabic off", [](PosterModel& m) { m.elements.showsArabic = false; }, false, false, true, true, false, true},
        {"no words", [](PosterModel& m) { m.arabic.clear(); }, false, false, true, true, false, true},
        {"translation off: no footnotes either",
         [](PosterModel& m) { m.elements.showsTranslation = false; }, true, false, false, false, false, true},
        {"empty translation", [](PosterModel& m) { m.translation = QString(); }, true, false, false, false, false,
         true},
        {"no footnotes", [](PosterModel& m) { m.footnotes.clear(); }, true, true, true, false, false, true},
        {"part label", [](PosterModel& m) { m.partLabel = QStringLiteral("2/3"); }, true, true, true, true, true,
         true},
        {"reference off", [](PosterModel& m) { m.elements.showsReference = false; }, true, true, true, true, false,
         false},
        {"no surah name", [](PosterModel& m) { m.surahName.reset(); }, true, true, true, true, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a new sample, so a change cannot carry over into the next one.
        PosterModel model = sampleModel();
        test.change(model);
        const PosterView::Scene scene = PosterView::layout(model, PosterRenderMode::intrinsic, boxGlyphs());
        EXPECT_EQ(!scene.words.empty(), test.words);
        EXPECT_EQ(scene.divider.has_value(), test.divider);
        EXPECT_EQ(scene.translation.has_value(), test.translation);
        EXPECT_EQ(scene.footnotes.has_value(), test.footnotes);
        // The footnotes' divider has no condition of its own: it comes and goes with the
        // footnotes.
        EXPECT_EQ(scene.footnoteDivider.has_value(), test.footnotes);
        EXPECT_EQ(scene.partLabel.has_value(), test.part);
        EXPECT_EQ(scene.badge.has_value(), test.badge);
        if (test.part) {
            EXPECT_EQ(scene.partLabel->block.text(), QStringLiteral("2/3"));
            // The part label shares the header with the Quran label and has to start to the right
            // of its end, or the two would overlap.
            EXPECT_GT(scene.partLabel->origin.x(), scene.quranLabel.frame().right());
        }
    }
}

TEST(PosterViewTest, FootnoteMarkersShowAsTheirLabels) {
    const PosterView::Scene scene = PosterView::layout(sampleModel(), PosterRenderMode::intrinsic, boxGlyphs());
    EXPECT_FALSE(scene.translation->block.text().contains(QLatin1Char('[')));
    // The brackets go and the number stays: "Dia.[1] Yang" becomes "Dia.1 Yang", with the space
    // after it kept.
    EXPECT_TRUE(scene.translation->block.text().contains(QStringLiteral("Dia.1 Yang")));
}

TEST(PosterViewTest, PaintsTheLightColoursWhateverTheBackground) {
    struct Case {
        PosterBackground background;
        QRgb canvas;
    };
    // The frame row tells the light colours from the dark ones, as that token is 0x7A5A2E in light
    // but 0x8C7448 in dark. Sage and night are the same in all themes.
    const Case cases[] = {{PosterBackground::sage, 0x5E7B64}, {PosterBackground::frame, 0x7A5A2E},
                          {PosterBackground::night, 0x24302A}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.background.rawValue().toStdString());
        PosterModel model = sampleModel();
        model.background = test.background;
        PosterView view(model, PosterRenderMode::fixed, boxGlyphs());
        EXPECT_EQ(view.size(), QSize(540, 675));
        const QImage image = renderWidget(view, Qt::white);
        // The pixel at (2, 2) lies outside the card near the poster's corner, so it shows the
        // background. The mask removes the alpha byte, which the constants lack.
        EXPECT_EQ(image.pixelColor(2, 2).rgb() & 0xFFFFFF, test.canvas);
        // This point is inside the card, 30 to the right and 6 down from its corner, where its
        // plain fill shows.
        const QPointF card = view.scene().card.topLeft() + QPointF(30, 6);
        // The value is the light cream; sepia and dark have other creams, so a card that followed
        // the theme would fail here.
        EXPECT_EQ(image.pixelColor(card.toPoint()).rgb() & 0xFFFFFF, 0xF6F3EAu);
        writeRender(image, QStringLiteral("poster-view-") + test.background.rawValue());
    }
}
