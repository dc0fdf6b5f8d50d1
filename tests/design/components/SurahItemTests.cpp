/*
 * Checks the surah row first as a plain scene of rectangles and colours, then as a live button.
 * Most tests go through surahItemScene, which needs no widget, so geometry can be compared as
 * numbers. The last test clicks a real item and reads it through its accessibility interface.
 */
#include "design/components/SurahItem.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Goes through the two steps of a row: the texts are prepared first, then laid out for a width,
// state and theme. The detail line is fixed, so tests vary only what they pass in.
SurahItem::Scene surahItemScene(int number, const QString& latin, const QString& arabic, qreal width,
                                bool current, TarviloTheme theme = TarviloTheme::light) {
    auto texts = SurahItem::texts(number, latin, QStringLiteral("Makkiyah · 7 ayat"), arabic);
    return SurahItem::layout(texts, width, current, theme);
}

// Compares colours per theme for the current row, then the geometry of an ordinary row. A row that
// is not current has no fill at all, rather than one in the paper colour.
TEST(SurahItemTest, MarksTheCurrentRowAndDrawsTheDiamondInGold) {
    struct Case {
        TarviloTheme theme;
        std::uint32_t highlight, gold;
    };
    const Case cases[] = {{TarviloTheme::light, 0xEFE3BF, 0xB08D57},
                          {TarviloTheme::sepia, 0xE8D6A8, 0xA88650},
                          {TarviloTheme::dark, 0x3A3424, 0x8C7448}};
    for (const Case& c : cases) {
        const auto current =
            surahItemScene(1, QStringLiteral("Al-Fatihah"), QStringLiteral("الفاتحة"), 320, true, c.theme);
        ASSERT_TRUE(current.fill.has_value());
        EXPECT_EQ(rgb(*current.fill), c.highlight);
        EXPECT_EQ(current.background, QRectF(QPointF(0, 0), current.size));
        EXPECT_EQ(current.cornerRadius, 10);
        EXPECT_EQ(rgb(current.diamond.lineColor), c.gold);
        EXPECT_FALSE(
            surahItemScene(1, QStringLiteral("Al-Fatihah"), QStringLiteral("الفاتحة"), 320, false, c.theme)
                .fill.has_value());
    }
    const auto row = surahItemScene(1, QStringLiteral("Al-Fatihah"), QStringLiteral("الفاتحة"), 320, false);
    // The diamond and the padding ask more than the 52-point minimum.
    EXPECT_EQ(row.size.height(), 40 + 2 * 8);
    EXPECT_EQ(row.diamond.frame, QRectF(12, 8, 40, 40));
    EXPECT_NEAR(row.diamond.square.width(), 30.4, 1e-9);
    EXPECT_EQ(row.diamond.square.center(), row.diamond.frame.center());
    // Padding of 12, the diamond's 40 and a gap of 12 put the Latin name at 64. On the other side
    // the Arabic name ends at 308, the same padding away from the edge.
    EXPECT_EQ(row.latinName.left(), 12 + 40 + 12);
    EXPECT_NEAR(row.detail.top() - row.latinName.bottom(), 4, 1e-9);
    EXPECT_NEAR(row.arabicName.right(), 320 - 12, 1e-9);
    EXPECT_EQ(rgb(row.arabicColor), 0x141210u);
}

// Follows the number through three stages: full size 12 for one digit, a smaller font for five
// digits, and for nine digits the floor of 12 × 0.7 = 8.4, where the number is clipped.
TEST(SurahItemTest, ShrinksAWideNumberBeforeCuttingIt) {
    const auto small = surahItemScene(7, QStringLiteral("A"), QStringLiteral("ا"), 320, false);
    EXPECT_EQ(small.diamond.numberFontSize, 12);
    EXPECT_FALSE(small.diamond.numberClipped);
    EXPECT_EQ(small.diamond.number.center(), small.diamond.frame.center());

    const auto wide = surahItemScene(88888, QStringLiteral("A"), QStringLiteral("ا"), 320, false);
    EXPECT_LT(wide.diamond.numberFontSize, 12);
    // The small tolerance allows for floating-point rounding when the scale ends exactly on the
    // floor.
    EXPECT_GE(wide.diamond.numberFontSize, 12 * 0.7 - 1e-9);

    const auto huge = surahItemScene(888888888, QStringLiteral("A"), QStringLiteral("ا"), 320, false);
    EXPECT_NEAR(huge.diamond.numberFontSize, 12 * 0.7, 1e-9);
    EXPECT_TRUE(huge.diamond.numberClipped);
    EXPECT_LE(huge.diamond.number.width(), 43);
}

// Both names are too long to share a narrow row, so they must give way to keep 36 points between
// them. The detail line keeps the same distance, since it stands on the Latin side too.
TEST(SurahItemTest, KeepsTheSpacerBetweenLongNames) {
    const QString longLatin =
        QStringLiteral("Sebuah nama surah yang sangat panjang sekali untuk menguji baris");
    const QString longArabic = QStringLiteral("اسم طويل جدا جدا للسورة لاختبار التخطيط");
    for (const qreal width : {240.0, 320.0, 600.0}) {
        const auto row = surahItemScene(2, longLatin, longArabic, width, false);
        EXPECT_GE(row.arabicName.left() - row.latinName.right(), 36 - 1e-9) << width;
        EXPECT_GE(row.arabicName.left() - row.detail.right(), 36 - 1e-9) << width;
        EXPECT_GE(row.size.height(), 52);
    }
}

TEST(SurahItemTest, ClicksAnywhereAndReadsAsSelectedOnlyWhenCurrent) {
    SurahItem item(36, QStringLiteral("Yasin"), QStringLiteral("Makkiyah · 83 ayat"), QStringLiteral("يس"),
                   false);
    item.resize(320, item.heightForWidth(320));
    QSignalSpy clicks(&item, &QAbstractButton::clicked);
    // Near the top left corner, in the middle and near the bottom right corner. The last point's y
    // of 50 is still inside a row of the minimum height of 52.
    for (const QPoint point : {QPoint(2, 2), QPoint(160, 26), QPoint(318, 50)}) {
        QTest::mouseClick(&item, Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(clicks.count(), 3);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_TRUE(accessible->text(QAccessible::Name).contains(QStringLiteral("Yasin")));
    EXPECT_TRUE(accessible->text(QAccessible::Name).contains(QStringLiteral("36")));
    EXPECT_FALSE(accessible->state().selected);
    // The interface fetched earlier is used again, so the selected state has to be read from the
    // item at each call and not stored.
    item.setCurrent(true);
    EXPECT_TRUE(accessible->state().selected);
    EXPECT_TRUE(item.scene().fill.has_value());
    item.setCurrent(false);
    EXPECT_FALSE(accessible->state().selected);

    // The accessible press takes the same route as a mouse click and raises the count from three
    // to four.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 4);
}

} // namespace
