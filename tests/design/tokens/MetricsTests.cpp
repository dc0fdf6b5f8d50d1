/*
 * These tests pin down the design tokens and check the drop shadow by drawing it. The scale tests
 * compare token values and parsing with literal numbers, so a changed token fails here until its
 * expectation changes too. The shadow tests go further: one reads the effect that a token installs
 * on a widget, one grabs a window off screen and samples its pixels, and one compares a shadow
 * stretched from a small core with the same shadow drawn whole. No state is shared between tests,
 * so they can run in any order.
 */
#include "design/tokens/TarviloComponentMetrics.h"
#include "design/tokens/TarviloFoldShadow.h"
#include "design/tokens/TarviloLayout.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloShadowEffect.h"
#include "design/tokens/TarviloSpacing.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(SpacingTest, EachStepIsFourTimesItsNumberAndParsesExactly) {
    for (const TarviloSpacing step : TarviloSpacing::allCases()) {
        // Dropping the six characters of "space-" leaves the step's number: "space-12" gives 12,
        // so its value must be 48.
        const int number = step.rawValue().mid(6).toInt();
        EXPECT_EQ(step.value(), 4.0 * number) << step.rawValue().toStdString();
        EXPECT_EQ(TarviloSpacing::fromRawValue(step.rawValue()), step);
    }
    EXPECT_EQ(TarviloSpacing::allCases().size(), 7u);
    EXPECT_EQ(TarviloSpacing::fromRawValue(QStringLiteral("space-12")), TarviloSpacing::space12);
    EXPECT_EQ(TarviloSpacing::fromRawValue(QStringLiteral("space-5")), std::nullopt);
    // Parsing is case-sensitive and accepts only names of existing steps; anything else gives
    // nullopt rather than the nearest step.
    EXPECT_EQ(TarviloSpacing::fromRawValue(QStringLiteral("Space-4")), std::nullopt);
}

TEST(RadiusTest, HoldsTheScaleInOrder) {
    const std::vector<TarviloRadius> expected{TarviloRadius::sm, TarviloRadius::md,   TarviloRadius::lg,
                                              TarviloRadius::xl, TarviloRadius::pill, TarviloRadius::page};
    EXPECT_EQ(TarviloRadius::allCases(), expected);
    // The pill radius is tied to the button height: half of it makes the ends of a button full
    // semicircles, so the two must change together.
    EXPECT_EQ(TarviloRadius(TarviloRadius::pill).value(), TarviloComponentMetrics::buttonHeight / 2);
    EXPECT_EQ(TarviloRadius(TarviloRadius::page).value(), 4);
    EXPECT_EQ(TarviloRadius(TarviloRadius::md).value(), 10);
    EXPECT_EQ(TarviloRadius::fromRawValue(QStringLiteral("radius-xl")), TarviloRadius::xl);
    EXPECT_EQ(TarviloRadius::fromRawValue(QStringLiteral("xl")), std::nullopt);
}

TEST(ShadowTest, CarriesItsColourOpacityAndRadius) {
    // An assertion rather than an expectation, because the next line indexes the list and must not
    // run on an empty one.
    ASSERT_EQ(TarviloShadow::all().size(), 2u);
    EXPECT_EQ(TarviloShadow::all()[0], TarviloShadow::page);
    EXPECT_EQ(TarviloShadow::page.radius(), 24);
    EXPECT_EQ(TarviloShadow::pop.radius(), 25);
    const QColor pop = TarviloShadow::pop.color();
    // QColor::rgb() fills the top byte with an opaque alpha, so the mask keeps red, green and blue
    // only. The real opacity is checked separately, with a tolerance because QColor stores it as
    // an integer.
    EXPECT_EQ(pop.rgb() & 0xFFFFFFu, 0x281E0Fu);
    EXPECT_NEAR(pop.alphaF(), 0.22, 1e-3);

    QWidget widget;
    TarviloShadow::pop.applyTo(widget);
    const auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(widget.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->offset(), QPointF(0, 20));
    EXPECT_EQ(effect->color(), pop);
    // The platform's shadow radius is half the designed blur length.
    EXPECT_EQ(effect->blurRadius(), 25);
    // The second shadow must take over from the first, so the radius goes from 25 to 24. The
    // effect is fetched again because a widget deletes its old effect when it gets a new one,
    // which could leave the earlier pointer dangling.
    TarviloShadow::page.applyTo(widget);
    EXPECT_EQ(qobject_cast<QGraphicsDropShadowEffect*>(widget.graphicsEffect())->blurRadius(), 24);
}

