/*
 * Checks the reader's layout arithmetic: an Input of size, page and interface state goes into
 * MushafReaderGeometry::make, and the result is compared with fixed expected values. No widget is
 * created; a situation is described by setting fields. The tests start from a common input and
 * change what matters to them, and some reuse one Input through several steps, so earlier settings
 * carry over.
 */
#include "pagereader/MushafReaderGeometry.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// A single page, 10 of 604, with no overlay state set; fields not named here keep the defaults of
// Input.
MushafReaderGeometry::Input input(QSizeF size, bool focus = false) {
    MushafReaderGeometry::Input in;
    in.size = size;
    in.pageMode = PageDisplayMode::single;
    in.page = 10;
    in.pageCount = 604;
    in.isFocusActive = focus;
    return in;
}

TEST(MushafReaderGeometryTest, InsetAndInnerSizeFollowFocusMode) {
    struct Case {
        QSizeF size;
        bool focus;
        qreal inset;
        qreal topInset;
        QSizeF inner;
        qreal fitScale;
    };
    // At 1000 by 800 an inset of 32 leaves 1000 - 64 = 936 by 800 - 64 = 736, and focus mode
    // leaves 976 by 800 - 54 - 12 = 734. A width of 60 would give -4, so it is held at 0.
    const Case cases[] = {
        {{1000, 800}, false, 32, 32, {936, 736}, 736.0 / 704.0},
        // Focus mode keeps a narrow margin, and the exit button's band at the top.
        {{1000, 800}, true, 12, 54, {976, 734}, 734.0 / 704.0},
        // Narrower than twice the inset: no room at all, and the layout falls back to scale 1.
        {{60, 800}, false, 32, 32, {0, 736}, 1},
        {{60, 40}, false, 32, 32, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        const MushafReaderGeometry g = MushafReaderGeometry::make(input(c.size, c.focus));
        EXPECT_EQ(g.inset, c.inset) << c.size.width();
        EXPECT_EQ(g.topInset, c.topInset) << c.size.width();
        EXPECT_EQ(g.innerSize, c.inner) << c.size.width();
        EXPECT_DOUBLE_EQ(g.layout.fitScale, c.fitScale) << c.size.width();
    }
}

TEST(MushafReaderGeometryTest, SliderIsCentredAtTheBottomWithItsWidthClamped) {
    // The slider is the reader's width less 160, held between 0 and 640: 500 gives 340, 800 just
    // reaches 640, 1000 would give 840 and 150 would give -10.
    const std::pair<qreal, qreal> widths[] = {{1000, 640}, {800, 640}, {500, 340}, {150, 0}};
    for (const auto& [reader, slider] : widths) {
        const MushafReaderGeometry g = MushafReaderGeometry::make(input({reader, 600}));
        EXPECT_EQ(g.slider, QRectF((reader - slider) / 2, 600 - 16 - 32, slider, 32)) << reader;
    }
}

TEST(MushafReaderGeometryTest, SliderRevealsInTheBottomBandUnlessSomethingCoversIt) {
    struct Case {
        std::optional<QPointF> cursor;
        bool focus = false;
        bool selection = false;
        bool panel = false;
        bool dragging = false;
        bool revealed;
    };
    // At a height of 600 the band begins between y 503 and 505. The last row shows that a drag
    // wins over the rest: no cursor, a selection and an open panel, yet the slider is revealed.
    const Case cases[] = {
        {QPointF(400, 505), false, false, false, false, true},
        {QPointF(400, 503), false, false, false, false, false},
        // The band is measured on the full reader, also in focus mode.
        {QPointF(400, 505), true, false, false, false, true},
        {QPointF(400, 505), false, true, false, false, false},
        {QPointF(400, 505), false, false, true, false, false},
        {std::nullopt, false, false, false, false, false},
        {std::nullopt, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        MushafReaderGeometry::Input in = input({800, 600}, c.focus);
        in.cursor = c.cursor;
        in.hasSelection = c.selection;
        in.isNavigationPanelOpen = c.panel;
        in.isSliderDragging = c.dragging;
        EXPECT_EQ(MushafReaderGeometry::make(in).isSliderRevealed, c.revealed)
            << (c.cursor ? c.cursor->y() : -1) << c.focus << c.selection << c.panel << c.dragging;
    }
}

TEST(MushafReaderGeometryTest, FocusModePlacesTheMenuAndCardLowerAndRevealsZones) {
    MushafReaderGeometry::Input in = input({800, 600});
    in.cursor = QPointF(790, 10);
    const MushafReaderGeometry normal = MushafReaderGeometry::make(in);
    EXPECT_EQ(normal.ayahMenuBottom, 72);
    EXPECT_EQ(normal.cardReservedBottom, 128);
    EXPECT_FALSE(normal.focusReveal);

    in.isFocusActive = true;
    const MushafReaderGeometry focused = MushafReaderGeometry::make(in);
    // Both distances shrink by 48 in focus mode: 72 to 24 and 128 to 80.
    EXPECT_EQ(focused.ayahMenuBottom, 24);
    EXPECT_EQ(focused.cardReservedBottom, 80);
    ASSERT_TRUE(focused.focusReveal);
    EXPECT_EQ(*focused.focusReveal, (FocusReveal{false, true, true}));

    in.isNavigationPanelOpen = true;
    // An open panel hides the zones, but the value stays present: an empty optional would not
    // compare equal here.
    EXPECT_EQ(MushafReaderGeometry::make(in).focusReveal, FocusReveal::hidden());
}

TEST(MushafReaderGeometryTest, SwipesTurnOnlyAtTheFitAndWithoutAPanel) {
    MushafReaderGeometry::Input in = input({1000, 800});
    EXPECT_TRUE(MushafReaderGeometry::make(in).isSwipeEnabled);
    in.fontScale = 0.8;
    EXPECT_TRUE(MushafReaderGeometry::make(in).isSwipeEnabled);
    in.fontScale = 1.1;
    EXPECT_FALSE(MushafReaderGeometry::make(in).isSwipeEnabled);
    in.fontScale = 1;
    // The scale is back at 1, so the open panel alone explains the result.
    in.isNavigationPanelOpen = true;
    EXPECT_FALSE(MushafReaderGeometry::make(in).isSwipeEnabled);
}

TEST(MushafReaderGeometryTest, PagesAreTheSpreadRightPageFirstOrTheSinglePage) {
    MushafReaderGeometry::Input in = input({1400, 800});
    in.pageMode = PageDisplayMode::automatic;
    in.page = 10;
    MushafReaderGeometry g = MushafReaderGeometry::make(in);
    EXPECT_TRUE(g.doublePage);
    EXPECT_EQ(g.pages, (std::vector<qint64>{9, 10}));

    // The left page of the last spread lies beyond an odd page count.
    in.page = 605;
    in.pageCount = 605;
    g = MushafReaderGeometry::make(in);
    // The spread would be 605 and 606, and 606 is dropped. doublePage stays true, so the number of
    // pages does not tell whether the layout is double.
    EXPECT_TRUE(g.doublePage);
    EXPECT_EQ(g.pages, std::vector<qint64>{605});

    in.pageMode = PageDisplayMode::single;
    in.page = 3;
    g = MushafReaderGeometry::make(in);
    EXPECT_FALSE(g.doublePage);
    EXPECT_EQ(g.pages, std::vector<qint64>{3});
}

} // namespace
