/*
 * Checks the check box as a computed scene and as a live widget. The scene tests measure colour
 * contrast in each theme and the placing of box and label in both directions. The widget test
 * toggles by mouse and keyboard, then counts rendered pixels to see that the mark is really
 * painted. The helpers luminance and contrast serve both kinds.
 */
#include "design/components/TarviloCheckBox.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. The weights
// add up to 1, so white gives 1 and black 0.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// WCAG contrast ratio, the same in either order. Equal colours give 1, and black on white gives
// 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
    const double one = luminance(a);
    const double other = luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// Keeps the area at 200 by 32 with fixed margins, so differences between two scenes come from the
// theme, state or direction alone.
TarviloCheckBox::Scene sceneIn(TarviloTheme theme, bool checked, bool enabled = true, bool focused = false,
                               Qt::LayoutDirection direction = Qt::LeftToRight) {
    return TarviloCheckBox::layout(QSizeF(200, 32), QMargins(0, 4, 0, 4), 100, theme, checked, enabled,
                                   focused, direction);
}

// Uses the WCAG limits: 3 for graphical parts and 4.5 for text. A checked box is recognised by its
// fill against the paper, an unchecked one by its outline.
TEST(TarviloCheckBoxTest, TheBoxAndItsMarkStandOutInEveryTheme) {
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        SCOPED_TRACE(theme.color(TarviloColorToken::paper).name().toStdString());
        const QColor paper = theme.color(TarviloColorToken::paper);
        const TarviloCheckBox::Scene on = sceneIn(theme, true);
        ASSERT_TRUE(on.check.has_value());
        EXPECT_GE(contrast(on.checkColor, on.fill), 3.0);
        EXPECT_GE(contrast(on.fill, paper), 3.0);
        const TarviloCheckBox::Scene off = sceneIn(theme, false);
        EXPECT_FALSE(off.check.has_value());
        EXPECT_GE(off.outlineWidth, 1.0);
        EXPECT_GE(contrast(off.outline, paper), 3.0);
        // The outline borders both the paper outside and the fill inside, so it needs contrast
        // with each of them.
        EXPECT_GE(contrast(off.outline, off.fill), 3.0);
        EXPECT_GE(contrast(on.labelColor, paper), 4.5);
    }
}

TEST(TarviloCheckBoxTest, TheBoxLeadsTheLabelInBothDirections) {
    const TarviloCheckBox::Scene ltr = sceneIn(TarviloTheme::light, false);
    // The box is centred on the row: half of 32 is 16, less half of 18, which puts its top at 7.
    EXPECT_EQ(ltr.box, QRectF(0, 16 - TarviloCheckBox::boxSize / 2, 18, 18));
    EXPECT_EQ(ltr.label.left(), ltr.box.right() + TarviloCheckBox::labelGap);
    const TarviloCheckBox::Scene rtl = sceneIn(TarviloTheme::light, false, true, false, Qt::RightToLeft);
    // In right-to-left layout the box touches the far edge of the 200-wide area and the label ends
    // one gap before it.
    EXPECT_EQ(rtl.box.right(), 200);
    EXPECT_EQ(rtl.label.right(), rtl.box.left() - TarviloCheckBox::labelGap);

    // A disabled box is dimmed as a whole and not given other colours.
    EXPECT_EQ(sceneIn(TarviloTheme::dark, true, false).opacity, 0.5);
    EXPECT_FALSE(ltr.focusRing.has_value());
    const TarviloCheckBox::Scene focused = sceneIn(TarviloTheme::light, true, true, true);
    ASSERT_TRUE(focused.focusRing.has_value());
    EXPECT_TRUE(focused.focusRing->contains(focused.box));
}

TEST(TarviloCheckBoxTest, TogglesByLabelClickAndSpaceAndPaintsItsMark) {
    TarviloCheckBox box(QStringLiteral("Terjemahan"));
    TarviloTheme::set(box, TarviloTheme::dark);
    box.resize(box.sizeHint());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    const TarviloCheckBox::Scene before = box.scene();
    // Clicks the middle of the label, not the box, so the label has to belong to the clickable
    // area.
    QTest::mouseClick(&box, Qt::LeftButton, {}, before.label.center().toPoint());
    EXPECT_TRUE(box.isChecked());
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isChecked());
    // One signal for the click and one for the space key; the later setChecked comes after this
    // count.
    EXPECT_EQ(toggled.count(), 2);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Terjemahan"));

    // The dark box filled in sage with a light mark at its centre.
    box.setChecked(true);
    const TarviloCheckBox::Scene look = box.scene();
    const QImage image = test::renderWidget(box, TarviloTheme::dark.color(TarviloColorToken::paper));
    int marked = 0;
    // Starts two pixels inside the box on each side to keep the edge and its antialiasing out of
    // the count.
    for (int y = int(look.box.top()) + 2; y < int(look.box.bottom()) - 2; ++y) {
        for (int x = int(look.box.left()) + 2; x < int(look.box.right()) - 2; ++x) {
            // Counts pixels that stand out from the fill by 3 or more, which are those of the
            // mark; the fill against itself gives 1.
            marked += contrast(image.pixelColor(x, y), look.fill) >= 3.0 ? 1 : 0;
        }
    }
    EXPECT_GT(marked, 10);
    // This spot near the corner is inside the box but away from the mark, so it shows the bare
    // fill.
    EXPECT_EQ(image.pixelColor(int(look.box.left()) + 2, int(look.box.top()) + 2).rgb(), look.fill.rgb());
}

} // namespace