TEST(ShadowTest, TheShadowedSurfaceFadesThroughItsOwnEffect) {
    // A red surface with its shadow on white, drawn at several opacities: its middle blends with the white by
    // the opacity, and at 0 nothing of it or its shadow is drawn.
    for (const qreal opacity : {1.0, 0.75, 0.5, 0.25, 0.0}) {
        SCOPED_TRACE(opacity);
        QWidget window;
        window.resize(300, 300);
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        auto* surface = new QWidget(&window);
        surface->setGeometry(100, 100, 100, 100);
        surface->setAutoFillBackground(true);
        QPalette red = surface->palette();
        red.setColor(QPalette::Window, Qt::red);
        surface->setPalette(red);
        TarviloShadow::pop.applyTo(*surface);
        auto* effect = qobject_cast<TarviloShadowEffect*>(surface->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        effect->setOpacity(opacity);
        EXPECT_EQ(effect->opacity(), opacity);
        // Grabbing renders the window with its child and the child's effect without showing it.
        const QImage image = window.grab().toImage();
        // Positions are given in logical pixels, but the grabbed image may be denser: at a ratio
        // of 2, (150, 150) is read from pixel (300, 300).
        const auto at = [&image](int x, int y) {
            const qreal ratio = image.devicePixelRatio();
            return image.pixelColor(qRound(x * ratio), qRound(y * ratio));
        };
        const QColor middle = at(150, 150);
        EXPECT_EQ(middle.red(), 255);
        // Red and white both have full red, so only green and blue reveal the blend: at opacity
        // 0.75 they should be 255 × 0.25, about 64. The tolerance of 2 absorbs rounding.
        EXPECT_NEAR(middle.green(), 255 * (1 - opacity), 2);
        EXPECT_NEAR(middle.blue(), 255 * (1 - opacity), 2);
        // Just below the surface lies its shadow: darker than the white, unless nothing is drawn.
        const QColor shadow = at(150, 205);
        if (opacity == 0) {
            EXPECT_EQ(shadow, QColor(Qt::white));
        } else {
            EXPECT_LT(shadow.lightness(), 255);
        }
    }
}

TEST(ShadowTest, AStretchedCoreDrawsTheShadowOfTheWholeShape) {
    struct Case {
        QSizeF size;
        qreal cornerRadius;
        qreal ratio;
    };
    // A capsule longer than its core, a card larger than its core both ways, and one smaller than a core.
    for (const Case& c : {Case{{600, 52}, 26, 1}, Case{{600, 52}, 26, 2}, Case{{320, 400}, 12, 1.5},
                          Case{{40, 30}, 8, 1}}) {
        const TarviloShadow& shadow = TarviloShadow::pop;
        const QImage whole = shadow.image(c.size, c.cornerRadius, c.ratio);
        // The core may never exceed the shape, since it is meant to be stretched and not shrunk.
        const QSizeF core = shadow.coreSize(c.size, c.cornerRadius);
        EXPECT_LE(core.width(), c.size.width());
        EXPECT_LE(core.height(), c.size.height());
        QImage drawn(whole.size(), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in logical units, so the same rectangle serves
        // every case. The fill that follows is needed because a new QImage starts with undefined
        // pixels.
        drawn.setDevicePixelRatio(c.ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            // The shape sits one extent in from the top left, leaving room for the blur around it.
            const qreal reach = shadow.extent();
            shadow.paintStretched(painter, QRectF(QPointF(reach, reach), c.size),
                                  shadow.image(core, c.cornerRadius, c.ratio));
        }
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                // Only alpha is compared, and the largest difference anywhere counts, so a single
                // visible seam fails the case. The limit is 2 levels of 255.
                worst = std::max(worst, std::abs(qAlpha(whole.pixel(x, y)) - qAlpha(drawn.pixel(x, y))));
            }
        }
        EXPECT_LE(worst, 2) << c.size.width() << "×" << c.size.height() << " at " << c.ratio;

        // Under an opaque shape the middle of the shadow is left out: with the shape laid over it, nothing
        // differs.
        const QRectF shape(QPointF(shadow.extent(), shadow.extent()), c.size);
        QImage rim(whole.size(), QImage::Format_ARGB32_Premultiplied);
        rim.setDevicePixelRatio(c.ratio);
        rim.fill(Qt::transparent);
        {
            QPainter painter(&rim);
            shadow.paintStretched(painter, shape, shadow.image(core, c.cornerRadius, c.ratio), true);
        }
        // The image is taken by value, so covering it leaves the caller's pixels untouched for the
        // checks below. Antialiasing matters: edge pixels are only partly covered, so the rim must
        // still hold the shadow beneath them to match exactly. Painting ends before the image is
        // returned.
        const auto covered = [&](QImage image) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPainterPath path;
            path.addRoundedRect(shape, c.cornerRadius, c.cornerRadius);
            painter.fillPath(path, Qt::white);
            painter.end();
            return image;
        };
        EXPECT_EQ(covered(rim), covered(drawn)) << c.size.width() << "×" << c.size.height() << " at " << c.ratio;
        // A middle can be left out only where the core is stretched both ways. The second check
        // shows that the full drawing does have shadow there, so the 0 comes from the omission.
        if (core.width() < c.size.width() && core.height() < c.size.height()) {
            const QPoint centre = (shape.center() * c.ratio).toPoint();
            EXPECT_EQ(qAlpha(rim.pixel(centre)), 0) << "the middle under the shape was painted";
            EXPECT_GT(qAlpha(drawn.pixel(centre)), 0);
        }
    }
}

