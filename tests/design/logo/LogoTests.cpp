/*
 * Checks the logo from its raw outline numbers up to rendered pixels, and the tiled pattern beside
 * it. The path data is a flat list of drawing records, which the shape decodes and fits into a
 * rectangle; the logo stacks that mark with an optional rule and wordmark and picks an ink by
 * style and theme. The render tests draw the widgets in each theme, save the pictures and look for
 * ink where the layout says it belongs.
 */
#include "design/TarviloTheme.h"
#include "design/logo/TarviloKhatamPattern.h"
#include "design/logo/TarviloLogo.h"
#include "design/logo/TarviloLogoMetrics.h"
#include "design/logo/TarviloLogoPathData.h"
#include "design/logo/TarviloLogoShape.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QImage>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;

namespace {

const QColor kBackdrop(0x80, 0x80, 0x80);

// Walks the flat list record by record, because a wrong record length would make a coordinate pass
// for an opcode and shift everything after it.
TEST(LogoPathDataTest, HoldsNineClosedOutlinesOfWholeRecords) {
    const std::vector<double>& commands = TarviloLogoPathData::commands();
    ASSERT_EQ(commands.size(), 1222u);
    EXPECT_EQ(std::vector<double>(commands.begin(), commands.begin() + 6),
              (std::vector<double>{0, 310, 1417, 1, 367, 1304}));
    std::map<int, int> records; // by opcode
    std::size_t at = 0;
    int lastOpcode = -1;
    while (at < commands.size()) {
        lastOpcode = static_cast<int>(commands[at]);
        // The cast drops a fraction, so a coordinate such as 1304.5 read as an opcode fails here,
        // before it can steer the walk.
        ASSERT_EQ(commands[at], lastOpcode) << "an opcode is a whole number, at " << at;
        ++records[lastOpcode];
        // A record is its opcode plus its numbers: 0 and 1 carry one point, 2 carries two, 3
        // carries three, and the rest carry none. With the counts expected below this gives 9 × 3
        // + 17 × 3 + 227 × 5 + 9 × 1 = 1222, the size of the list.
        at += lastOpcode <= 1 ? 3 : lastOpcode == 2 ? 5 : lastOpcode == 3 ? 7 : 1;
    }
    EXPECT_EQ(at, commands.size()) << "every record is complete";
    EXPECT_EQ(lastOpcode, 4);
    // Nine records of opcode 0 and nine of opcode 4 are the starts and ends of the nine outlines.
    // Opcode 3 has no entry, as the data holds none.
    EXPECT_EQ(records, (std::map<int, int>{{0, 9}, {1, 17}, {2, 227}, {4, 9}}));
    // Every point lies inside the design space.
    const QRectF bounds =
        TarviloLogoShape::path({0, 0, TarviloLogoPathData::designWidth, TarviloLogoPathData::designHeight})
            .controlPointRect();
    // controlPointRect() also covers the control points of curves, so this asks for more than the
    // drawn outline staying inside.
    EXPECT_TRUE(
        QRectF(0, 0, TarviloLogoPathData::designWidth, TarviloLogoPathData::designHeight).contains(bounds))
        << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
}

TEST(LogoShapeTest, ScalesAndCentresTheDesignSpace) {
    struct Case {
        QRectF rect;
        double scale;
        QPointF offset;
    };
    // The smaller of the two possible scales wins. For 100 × 100 the width allows 100 / 2094.1 =
    // 0.0478 and the height 100 / 1458.2 = 0.0686, so the width decides; the mark is then 69.6
    // high and starts (100 - 69.6) / 2 = 15.2 down. An empty rectangle gives scale 0 at its
    // corner.
    const Case cases[] = {
        {{0, 0, 2094.1, 1458.2}, 1, {0, 0}},
        {{0, 0, 100, 100}, 100 / 2094.1, {0, (100 - 1458.2 * (100 / 2094.1)) / 2}},
        {{10, 20, 0, 0}, 0, {10, 20}},
    };
    for (const Case& c : cases) {
        const TarviloLogoShape::Fit fit = TarviloLogoShape::fit(c.rect);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        EXPECT_NEAR(fit.offset.x(), c.offset.x(), 1e-9);
        EXPECT_NEAR(fit.offset.y(), c.offset.y(), 1e-9);
    }
    // A square rectangle leaves equal empty bands above and below the design space.
    const QRectF square(0, 0, 100, 100);
    const TarviloLogoShape::Fit fit = TarviloLogoShape::fit(square);
    EXPECT_NEAR(fit.offset.y(), square.height() - (fit.offset.y() + 1458.2 * fit.scale), 1e-9);
    EXPECT_TRUE(square.contains(TarviloLogoShape::path(square).boundingRect()));
    // At scale 0 all points fall together on the rectangle's corner, so the bounds are empty but
    // still placed.
    EXPECT_EQ(TarviloLogoShape::path(QRectF(10, 20, 0, 0)).boundingRect(), QRectF(10, 20, 0, 0));
    EXPECT_NEAR(TarviloLogoShape::aspectRatio, 1.4360855849677683, 1e-15);
}

TEST(LogoShapeTest, StopsAtAnIncompleteRecord) {
    // The list holds two whole records, a start at (1, 1) and a line to (5, 5), then opcode 2 with
    // one of its four numbers. The unfinished record adds nothing, which leaves two elements.
    const QPainterPath path = TarviloLogoShape::decode({0, 1, 1, 1, 5, 5, 2, 9}, {1, {}});
    EXPECT_EQ(path.elementCount(), 2);
}

TEST(LogoTest, StacksMarkRuleAndWordmarkEightPointsApart) {
    const TarviloLogo::Scene bare = TarviloLogo::layout(40, false, {});
    // The height of 40 is given and the width follows from the aspect ratio: 40 × 1.436 = 57.44.
    EXPECT_NEAR(bare.mark.width(), 57.44, 0.01);
    EXPECT_EQ(bare.mark.height(), 40);
    EXPECT_FALSE(bare.rule.has_value());
    EXPECT_FALSE(bare.wordmark.has_value());
    EXPECT_EQ(bare.size, bare.mark.size());

    const TarviloLogo::Scene full = TarviloLogo::layout(40, true, QSizeF(200, 30));
    ASSERT_TRUE(full.rule && full.wordmark);
    // The widest part sets the width. Here that is the wordmark with 200, so the mark and the rule
    // are centred on x 100.
    EXPECT_EQ(full.size.width(), 200);
    // The rule keeps 4 of its own space above and below in addition to the gap of 8, so 12
    // separate it from each neighbour.
    EXPECT_EQ(full.rule->top() - full.mark.bottom(), 8 + 4);
    EXPECT_EQ(full.rule->size(), QSizeF(TarviloLogoMetrics::ruleWidth, TarviloLogoMetrics::ruleHeight));
    EXPECT_EQ(full.wordmark->top() - full.rule->bottom(), 4 + 8);
    EXPECT_EQ(full.mark.center().x(), 100);
    EXPECT_EQ(full.rule->center().x(), 100);
    EXPECT_EQ(full.size.height(), full.wordmark->bottom());
}

TEST(LogoTest, InksByStyleAndThemeAndReadsAsTheWordmark) {
    // rgb() carries the alpha in its top byte; the mask leaves the 24 bits that the constants
    // hold.
    EXPECT_EQ(TarviloLogo::ink(TarviloLogoStyle::onPaper, TarviloTheme::dark).rgb() & 0xFFFFFFu, 0x9FC2A5u);
    EXPECT_EQ(TarviloLogo::ink(TarviloLogoStyle::onPaper, TarviloTheme::sepia).rgb() & 0xFFFFFFu, 0x3A5240u);
    // On sage the ink stays light in the dark theme, whereas on paper it changes with the theme.
    EXPECT_EQ(TarviloLogo::ink(TarviloLogoStyle::onSage, TarviloTheme::dark).rgb() & 0xFFFFFFu, 0xF6F3EAu);
    TarviloLogo logo(TarviloLogoStyle::onPaper, 40, false);
    // This logo is built without the wordmark, and a screen reader must still hear its text.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&logo)->text(QAccessible::Name),
              TarviloLogo::wordmarkText);
}

