/*
 * Checks the geometry that keeps widgets apart, using plain rectangles and no windows. resized
 * picks a place for a widget that changes size, and nearestFree looks for the closest free spot to
 * a wanted point. A distance of 16 is left to the neighbours when a widget is moved clear of them.
 * The two differ when there is no room: resized still returns a place, nearestFree returns none.
 */
#include "host/WidgetPlacement.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const QSize kSmall(170, 170);
const QSize kMedium(364, 170);
const QSize kLarge(364, 382);
const QRect kDesktop(0, 0, 1280, 800);

TEST(WidgetPlacementTest, AResizedWidgetGrowsWhereItCanAndElseMovesClearOfTheOthers) {
    // others holds the neighbours without the widget itself. A null desktop means that no edge
    // limits the place.
    struct Case {
        const char* name;
        QRect current;
        QSize size;
        std::vector<QRect> others;
        QRect desktop;
        Qt::LayoutDirection direction;
        QPoint expected;
    };
    // Growth first follows the reading direction. Right to left the right edge stays, so 600 + 170
    // - 364 = 406; at the desktop's right edge the same happens left to right, 1100 + 170 - 364 =
    // 906. Growing upwards keeps the bottom edge: 400 + 170 - 382 = 188. If neither side is free
    // the widget goes below, at 24 + 170 + 16 = 210. With no free place at all it stays and
    // overlaps.
    const Case cases[] = {
        {"room to grow where it stands",
         {24, 24, 170, 170},
         kMedium,
         {{800, 500, 170, 170}},
         kDesktop,
         Qt::LeftToRight,
         {24, 24}},
        {"right to left, it grows towards the left",
         {600, 24, 170, 170},
         kMedium,
         {},
         kDesktop,
         Qt::RightToLeft,
         {406, 24}},
        {"a neighbour on the right: below its first place",
         {24, 24, 170, 170},
         kMedium,
         {{210, 24, 364, 170}},
         kDesktop,
         Qt::LeftToRight,
         {24, 210}},
        {"right to left, a neighbour on the left: it grows to the right",
         {600, 24, 170, 170},
         kMedium,
         {{400, 24, 170, 170}},
         kDesktop,
         Qt::RightToLeft,
         {600, 24}},
        {"right to left, neighbours on both sides: below",
         {600, 24, 170, 170},
         kMedium,
         {{400, 24, 170, 170}, {790, 24, 170, 170}},
         kDesktop,
         Qt::RightToLeft,
         {406, 210}},
        {"at the desktop's right edge it grows to the left",
         {1100, 24, 170, 170},
         kMedium,
         {},
         kDesktop,
         Qt::LeftToRight,
         {906, 24}},
        {"a neighbour below: it grows upwards",
         {24, 400, 364, 170},
         kLarge,
         {{24, 600, 170, 170}},
         kDesktop,
         Qt::LeftToRight,
         {24, 188}},
        {"shrinking stays where it is",
         {24, 24, 364, 170},
         kSmall,
         {{210, 24, 170, 170}},
         kDesktop,
         Qt::LeftToRight,
         {24, 24}},
        {"nowhere free: it grows where it stands",
         {0, 0, 170, 170},
         kMedium,
         {{200, 0, 170, 170}},
         QRect(0, 0, 400, 200),
         Qt::LeftToRight,
         {0, 0}},
        {"no desktop known: only the others bound it",
         {-50, 24, 170, 170},
         kMedium,
         {},
         QRect(),
         Qt::LeftToRight,
         {-50, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint place = WidgetPlacement::resized(c.current, c.size, c.others, c.desktop, c.direction);
        EXPECT_EQ(place, c.expected);
    }
}

TEST(WidgetPlacementTest, TheNearestFreePlaceIsOnTheDesktopAndClearOfEveryWidget) {
    // A row of widgets with one gap too narrow for a medium widget.
    const std::vector<QRect> row{{0, 0, 170, 170}, {300, 0, 170, 170}, {486, 0, 170, 170}};
    struct Case {
        const char* name;
        QPoint wanted;
        QSize size;
        QRect desktop;
        std::optional<QPoint> expected;
    };
    // Over the row the shortest way out is down, to 170 + 16 = 186. From x 600 it is shorter to go
    // right, to 486 + 170 + 16 = 672. The gap from 170 to 300 is 130 wide, too narrow even for a
    // small widget. The last desktop is exactly as large as the row, so nothing fits.
    const Case cases[] = {
        {"free where wanted", {0, 400}, kMedium, kDesktop, QPoint(0, 400)},
        {"over the row: just below it", {150, 20}, kMedium, kDesktop, QPoint(150, 186)},
        {"the narrow gap is passed over", {180, 0}, kSmall, kDesktop, QPoint(180, 186)},
        {"beside the row", {600, 0}, kMedium, kDesktop, QPoint(672, 0)},
        {"a desktop with no room", {0, 0}, kMedium, QRect(0, 0, 656, 170), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPoint> place = WidgetPlacement::nearestFree(c.wanted, c.size, row, c.desktop);
        EXPECT_EQ(place, c.expected);
        // A found place is also tested against the desktop and the row directly, so a wrong
        // expected point in the table would show up as well.
        if (place) {
            const QRect placed(*place, c.size);
            EXPECT_TRUE(c.desktop.contains(placed));
            for (const QRect& other : row) {
                EXPECT_FALSE(other.intersects(placed)) << other.x();
            }
        }
    }
}

} // namespace
