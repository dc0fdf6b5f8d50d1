/*
 * Checks the splash in two ways: its geometry and colours through the static layout(), which needs
 * no widget, and its moving dots on a splash that is really shown. The second test controls a fake
 * motion preference, so it can turn reduce motion on while the wave runs and see the splash
 * respond.
 */
#include "design/TarviloTheme.h"
#include "onboarding/OnboardingSplashView.h"
#include "support/FakeMotionPreference.h"

#include <QAccessible>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(OnboardingSplashViewTest, FramesLogoAndPillKeepTheirPlacesAtAnySize) {
    const QSizeF logo(260, 150);
    const QSizeF status(120, 20);
    for (const QSizeF size : {QSizeF(1280, 800), QSizeF(700, 520)}) {
        SCOPED_TRACE(size.width());
        const OnboardingSplashView::Scene scene =
            OnboardingSplashView::layout(size, logo, status, TarviloTheme::light, {0.3, 0.3, 0.3});
        // The frames are inset 24 and 32 on each side, so at 1280 × 800 the outer one measures
        // 1232 × 752 and the inner one 1216 × 736.
        EXPECT_EQ(scene.outerFrame, QRectF(24, 24, size.width() - 48, size.height() - 48));
        EXPECT_EQ(scene.innerFrame, QRectF(32, 32, size.width() - 64, size.height() - 64));
        EXPECT_EQ(scene.logo.center(), QPointF(size.width() / 2, size.height() / 2));
        EXPECT_EQ(scene.logo.size(), logo);
        // The pill: centred, 72 above the bottom, the row inset 24 and 8, three 8-point dots 4 apart, then
        // 12 before the text.
        EXPECT_DOUBLE_EQ(scene.pill.center().x(), size.width() / 2);
        EXPECT_DOUBLE_EQ(scene.pill.bottom(), size.height() - 72);
        // With a status of 120 × 20 the pill is 212 × 36. At 1280 × 800 it spans x 534 to 746 and
        // y 692 to 728, the dots start at 558, 570 and 582, and the text runs from 602 to 722,
        // which leaves 24 on the right.
        EXPECT_EQ(scene.pill.size(), QSizeF(24 + 3 * 8 + 2 * 4 + 12 + status.width() + 24, 8 + 20 + 8));
        EXPECT_DOUBLE_EQ(scene.dots[0].left(), scene.pill.left() + 24);
        EXPECT_DOUBLE_EQ(scene.dots[1].left(), scene.dots[0].right() + 4);
        EXPECT_DOUBLE_EQ(scene.dots[2].left(), scene.dots[1].right() + 4);
        EXPECT_DOUBLE_EQ(scene.status.left(), scene.dots[2].right() + 12);
        EXPECT_DOUBLE_EQ(scene.dots[1].center().y(), scene.status.center().y());
        EXPECT_TRUE(scene.pill.contains(scene.status));
    }
    // Colours come from the theme: sage behind, cream pill, the frames in onSage at 45 % and 25 %.
    const TarviloTheme dark = TarviloTheme::dark;
    const OnboardingSplashView::Scene scene =
        OnboardingSplashView::layout({800, 600}, logo, status, dark, {0.3, 1.0, 0.7});
    EXPECT_EQ(scene.fill, dark.color(TarviloColorToken::sage));
    EXPECT_EQ(scene.pillFill, dark.color(TarviloColorToken::cream));
    // rgb() leaves out the alpha, so the hue is compared here and the opacity separately below,
    // with a small tolerance for rounding.
    EXPECT_EQ(scene.outerColor.rgb(), dark.color(TarviloColorToken::onSage).rgb());
    EXPECT_NEAR(scene.outerColor.alphaF(), 0.45, 0.01);
    EXPECT_NEAR(scene.innerColor.alphaF(), 0.25, 0.01);
    EXPECT_EQ(scene.dotOpacities, (std::array<qreal, 3>{0.3, 1.0, 0.7}));
}

TEST(OnboardingSplashViewTest, TheDotsPulseOnceShownAndStandStillUnderReduceMotion) {
    // Starts with reduce motion off. It is declared before the splash, which is given a reference
    // to it, and so outlives it.
    test::FakeMotionPreference motion(false);
    OnboardingSplashView splash(motion);
    splash.resize(900, 600);
    EXPECT_EQ(splash.dotAnimation(0), nullptr) << "the wave started before the splash showed";
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // Each dot goes 0.3 → 1.0 → 0.3 forever, the later ones starting 0.2 s apart.
    for (int i = 0; i < 3; ++i) {
        QVariantAnimation* pulse = splash.dotAnimation(i);
        ASSERT_NE(pulse, nullptr);
        EXPECT_EQ(pulse->startValue().toReal(), 0.3);
        EXPECT_EQ(pulse->endValue().toReal(), 1.0);
        EXPECT_EQ(pulse->duration(), 1200);
        EXPECT_EQ(pulse->loopCount(), -1);
    }
    // The third dot starts last, 0.4 s after the first, so once it runs the whole wave is under
    // way.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return splash.dotAnimation(2)->state() == QAbstractAnimation::Running; }, 5000));
    const auto lit = [&] {
        const std::array<qreal, 3> opacities = splash.scene().dotOpacities;
        // 0.35 lies just above the resting 0.3, so a dot counts as lit as soon as it has visibly
        // moved.
        return std::any_of(opacities.begin(), opacities.end(), [](qreal o) { return o > 0.35; });
    };
    EXPECT_TRUE(QTest::qWaitFor(lit, 5000));

    // Reduce motion turned on stops the wave at 70 %; the pill stays one text for assistive technologies.
    motion.set(true);
    // Checked without waiting, so the animations must be gone by the time set() returns.
    EXPECT_EQ(splash.dotAnimation(0), nullptr);
    EXPECT_EQ(splash.scene().dotOpacities, (std::array<qreal, 3>{0.7, 0.7, 0.7}));
    QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(splash.statusPill());
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->role(), QAccessible::StaticText);
    EXPECT_EQ(pill->text(QAccessible::Name), OnboardingSplashView::statusText());
    // The dots must not show up as children, or they would be announced beside the status text.
    EXPECT_EQ(pill->childCount(), 0);
}

} // namespace