TEST(LogoTest, RendersInkOnlyInsideItsPartsInEveryTheme) {
    for (const TarviloThemeID id : TarviloThemeID::allCases()) {
        for (const bool wordmark : {false, true}) {
            TarviloLogo logo(TarviloLogoStyle::onPaper, 120, wordmark);
            TarviloTheme::set(logo, TarviloTheme(id));
            // The 40 spare pixels each way give stray ink somewhere to show up; at the exact size
            // it would be cut off unseen.
            logo.resize(logo.sizeHint() + QSize(40, 40));
            const QImage image = test::renderWidget(logo, TarviloTheme(id).color(TarviloColorToken::paper));
            test::writeRender(image,
                              QStringLiteral("design/logo-%1%2")
                                  .arg(id.rawValue(), wordmark ? QStringLiteral("-wordmark") : QString()));
            const TarviloLogo::Scene scene = logo.scene();
            QRectF expected = scene.mark;
            if (wordmark) {
                // Uniting two rectangles also takes in the space between them, so the rule needs
                // no entry of its own.
                expected |= *scene.wordmark;
            }
            const QRect ink = test::inkBounds(image, TarviloTheme(id).color(TarviloColorToken::paper));
            ASSERT_FALSE(ink.isEmpty()) << id.rawValue().toStdString();
            // Antialiased edges may touch the next pixel, hence the margin of 1.
            EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(ink)) << id.rawValue().toStdString();
            // The mark fills a good part of its box, not a speck.
            EXPECT_GT(ink.width(), scene.mark.width() * 0.6);
            EXPECT_GT(ink.height(), scene.mark.height() * 0.8);
            const QColor markInk = TarviloLogo::ink(TarviloLogoStyle::onPaper, TarviloTheme(id));
            // Where the stand's legs cross (design point 1047, 1094) the ink is solid.
            const QPointF crossing(scene.mark.center().x(),
                                   scene.mark.top() + scene.mark.height() * 1094 / 1458.2);
            // Design x 1047 is half of 2094.1, which is why the mark's centre serves as x. For y,
            // 1094 / 1458.2 is about 0.75, so in a mark 120 high the pixel lies about 90 below its
            // top.
            EXPECT_EQ(image.pixelColor(crossing.toPoint()).rgb(), markInk.rgb())
                << id.rawValue().toStdString();
        }
    }
}

