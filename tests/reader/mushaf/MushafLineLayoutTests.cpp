/*
 * Checks the arithmetic that spreads words over a line, using plain widths and no fonts. Offsets
 * are distances from the edge where the line starts to the near edge of each word, in word order.
 * Justified lines share out the spare width, centred lines keep the natural gap, and curved lines
 * widen the natural width up to the line width. The remaining tests cover the questions asked
 * about a line: its gap, whether it fits and at what font size.
 */
#include "reader/mushaf/MushafLineLayout.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

// The size check leaves this helper at once on a mismatch, so the loop can't read past the end of
// the shorter list. The calling test still goes on to its next case.
void expectOffsets(const std::vector<qreal>& actual, const std::vector<qreal>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_DOUBLE_EQ(actual[index], expected[index]) << "word " << index;
    }
}

TEST(MushafLineLayoutTest, OffsetsOfJustifiedCentredAndSingleWordLines) {
    struct Case {
        const char* name;
        std::vector<qreal> widths;
        qreal lineWidth;
        bool isCentered;
        qreal naturalGap;
        std::vector<qreal> expected;
    };
    // First case: (120 - 60) / 2 gives gap 30, so the words start at 0, 10 + 30 = 40 and 40 + 20 +
    // 30 = 90. Centred with gap 5, widths 10 and 20 take 35, leaving 32.5 in front. Neither the
    // gap nor the start drops below 0.
    const Case cases[] = {
        {"justified, gap 30", {10, 20, 30}, 120, false, 4, {0, 40, 90}},
        {"justified, too narrow: words touch", {10, 20, 30}, 50, false, 4, {0, 10, 30}},
        {"justified ignores the natural gap", {10, 10}, 100, false, 50, {0, 90}},
        {"centred with natural gap", {10, 20}, 100, true, 5, {32.5, 47.5}},
        {"centred, wider than the line, starts at 0", {60, 60}, 100, true, 5, {0, 65}},
        {"single word centred even when justified", {40}, 100, false, 4, {30}},
        {"single word centred", {40}, 100, true, 4, {30}},
        {"no words", {}, 100, false, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectOffsets(MushafLineLayout::offsets(c.widths, c.lineWidth, c.isCentered, c.naturalGap),
                      c.expected);
    }
}

TEST(MushafLineLayoutTest, CurvedOffsetsSpreadTheNaturalWidthCentred) {
    struct Case {
        const char* name;
        std::vector<qreal> widths;
        qreal lineWidth;
        qreal curvedWidth;
        std::vector<qreal> expected;
    };
    const Case cases[] = {
        // Natural width 35, times 1.35: 47.25, gap (47.25 - 30) / 1, start (100 - 47.25) / 2.
        {"widened", {10, 20}, 100, 47.25, {26.375, 53.625}},
        {"capped at the line width", {10, 20}, 40, 40, {0, 20}},
        // Natural width 3 × 10 + 2 × 5 = 40, widened to 54: gap 12, start 23.
        {"three words", {10, 10, 10}, 100, 54, {23, 45, 67}},
        {"single word centred", {40}, 100, 54, {30}},
        {"single word wider than the line", {140}, 100, 100, {0}},
        {"no words", {}, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single word has no gap to widen, yet its curved width still grows: 40 × 1.35 = 54. Its
        // offset comes from the word's own width, (100 - 40) / 2 = 30, not from the 54.
        EXPECT_DOUBLE_EQ(
            MushafLineLayout::curvedWidth(c.widths, c.lineWidth, 5, MushafLineLayout::curvedExpansion),
            c.curvedWidth);
        expectOffsets(
            MushafLineLayout::curvedOffsets(c.widths, c.lineWidth, 5, MushafLineLayout::curvedExpansion),
            c.expected);
    }
}

TEST(MushafLineLayoutTest, JustifiedGapAndFit) {
    EXPECT_EQ(MushafLineLayout::justifiedGap({10, 20, 30}, 120, false), 30);
    // The negative gap is reported as it is, (50 - 60) / 2 = -5, while offsets lays out the same
    // line with gap 0.
    EXPECT_EQ(MushafLineLayout::justifiedGap({10, 20, 30}, 50, false), -5);
    // Centred lines and single words have no justified gap, which differs from a gap of 0.
    EXPECT_EQ(MushafLineLayout::justifiedGap({10, 20, 30}, 120, true), std::nullopt);
    EXPECT_EQ(MushafLineLayout::justifiedGap({10}, 120, false), std::nullopt);

    struct Case {
        std::vector<qreal> widths;
        qreal lineWidth;
        qreal minimumGap;
        bool fits;
    };
    // Three words need two gaps: 60 + 2 × 4 = 68 fits exactly and 67 does not. One word needs
    // none, so a minimum gap of 100 doesn't matter, and an empty line needs 0, which is still more
    // than -1.
    const Case cases[] = {
        {{10, 20, 30}, 50, 0, false}, {{10, 20, 30}, 60, 0, true}, {{10, 20, 30}, 67, 4, false},
        {{10, 20, 30}, 68, 4, true},  {{40}, 40, 100, true},       {{}, 0, 4, true},
        {{}, -1, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MushafLineLayout::fits(c.widths, c.lineWidth, c.minimumGap), c.fits)
            << c.widths.size() << " words in " << c.lineWidth;
    }
}

TEST(MushafLineLayoutTest, FittedFontSizeIsCappedAtTheBaseSize) {
    struct Case {
        const char* name;
        std::vector<qreal> unitWidths;
        qreal lineWidth;
        qreal minimumGap;
        qreal expected;
    };
    // Comparisons with NaN are false, so a check for a total of 0 or less would not catch it; the
    // base size is expected here too.
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // The size is the width left after the gaps, less 0.001, divided by the sum of the unit
    // widths: (100 - 4 - 0.001) / 10 = 9.5999. It is held between 0 and the base size 22.5.
    const Case cases[] = {
        {"shrinks to fit", {4, 6}, 100, 0, (100 - 0.001) / 10},
        {"gaps take their room first", {4, 6}, 100, 4, (100 - 4 - 0.001) / 10},
        {"never above the base size", {4, 6}, 1000, 0, 22.5},
        {"no words", {}, 100, 0, 22.5},
        {"nothing to measure", {0, 0}, 100, 0, 22.5},
        {"not a number to measure", {nan}, 100, 0, 22.5},
        {"no room at all", {4, 6}, 2, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(MushafLineLayout::fittedFontSize(c.unitWidths, 22.5, c.lineWidth, c.minimumGap),
                         c.expected);
    }
}

} // namespace