TEST(FoldShadowTest, HasOneValuePerTheme) {
    EXPECT_EQ(TarviloFoldShadow::token(TarviloThemeID::sepia), (TarviloFoldShadow{0x463214, 0.25}));
    const QColor dark = TarviloFoldShadow::color(TarviloThemeID::dark);
    EXPECT_EQ(dark.rgb() & 0xFFFFFFu, 0u);
    EXPECT_NEAR(dark.alphaF(), 0.5, 1e-3);
    EXPECT_EQ(TarviloFoldShadow::token(TarviloThemeID::light).rgb, 0x3C2D14u);
    EXPECT_EQ(TarviloFoldShadow::width, 28);
}

TEST(ComponentMetricsTest, DiamondInnerTextWidthIsTheInnerDiagonalLessTheTextHeight) {
    struct Case {
        qreal textHeight;
        qreal width;
    };
    // The width is 42.992… less the text height, so 16 leaves 26.992…. It is not clamped at zero:
    // a height of 50 gives about -7.008, and callers must expect negative results.
    const Case cases[] = {{0, 42.99209229614209}, {16, 26.99209229614209}, {50, -7.00790770385791}};
    for (const Case& c : cases) {
        EXPECT_NEAR(TarviloComponentMetrics::surahDiamondInnerTextWidth(c.textHeight), c.width, 1e-12);
    }
    EXPECT_EQ(TarviloLayout::linesPerPage * TarviloLayout::lineHeight, 570);
    // The panel widths are reachable through both types and must stay equal.
    EXPECT_EQ(TarviloLayout::sidePanelWidth, TarviloComponentMetrics::sidePanelWidth);
    EXPECT_EQ(TarviloLayout::tadabburPanelWidth, TarviloComponentMetrics::tadabburPanelWidth);
}

} // namespace
