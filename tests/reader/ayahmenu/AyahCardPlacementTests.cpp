#include "reader/ayahmenu/AyahCardPlacement.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using Side = AyahCardPlacement::Side;

namespace {

// An 800 by 600 area with a 16-point margin and 128 points reserved at the bottom: the inner area runs from
// (16, 16) to (784, 456).
const QRectF kArea(0, 0, 800, 600);
constexpr qreal kReserved = 128;
constexpr qreal kGap = 12;
constexpr qreal kMargin = 16;

TEST(AyahCardPlacementTest, PlacesTheCardBesideTheLineItFaces) {
    struct Case {
        const char* name;
        std::vector<QRectF> rects;
        QSizeF card;
        QRectF area;
        Side side;
        QPointF origin;
    };
    const Case cases[] = {
        // Two lines; below the lower one, centred on it (x 550 − 100), 12 under its bottom.
        {"below the last line",
         {{100, 100, 200, 30}, {500, 140, 100, 30}},
         {200, 100},
         kArea,
         Side::below,
         {450, 182}},
        // No room below (382 + 100 > 456): above the upper line, 12 over its top, centred on it.
        {"above the first line",
         {{100, 300, 200, 30}, {500, 340, 100, 30}},
         {200, 100},
         kArea,
         Side::above,
         {100, 188}},
        // 170 points of room on each side, neither fits: below (298), clamped up to 456 − 300.
        {"equal room goes below", {{300, 186, 200, 100}}, {200, 300}, kArea, Side::constrained, {300, 156}},
        {"taller than the inner area",
         {{300, 100, 200, 30}},
         {200, 500},
         kArea,
         Side::constrained,
         {300, 16}},
        {"wider than the inner area", {{300, 100, 200, 30}}, {900, 100}, kArea, Side::below, {16, 142}},
        // Centred on 745 it would end at 845: shifted left so its right edge is 784.
        {"near the right edge", {{700, 100, 90, 30}}, {200, 100}, kArea, Side::below, {584, 142}},
        // 150 high: the inner area has no height; the card keeps its top.
        {"no inner height",
         {{300, 50, 200, 30}},
         {200, 100},
         QRectF(0, 0, 800, 150),
         Side::constrained,
         {300, 16}},
        // Empty and null rectangles are passed over.
        {"empty rectangles ignored",
         {QRectF(), {10, 10, 0, 20}, {300, 100, 200, 30}},
         {200, 100},
         kArea,
         Side::below,
         {300, 142}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AyahCardPlacement> placement =
            AyahCardPlacement::place(c.rects, c.card, c.area, kReserved, kGap, kMargin);
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->side, c.side);
        EXPECT_EQ(placement->origin, c.origin);
    }
}

TEST(AyahCardPlacementTest, NoRectangleNoPlacement) {
    EXPECT_EQ(AyahCardPlacement::place({}, {200, 100}, kArea, kReserved, kGap, kMargin), std::nullopt);
    EXPECT_EQ(AyahCardPlacement::place({QRectF(), {10, 10, 0, 20}, {10, 10, 20, 0}}, {200, 100}, kArea,
                                       kReserved, kGap, kMargin),
              std::nullopt);
}

} // namespace
