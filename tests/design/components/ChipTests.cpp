/*
 * Follows one chip through its states: plain, selected, clicked and disabled. Colours, text
 * position and opacity are read from scene(), so no pixels are compared, while selection is also
 * read through Qt's accessibility interface.
 */
#include "design/TarviloTheme.h"
#include "design/components/TarviloChip.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(ChipTest, TheChosenChipStandsOutAndReadsAsSelected) {
    TarviloChip chip(QStringLiteral("Kemenag"), 4, TarviloColorToken::paperRaised);
    int clicks = 0;
    QObject::connect(&chip, &QAbstractButton::clicked, [&] { ++clicks; });
    // Kept as the baseline that the selected scene is measured against further down.
    const TarviloChip::Scene plain = chip.scene();
    EXPECT_EQ(plain.fill, TarviloTheme::light.color(TarviloColorToken::paperRaised));
    EXPECT_EQ(plain.titleColor, TarviloTheme::light.color(TarviloColorToken::text));
    EXPECT_EQ(plain.title.topLeft(), QPointF(12, 4));
    EXPECT_EQ(plain.size.height(), std::ceil(plain.title.height()) + 8);
    EXPECT_EQ(plain.opacity, 1);
    // Fetched once and read again after setSelected, so its state has to follow the chip.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chip);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Kemenag"));
    EXPECT_FALSE(accessible->state().selected);
    EXPECT_TRUE(accessible->state().selectable);

    chip.setSelected(true);
    const TarviloChip::Scene chosen = chip.scene();
    EXPECT_EQ(chosen.fill, TarviloTheme::light.color(TarviloColorToken::sageSoft));
    EXPECT_EQ(chosen.titleColor, TarviloTheme::light.color(TarviloColorToken::sageInk));
    EXPECT_GT(chosen.title.width(), plain.title.width()) << "the bolder label style";
    EXPECT_TRUE(accessible->state().selected);

    // The chip is never shown or laid out, so it needs a size before a click at its centre can
    // land.
    chip.resize(chip.sizeHint());
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    chip.setEnabled(false);
    EXPECT_EQ(chip.scene().opacity, 0.5);
    // A disabled chip swallows the click, so the count stays at 1.
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
