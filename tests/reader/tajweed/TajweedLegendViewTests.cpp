/*
 * Checks the tajweed legend from its label keys up to its pixels. The first tests compare keys,
 * row order and cell positions as plain values, and the layout test needs no widget because
 * TajweedLegendView::layout returns a scene for a given width, direction and theme. The last test
 * builds real widgets under a translated catalogue, draws them to images and looks for ink. It
 * also writes each image out for viewing by eye.
 */
#include "platform/Localization.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "reader/tajweed/TajweedColoring.h"
#include "reader/tajweed/TajweedHoverOverlay.h"
#include "reader/tajweed/TajweedLabels.h"
#include "reader/tajweed/TajweedLegendView.h"
#include "support/RenderOutput.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;

namespace {

TEST(TajweedLabelsTest, EveryGroupAndClassHasItsKey) {
    // The set folds equal keys together, so two cases sharing a key, or a case added or dropped,
    // moves the total away from 28.
    std::set<QString> keys;
    for (const TajweedGroup group : TajweedGroups::allCases) {
        EXPECT_EQ(QString::fromLatin1(TajweedLabels::groupKey(group)),
                  u"tajweed.group."_qs + caseName(group));
        keys.insert(QString::fromLatin1(TajweedLabels::groupKey(group)));
    }
    for (const TajweedSourceClass sourceClass : TajweedSourceClasses::allCases()) {
        EXPECT_EQ(QString::fromLatin1(TajweedLabels::ruleKey(sourceClass)),
                  u"tajweed.rule."_qs + caseName(sourceClass));
        keys.insert(QString::fromLatin1(TajweedLabels::ruleKey(sourceClass)));
    }
    EXPECT_EQ(keys.size(), 28u);
    // The loops build the expected key from caseName, so a renamed case would change what they
    // expect. These two literals pin the spelling without its help.
    EXPECT_EQ(QString::fromLatin1(TajweedLabels::ruleKey(TajweedSourceClass::idghamGhunnah)),
              u"tajweed.rule.idghamGhunnah"_qs);
    EXPECT_EQ(QString::fromLatin1(TajweedLabels::groupKey(TajweedGroup::alifLam)),
              u"tajweed.group.alifLam"_qs);
}

TEST(TajweedLegendViewTest, FiveRowsOfTwoWithoutIzhar) {
    using G = TajweedGroup;
    // Nine groups fill rows of two from the top, which leaves lainnya alone in the fifth. The
    // order inside a row matters too, since the vectors are compared element by element.
    EXPECT_EQ(TajweedLegendView::rows(), (std::vector<std::vector<G>>{{G::idgham, G::ikhfa},
                                                                      {G::iqlab, G::mim},
                                                                      {G::ghunnah, G::mad},
                                                                      {G::qalqalah, G::alifLam},
                                                                      {G::lainnya}}));
}

TEST(TajweedLegendViewTest, LaysOutAGridInTheGroupColours) {
    const TajweedLegendView::Scene scene =
        TajweedLegendView::layout(1000, Qt::LeftToRight, TarviloTheme::light);
    // This stops the test before the fixed indexes below could run past the end. Cells run row by
    // row: 0 and 1 are the first row, 2 and 3 the second.
    ASSERT_EQ(scene.cells.size(), 9u);
    EXPECT_EQ(scene.headingColor, TarviloTheme::light.color(TarviloColorToken::textMuted));
    EXPECT_EQ(scene.cells[0].dot.left(), 0);
    EXPECT_EQ(scene.cells[1].dot.left(), scene.cells[3].dot.left()); // second column aligned
    EXPECT_GT(scene.cells[2].label.top(), scene.cells[0].label.top());
    // The first row starts exactly 4 below the heading, so changing that gap means changing this
    // number.
    EXPECT_EQ(scene.cells[0].label.top(), scene.heading.bottom() + 4);
    for (const auto& cell : scene.cells) {
        EXPECT_EQ(cell.color, TarviloTheme::light.color(colorToken(cell.group)));
        EXPECT_NE(cell.group, TajweedGroup::izhar);
    }
    // Narrow: names wrap and nothing passes the width.
    const TajweedLegendView::Scene narrow =
        TajweedLegendView::layout(120, Qt::LeftToRight, TarviloTheme::light);
    // The half unit above 120 leaves room for fractional text widths.
    for (const auto& cell : narrow.cells) {
        EXPECT_LE(cell.label.right(), 120.5);
    }
    EXPECT_GE(narrow.size.height(), scene.size.height());
    // Right to left mirrors the grid.
    const TajweedLegendView::Scene rtl =
        TajweedLegendView::layout(1000, Qt::RightToLeft, TarviloTheme::light);
    // The mirror is taken within the scene's own width, not the 1000 passed in. The first dot, at
    // 0 when reading left to right, here ends on the scene's right edge.
    EXPECT_EQ(rtl.cells[0].dot.right(), rtl.size.width());
}

/// Renders the legend and a hover card over a plain page in each theme, in English and Arabic.
TEST(TajweedRenderTest, LegendAndHoverCardInEveryThemeAndLanguage) {
    struct Language {
        const char* code;
        Qt::LayoutDirection direction;
    };
    for (const Language language : {Language{"en", Qt::LeftToRight}, Language{"ar", Qt::RightToLeft}}) {
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(Localization::cataloguePath(QString::fromLatin1(language.code))));
        // The catalogue goes in before the widgets are built, so text they look up while being set
        // up already comes in this language.
        QCoreApplication::installTranslator(&catalogue);
        for (const auto& [theme, name] :
             {std::pair{TarviloTheme::light, "light"}, std::pair{TarviloTheme::sepia, "sepia"},
              std::pair{TarviloTheme::dark, "dark"}}) {
            QWidget legendHost;
            TarviloTheme::set(legendHost, theme);
            legendHost.setLayoutDirection(language.direction);
            TajweedLegendView legend(&legendHost);
            legend.setLayoutDirection(language.direction);
            // The legend's height depends on its width because names can wrap, so the width is
            // settled first and the height asked for it. The host adds 12 on each side: a hint 200
            // wide gives a host 224 wide.
            const QSize hint = legend.sizeHint();
            legend.setGeometry(12, 12, hint.width(), legend.heightForWidth(hint.width()));
            legendHost.resize(hint.width() + 24, legend.height() + 24);
            const QImage legendImage =
                test::renderWidget(legendHost, theme.color(TarviloColorToken::paperRaised));
            // The image is filled with the same colour that is treated as background here, so
            // bounds that are not empty mean the legend drew something.
            EXPECT_FALSE(test::inkBounds(legendImage, theme.color(TarviloColorToken::paperRaised)).isEmpty());
            test::writeRender(legendImage, u"tajweed-legend-%1-%2"_qs.arg(QLatin1String(language.code),
                                                                          QLatin1String(name)));

            QWidget page;
            TarviloTheme::set(page, theme);
            page.resize(360, 200);
            TajweedHoverOverlay overlay(&page);
            // The rectangle ends at y 186 on a page 200 high, so only 14 pixels are left beneath
            // it for a card.
            overlay.showCard({TajweedSourceClass::hamWasl, TajweedSourceClass::laamShamsiyah,
                              TajweedSourceClass::maddaObligatoryMottasel, TajweedSourceClass::ghunnah},
                             &MushafTajweedSource::ruleName, language.direction, QRectF(150, 150, 60, 36));
            const QImage cardImage = test::renderWidget(page, theme.color(TarviloColorToken::paper));
            // The page itself is plain, so the ink found is the card's. Only the centre of the ink
            // has to lie in the card's geometry, which tolerates drawing that spills a little past
            // the edges.
            EXPECT_TRUE(overlay.card().geometry().contains(
                test::inkBounds(cardImage, theme.color(TarviloColorToken::paper)).center()));
            test::writeRender(cardImage, u"tajweed-hover-card-%1-%2"_qs.arg(QLatin1String(language.code),
                                                                            QLatin1String(name)));
        }
        // Each language pass takes its catalogue out again, so English texts are not still being
        // looked up during the Arabic pass.
        QCoreApplication::removeTranslator(&catalogue);
    }
}

} // namespace
