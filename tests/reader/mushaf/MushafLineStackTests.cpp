/*
 * Checks where a line's words, highlight bands, cover and underline land once right-to-left
 * placement is applied. The helpers build a line of 384 by 38 and words of given widths, and place
 * turns them into frames. The first word sits furthest right, and the other shapes are derived
 * from the word frames, so a change in word placement moves them too. The last test checks the
 * outline of the bookmark ribbon by itself.
 */
#include "reader/mushaf/MushafLineStack.h"
#include "reader/mushaf/RibbonShape.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

MushafLineStack stack(bool isCentered = false, bool curved = false) {
    MushafLineStack line;
    line.lineWidth = 384;
    line.height = 38;
    line.isCentered = isCentered;
    line.curved = curved;
    line.naturalGap = 4;
    line.underlineHeight = 1.5;
    line.underlineInset = 1;
    line.bandPad = 2;
    return line;
}

// Words are 20 high, so in a line of 38 their centres belong at y = 19.
std::vector<MushafLineStack::Word> stackWords(std::initializer_list<qreal> widths) {
    std::vector<MushafLineStack::Word> result;
    for (const qreal width : widths) {
        MushafLineStack::Word word;
        word.size = QSizeF(width, 20);
        result.push_back(word);
    }
    return result;
}

std::vector<std::pair<qreal, qreal>> spans(const std::vector<QRectF>& frames) {
    std::vector<std::pair<qreal, qreal>> result;
    for (const QRectF& frame : frames) {
        result.emplace_back(frame.left(), frame.right());
    }
    return result;
}

const QRectF kBounds(0, 0, 384, 38);

TEST(MushafLineStackTest, PlacesWordsFromTheRightEdge) {
    struct Case {
        const char* name;
        MushafLineStack line;
        std::vector<MushafLineStack::Word> words;
        std::vector<std::pair<qreal, qreal>> expected;
    };
    // Justified: (384 - 240) / 2 gives gap 72, so the second word ends at 284 - 72 = 212. Curved:
    // 10 + 20 + 4 = 34 widens to 45.9, which leaves 169.05 on either side and a gap of 15.9
    // between the words.
    const Case cases[] = {
        {"justified", stack(), stackWords({100, 80, 60}), {{284, 384}, {132, 212}, {0, 60}}},
        {"overflowing: gap 0, spilling over the left edge",
         stack(),
         stackWords({200, 150, 100}),
         {{184, 384}, {34, 184}, {-66, 34}}},
        {"one word is centred even on a justified line", stack(), stackWords({40}), {{172, 212}}},
        {"centred with natural gaps", stack(true), stackWords({10, 20}), {{199, 209}, {175, 195}}},
        {"curved: spread over 1.35 times the natural width",
         stack(false, true),
         stackWords({10, 20}),
         {{204.95, 214.95}, {169.05, 189.05}}},
        {"no words", stack(), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no tokens to band and both flags off, the word frames are all that is looked at.
        const MushafLineStack::Placement placement = c.line.place(kBounds, c.words, {}, false, false);
        const auto placed = spans(placement.words);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t index = 0; index < placed.size(); ++index) {
            EXPECT_NEAR(placed[index].first, c.expected[index].first, 1e-9);
            EXPECT_NEAR(placed[index].second, c.expected[index].second, 1e-9);
        }
        for (const QRectF& frame : placement.words) {
            EXPECT_DOUBLE_EQ(frame.center().y(), 19);
        }
    }
    EXPECT_EQ(stack().sizeThatFits(), QSizeF(384, 38));
}

TEST(MushafLineStackTest, StretchesBandsOverTheirWordsInTheOrderAskedClampedToTheLine) {
    std::vector<MushafLineStack::Word> line = stackWords({200, 150, 100});
    line[0].band = TarviloColorToken::hlPlayAyah;
    line[1].band = TarviloColorToken::hlAyah;
    line[2].band = TarviloColorToken::hlAyah;
    // The words span 184 to 384, 34 to 184 and -66 to 34. The hlAyah band joins the last two, is
    // cut at 0 and then padded by 2 on both sides, giving -2 to 186. Because padding follows
    // clamping, bands may reach 2 beyond the line.
    const MushafLineStack::Placement placement = stack().place(
        kBounds, line, {TarviloColorToken::hlPlayAyah, TarviloColorToken::hlAyah, TarviloColorToken::hlWord},
        false, false);
    ASSERT_EQ(placement.bands.size(), 2u) << "a token without words gets no band";
    EXPECT_EQ(placement.bands[0].token, TarviloColorToken::hlPlayAyah);
    EXPECT_EQ(placement.bands[0].rect, QRectF(182, 0, 204, 38)) << "clamped to the right edge plus the pad";
    EXPECT_EQ(placement.bands[1].token, TarviloColorToken::hlAyah);
    EXPECT_EQ(placement.bands[1].rect, QRectF(-2, 0, 188, 38)) << "the overflow is clamped to the left edge";
}

TEST(MushafLineStackTest, CoversAllButTheHintAndUnderlinesOnlyLastReadWords) {
    MushafLineStack line = stack();
    line.coverInset = 4;
    std::vector<MushafLineStack::Word> covered = stackWords({100, 80, 60});
    covered[1].covered = true;
    covered[2].covered = true;
    covered[1].lastRead = true;
    const MushafLineStack::Placement placement = line.place(kBounds, covered, {}, true, true);
    ASSERT_TRUE(placement.cover);
    // The covered words span 0 to 212, and the pad of 2 makes that -2 to 214. The cover inset of 4
    // at top and bottom leaves 38 - 8 = 30 of the height.
    EXPECT_EQ(*placement.cover, QRectF(-2, 4, 216, 30))
        << "from the last word to the second, the hint left out";
    ASSERT_TRUE(placement.underline);
    // Spans the last-read word alone, without padding. Its top is the line height less the inset
    // and its own height: 38 - 1 - 1.5 = 35.5.
    EXPECT_EQ(*placement.underline, QRectF(132, 35.5, 80, 1.5));

    const MushafLineStack::Placement plain = line.place(kBounds, stackWords({100, 80}), {}, true, true);
    // A cover that was asked for is present even when it hides nothing, unlike the underline, and
    // its empty rectangle gets no pad.
    ASSERT_TRUE(plain.cover);
    EXPECT_EQ(*plain.cover, QRectF(0, 4, 0, 30)) << "nothing covered: zero width at the left edge";
    EXPECT_FALSE(plain.underline) << "no last-read word leaves the underline unplaced";
}

TEST(RibbonShapeTest, NotchesTheLowerEndAt82PercentOfTheHeight) {
    const QPainterPath path = RibbonShape::path(QRectF(0, 0, 18, 58));
    // The checks below rely on the order of the path's elements: index 3 is the notch, at half the
    // width and 58 × 0.82 = 47.56 down, and index 4 the lower left corner.
    ASSERT_EQ(path.elementCount(), 6);
    const QPointF apex = path.elementAt(3);
    EXPECT_DOUBLE_EQ(apex.x(), 9);
    EXPECT_NEAR(apex.y(), 47.56, 1e-9);
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(0, 58));
}

} // namespace
