/*
 * Checks how word boxes are broken into lines, measured and placed from right to left. The flow
 * works from sizes alone, so plain numbers stand for words and no font is needed. Measuring and
 * breaking have to agree, because a caller measures first and then breaks at the width it got
 * back.
 */
#include "design/poster/PosterArabicFlow.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

std::vector<QSizeF> words(std::initializer_list<qreal> widths, qreal height = 40) {
    std::vector<QSizeF> sizes;
    for (const qreal width : widths) {
        sizes.emplace_back(width, height);
    }
    return sizes;
}

} // namespace

TEST(PosterArabicFlowTest, BreaksGreedilyAndMeasuresLinesOfItsLineHeight) {
    struct Case {
        const char* name;
        PosterArabicFlow flow;
        std::vector<QSizeF> sizes;
        std::optional<qreal> width;
        QSizeF size;
        std::vector<std::vector<std::size_t>> lines;
    };
    // At size 40 the gap comes to 10 and a line to 75. Three words need 3 × 100 + 2 × 10 = 320, so
    // at 319 the third wraps and two lines make 150. The words' own height of 40 does not enter
    // the result.
    const Case cases[] = {
        {"three words of 100 at size 40 fit 320 exactly", PosterArabicFlow(40), words({100, 100, 100}), 320,
         {320, 75}, {{0, 1, 2}}},
        {"in 319 the third word wraps", PosterArabicFlow(40), words({100, 100, 100}), 319, {319, 150},
         {{0, 1}, {2}}},
        {"a fixed line height of 50 over five lines", PosterArabicFlow(40, 50.0), words({100, 100, 100, 100, 100}),
         100, {100, 250}, {{0}, {1}, {2}, {3}, {4}}},
        {"no width proposed: the sum of the widths, which has no room for a gap", PosterArabicFlow(40),
         words({100, 100}), std::nullopt, {200, 150}, {{0}, {1}}},
        {"a word wider than the width stands alone", PosterArabicFlow(40), words({50, 400, 50}), 300, {300, 225},
         {{0}, {1}, {2}}},
        {"no words, no lines", PosterArabicFlow(40), {}, 300, {300, 0}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.flow.sizeThatFits(test.sizes, test.width), test.size);
        std::vector<qreal> widths;
        for (const QSizeF& size : test.sizes) {
            widths.push_back(size.width());
        }
        // The measured width is used here, not the proposed one. With no proposal that is 200,
        // while two words and their gap need 210, hence two lines.
        EXPECT_EQ(test.flow.lines(widths, test.size.width()), test.lines);
    }
}

TEST(PosterArabicFlowTest, PlacesEachLineCentredWithItsFirstWordRightmost) {
    const PosterArabicFlow flow(40);
    // Lines of 210 (two words and a gap) and 100, in a width of 319 starting at x 10.
    const std::vector<QRectF> frames = flow.place(words({100, 100, 100}, 30), QRectF(10, 20, 319, 150));
    // The middle is 169.5. The first line is 210 wide and ends at 274.5, so its words start at
    // 174.5 and 64.5; the lone word starts at 119.5. Line centres lie 37.5 and 112.5 below y 20,
    // and a word 30 high starts 15 above its line's centre.
    const qreal middle = 10 + 319 / 2.0;
    EXPECT_EQ(frames, (std::vector<QRectF>{QRectF(middle + 105 - 100, 20 + 37.5 - 15, 100, 30),
                                           QRectF(middle + 105 - 210, 20 + 37.5 - 15, 100, 30),
                                           QRectF(middle - 50, 20 + 112.5 - 15, 100, 30)}));
}