TEST(KhatamPatternTest, CoversTheAreaWithTilesRoundedUp) {
    struct Case {
        QSizeF area;
        TarviloKhatamPattern::Grid grid;
    };
    // A tile is 88 on each side and a part of a tile counts as a whole one: 89 / 88 gives 2
    // columns and 176.5 / 88 gives 3 rows, while 88 gives exactly 1. An area without width has no
    // rows either, whatever its height.
    const Case cases[] = {{{100, 50}, {2, 1}}, {{88, 88}, {1, 1}}, {{0, 300}, {0, 0}}, {{89, 176.5}, {2, 3}}};
    for (const Case& c : cases) {
        EXPECT_EQ(TarviloKhatamPattern::grid(c.area), c.grid) << c.area.width() << "x" << c.area.height();
    }
    EXPECT_EQ(TarviloKhatamPattern::tilePath().boundingRect(), QRectF(0, 0, 88, 88));
    // The centre lies halfway across but a little above the middle, at 460 of 1000.
    EXPECT_EQ(TarviloKhatamPattern::fadeCentre({1000, 1000}), QPointF(500, 460));
}

TEST(KhatamPatternTest, FadesOutAroundTheCentreAndShowsBeyond) {
    for (const TarviloThemeID id : TarviloThemeID::allCases()) {
        TarviloKhatamPattern pattern;
        TarviloTheme::set(pattern, TarviloTheme(id));
        pattern.resize(1400, 1100);
        const QColor sage = TarviloTheme(id).color(TarviloColorToken::sage);
        const QImage image = test::renderWidget(pattern, sage);
        test::writeRender(image, QStringLiteral("design/khatam-%1").arg(id.rawValue()));
        const QPointF centre = TarviloKhatamPattern::fadeCentre(pattern.size());
        const QRect inner = QRectF(centre - QPointF(190, 190), QSizeF(380, 380)).toRect();
        // The square reaches 190 to each side of the centre and about 269 to its corners, so the
        // pattern must be fully faded out up to there.
        EXPECT_TRUE(test::inkBounds(image.copy(inner), sage).isEmpty()) << "nothing within the fade's start";
        const QImage corner = image.copy(0, 0, 300, 300);
        EXPECT_FALSE(test::inkBounds(corner, sage).isEmpty());
        // At the edge the strokes are faint: 13 % of the on-sage colour over the sage.
        int brightest = 0;
        for (int y = 0; y < corner.height(); ++y) {
            for (int x = 0; x < corner.width(); ++x) {
                brightest = std::max(brightest, qGreen(corner.pixel(x, y)));
            }
        }
        // The sage has a green of 0x7B, or 123, so the limit is 123 + int(120 × 0.13) + 2 = 140,
        // with 2 to spare for rounding. Taking the brightest pixel also catches strokes that are
        // painted twice where they cross.
        EXPECT_LE(brightest, sage.green() + int((0xF3 - sage.green()) * 0.13) + 2);
        // The pattern is decoration, so clicks have to pass through to what lies beneath it.
        EXPECT_TRUE(pattern.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

} // namespace
