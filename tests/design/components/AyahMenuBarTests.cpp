/*
 * Checks a one-row menu bar on two levels. A static layout function turns sizes, theme and
 * direction into rectangles and colours and is tested with plain numbers; the live widget is then
 * checked for its fixed size, its clicks and its accessible names. Clicks are counted by callbacks
 * that refer to local variables of the test, so those have to outlive the bar.
 */
#include "design/components/AyahMenuBar.h"
#include "design/components/AyahMenuBarButton.h"
#include "design/components/AyahMenuBarCloseButton.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

TEST(AyahMenuBarTest, LaysOutItsRowWithPaddingAndSpacing) {
    const auto scene = AyahMenuBar::layout({80, 16}, {{50, 32}, {60, 32}}, {36, 32}, TarviloTheme::light);
    EXPECT_EQ(scene.reference.left(), 12);
    // The row adds up from the left: 12 of padding, the 80 wide reference, then 8 + 4 before the
    // first item, which therefore starts at 104. Later neighbours are only 4 apart.
    EXPECT_EQ(scene.items.at(0).left(), 12 + 80 + 8 + 4);
    EXPECT_EQ(scene.items.at(1).left(), scene.items.at(0).right() + 4);
    EXPECT_EQ(scene.close.left(), scene.items.at(1).right() + 4);
    EXPECT_EQ(scene.size.width(), scene.close.right() + 4);
    EXPECT_EQ(scene.size.height(), 32 + 8);
    EXPECT_EQ(scene.reference.center().y(), scene.close.center().y());
    EXPECT_EQ(scene.cornerRadius, 16);

    const auto mirrored =
        AyahMenuBar::layout({80, 16}, {{50, 32}}, {36, 32}, TarviloTheme::light, Qt::RightToLeft);
    // Right to left keeps the same paddings with the sides swapped: 12 beside the reference, now
    // on the right, and 4 beside the close button.
    EXPECT_EQ(mirrored.reference.right(), mirrored.size.width() - 12);
    EXPECT_EQ(mirrored.close.left(), 4);
}

TEST(AyahMenuBarTest, TurnsDarkerInTheDarkThemeOnly) {
    const auto light = AyahMenuBar::layout({80, 16}, {}, {36, 32}, TarviloTheme::light);
    const auto dark = AyahMenuBar::layout({80, 16}, {}, {36, 32}, TarviloTheme::dark);
    EXPECT_EQ(rgb(light.fill), 0x1E1C18u);
    EXPECT_EQ(rgb(dark.fill), 0x0B0C0Bu);
    EXPECT_EQ(light.referenceColor, dark.referenceColor);
    const auto primary = AyahMenuBarButton::layout(QStringLiteral("Putar"), true, TarviloTheme::dark, true);
    ASSERT_TRUE(primary.fill.has_value());
    EXPECT_EQ(rgb(*primary.fill), 0xFCD53Bu);
    EXPECT_EQ(rgb(primary.titleColor), 0x1C1A16u);
    const auto plain = AyahMenuBarButton::layout(QStringLiteral("Salin"), false, TarviloTheme::dark, true);
    // A button that is not primary has no fill at all, so the optional is empty and does not hold
    // a transparent colour.
    EXPECT_FALSE(plain.fill.has_value());
    EXPECT_EQ(rgb(plain.titleColor), 0xF4EFE4u);
    EXPECT_EQ(plain.title.topLeft(), QPointF(12, 8));
}

TEST(AyahMenuBarTest, RunsItemActionsAndCloseAndKeepsItsIdealSize) {
    int played = 0;
    int copied = 0;
    int closed = 0;
    // The first flag enables an item and the second makes it primary, so the first item is
    // highlighted but disabled and the second is plain and clickable.
    std::vector<AyahMenuBar::Item> items{
        {QStringLiteral("play"), QStringLiteral("Putar"), false, true, [&] { ++played; }},
        {QStringLiteral("copy"), QStringLiteral("Salin"), true, false, [&] { ++copied; }},
    };
    AyahMenuBar bar(QStringLiteral("QS. Al-Baqarah: 255 dengan nama yang panjang sekali"), std::move(items),
                    QStringLiteral("Menu ayat"), QStringLiteral("Tutup"), [&] { ++closed; });
    ASSERT_EQ(bar.buttons().size(), 2u);
    EXPECT_EQ(bar.size(), bar.sizeHint());
    // Equal minimum and maximum keep a surrounding layout from squeezing or stretching the bar.
    EXPECT_EQ(bar.minimumSize(), bar.maximumSize());
    EXPECT_EQ(bar.buttons()[0]->id(), QStringLiteral("play"));

    // A disabled primary item keeps its highlight at half opacity and ignores clicks.
    AyahMenuBarButton* play = bar.buttons()[0];
    EXPECT_FALSE(play->isEnabled());
    EXPECT_TRUE(play->scene().fill.has_value());
    EXPECT_EQ(play->scene().opacity, 0.5);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(played, 0);
    QTest::mouseClick(bar.buttons()[1], Qt::LeftButton);
    EXPECT_EQ(copied, 1);
    // A click in the very corner counts, because the whole 36 by 32 frame is the target and not
    // just the 12 by 12 symbol.
    QTest::mouseClick(bar.closeButton(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(closed, 1);

    const auto scene = bar.scene();
    EXPECT_GE(scene.reference.width(), 200) << "the long reference stays on one line";
    EXPECT_EQ(bar.closeButton()->size(), QSize(36, 32));
    EXPECT_EQ(bar.closeButton()->symbolRect().size(), QSizeF(12, 12));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Menu ayat"));
    // The two item buttons and the close button; the reference text adds no child.
    EXPECT_EQ(accessible->childCount(), 3);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar.closeButton())->text(QAccessible::Name),
              QStringLiteral("Tutup"));
}

TEST(AyahMenuBarTest, WithoutItemsHoldsTheReferenceAndClose) {
    AyahMenuBar bar(QStringLiteral("QS. Yasin: 9"), {}, QStringLiteral("Menu"), QStringLiteral("Tutup"),
                    nullptr);
    EXPECT_TRUE(bar.buttons().empty());
    const auto scene = bar.scene();
    EXPECT_TRUE(scene.items.empty());
    // Without items the close button takes the place of the first one, with the same 8 + 4 gap
    // after the reference.
    EXPECT_NEAR(scene.close.left() - scene.reference.right(), 8 + 4, 1e-9);
    // The close callback is null here, so the click must pass without calling it; an unchecked
    // call would end the test with an exception.
    QTest::mouseClick(bar.closeButton(), Qt::LeftButton);
}

} // namespace
