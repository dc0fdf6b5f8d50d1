/*
 * Checks the path from a resting pointer to a rule card on the page. TajweedHover turns enter and
 * leave events into one shown word after a delay and takes the word's rule classes from the
 * current layer. The overlay's apply then asks a callback for the word's rectangle and places or
 * hides the card, so the tests call it again after each change of the hover. Placement and row
 * layout are also tested alone, as plain functions of their input.
 */
#include "reader/tajweed/HoverCardPlacement.h"
#include "reader/tajweed/TajweedHover.h"
#include "reader/tajweed/TajweedHoverOverlay.h"
#include "support/RenderOutput.h"
#include "support/TajweedFixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::tajweedWord;

namespace {

TEST(HoverCardPlacementTest, CentresOverTheWordWithinThePage) {
    struct Case {
        const char* name;
        QRectF word;
        QSizeF card;
        QPointF origin;
    };
    const QSizeF page(400, 600);
    // The card is centred on the word and ends 4 above it: x = 200 - 50 = 150, y = 100 - 50 - 4 =
    // 46. At the edges x is held within 0..300 for a card 100 wide, and a card wider than the page
    // starts at 0. With the word at y = 20 the top would be -34, so the card goes below at 20 + 30
    // + 4 = 54. A top of exactly 0 still counts as fitting, and 604 is kept although the page ends
    // at 600.
    const Case cases[] = {
        {"centred above", {180, 100, 40, 30}, {100, 50}, {150, 46}},
        {"left edge", {5, 100, 20, 30}, {100, 50}, {0, 46}},
        {"right edge", {380, 100, 20, 30}, {100, 50}, {300, 46}},
        {"wider than the page", {180, 100, 40, 30}, {500, 50}, {0, 46}},
        {"no room above: below", {180, 20, 40, 30}, {100, 50}, {150, 54}},
        {"exactly fits above", {180, 54, 40, 30}, {100, 50}, {150, 0}},
        {"no clamp at the bottom", {180, 20, 40, 580}, {100, 50}, {150, 604}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HoverCardPlacement::origin(c.word, c.card, page), c.origin);
    }
}

// Word 1 stores its madd span before its ghunnah span, while the card is expected to list ghunnah
// first, so handing on the stored order would fail. Word 3 has no spans and serves the cases of a
// word without rules.
std::shared_ptr<const MushafTajweedLayer> layer(std::optional<qint64> pinned = std::nullopt,
                                                Qt::LayoutDirection direction = Qt::LeftToRight) {
    auto result = std::make_shared<MushafTajweedLayer>();
    result->fontName = u"Font"_qs;
    result->words.emplace(
        1, tajweedWord(1, 1, 1, 1, u"ab"_qs,
                       {{1, 2, TajweedSourceClass::maddaNormal}, {0, 1, TajweedSourceClass::ghunnah}}));
    result->words.emplace(2, tajweedWord(2, 1, 1, 2, u"cd"_qs, {{0, 2, TajweedSourceClass::hamWasl}}));
    result->words.emplace(3, tajweedWord(3, 1, 1, 3, u"ef"_qs));
    result->ruleName = [](TajweedSourceClass sourceClass) { return toRawValue(sourceClass); };
    result->uiLayoutDirection = direction;
    result->pinnedHoverWordId = pinned;
    return result;
}

class TajweedHoverTest : public testing::Test {
protected:
    TajweedHoverTest() {
        // Long enough to measure and short enough to wait for; the tests wait 120 ms where they
        // need to be past it.
        hover.setDelay(80);
        hover.setLayer(layer());
    }
    TajweedHover hover;
};

TEST_F(TajweedHoverTest, ShowsTheWordOnlyAfterThePointerRests) {
    EXPECT_EQ(hover.delay(), 80);
    EXPECT_EQ(TajweedHover().delay(), TajweedHover::defaultDelayMs);

    // Moving from word to word shows nothing. The wait is an hour here, so that no machine is slow enough to
    // end it while the test looks.
    hover.setDelay(60 * 60 * 1000);
    hover.enterWord(1);
    // Lets a timer that is already due fire, so a card shown without waiting would be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(hover.shownWordId(), std::nullopt);
    hover.leaveWord(1);
    hover.enterWord(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(hover.shownWordId(), std::nullopt);
    hover.leaveWord(2);

    // Resting on a word shows it, never before the delay has passed (a coarse timer fires at most 5% early).
    hover.setDelay(80);
    QElapsedTimer resting;
    resting.start();
    hover.enterWord(2);
    // The spy starts after enterWord, so a signal sent directly from that call would be missed and
    // the wait would time out. The word has to appear later, from the event loop.
    QSignalSpy shown(&hover, &TajweedHover::shownWordIdChanged);
    ASSERT_TRUE(shown.wait(5000));
    // 80 ms less 5% is 76.
    EXPECT_GE(resting.elapsed(), 76);
    EXPECT_EQ(hover.shownWordId(), 2);
    EXPECT_EQ(hover.cardClasses(false), std::vector{TajweedSourceClass::hamWasl});

    // A late leave of an earlier word changes nothing; leaving the shown word hides at once.
    hover.leaveWord(1);
    EXPECT_EQ(hover.shownWordId(), 2);
    hover.leaveWord(2);
    EXPECT_EQ(hover.shownWordId(), std::nullopt);
    // Longer than the 80 ms delay, so a timer still running after the leave would have shown the
    // word again by now.
    QTest::qWait(120);
    EXPECT_EQ(hover.shownWordId(), std::nullopt);
}

TEST_F(TajweedHoverTest, CardWordsAndClasses) {
    hover.enterWord(1);
    QSignalSpy shown(&hover, &TajweedHover::shownWordIdChanged);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(hover.cardWordId(false), 1);
    EXPECT_EQ(hover.cardClasses(false),
              (std::vector{TajweedSourceClass::ghunnah, TajweedSourceClass::maddaNormal}));
    // With true, which stands for a selected ayah, there is no card word, although the hover still
    // has a shown word.
    EXPECT_EQ(hover.cardWordId(true), std::nullopt);
    EXPECT_TRUE(hover.cardClasses(true).empty());

    // A pinned word becomes the card word without any pointer event.
    hover.setLayer(layer(3));
    EXPECT_EQ(hover.cardWordId(false), 3); // pinned, though it has no rules
    EXPECT_TRUE(hover.cardClasses(false).empty());

    // Removing the layer clears the shown word at once, and entering a word without a layer has no
    // effect even after the delay.
    hover.setLayer(nullptr);
    EXPECT_EQ(hover.shownWordId(), std::nullopt);
    hover.enterWord(2);
    QTest::qWait(120);
    EXPECT_EQ(hover.shownWordId(), std::nullopt);
    EXPECT_EQ(hover.cardWordId(false), std::nullopt);
}

/// A page that records the clicks it receives.
class ClickPage : public QWidget {
public:
    using QWidget::QWidget;
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

TEST_F(TajweedHoverTest, OverlayPlacesTheCardAndLetsClicksThrough) {
    ClickPage page;
    page.resize(400, 300);
    TajweedHoverOverlay overlay(&page);
    // The overlay takes the full area of its parent on construction, so page coordinates can be
    // used for the card directly.
    EXPECT_EQ(overlay.geometry(), page.rect());
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));

    const QRectF wordRect(300, 150, 60, 40);
    const auto rects = [&](qint64) { return std::optional(wordRect); };
    // A rectangle is available for any word, but the hover shows none yet, so no card may appear.
    overlay.apply(hover, false, rects);
    EXPECT_FALSE(overlay.isCardShown());

    hover.enterWord(1);
    QSignalSpy shown(&hover, &TajweedHover::shownWordIdChanged);
    ASSERT_TRUE(shown.wait(5000));
    overlay.apply(hover, false, rects);
    ASSERT_TRUE(overlay.isCardShown());
    const QRect card = overlay.card().geometry();
    // QRect::bottom() is the last pixel row inside the card, hence the + 1. The card's edge is
    // then at 146, leaving a gap of 4 above the word.
    EXPECT_EQ(card.bottom() + 1, 150 - 4);
    // The word's centre is 300 + 30 = 330. A card that would pass the right edge is pushed back:
    // at a width of 200 its centre is at 400 - 100 = 300. The tolerance of 1 allows for whole
    // pixel positions.
    EXPECT_NEAR(card.x() + card.width() / 2.0, std::min(330.0, 400 - card.width() / 2.0), 1);
    EXPECT_EQ(overlay.card().classes(),
              (std::vector{TajweedSourceClass::ghunnah, TajweedSourceClass::maddaNormal}));

    page.show();
    // widgetAt looks up what is on the screen, so the window must be exposed first. Both lookups
    // pass over widgets that are transparent for mouse events, so childAt finds no child and
    // widgetAt finds the page under the card.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.childAt(card.center()), nullptr);
    QWidget* target = QApplication::widgetAt(page.mapToGlobal(card.center()));
    EXPECT_EQ(target, &page);

    overlay.apply(hover, true, rects); // an ayah is selected
    EXPECT_FALSE(overlay.isCardShown());
    hover.setLayer(layer(3));
    // The hover does have a card word here, but with no classes there would be no rows to show.
    overlay.apply(hover, false, rects); // pinned word without rules
    EXPECT_FALSE(overlay.isCardShown());
}

TEST(TajweedHoverCardTest, RowsRunRightToLeftInArabic) {
    const std::vector<TajweedSourceClass> classes{TajweedSourceClass::ghunnah,
                                                  TajweedSourceClass::maddaNormal};
    const auto names = [](TajweedSourceClass sourceClass) { return toRawValue(sourceClass); };
    const TajweedHoverCard::Scene ltr =
        TajweedHoverCard::layout(classes, names, Qt::LeftToRight, TarviloTheme::light);
    const TajweedHoverCard::Scene rtl =
        TajweedHoverCard::layout(classes, names, Qt::RightToLeft, TarviloTheme::light);
    ASSERT_EQ(ltr.rows.size(), 2u);
    EXPECT_EQ(ltr.rows[0].dot.left(), 12);
    EXPECT_LT(ltr.rows[0].dot.right(), ltr.rows[0].label.left());
    // Both directions use the same measurements. Only the horizontal places are mirrored, so the
    // dot's 12 from the left edge becomes 12 from the right.
    EXPECT_EQ(rtl.size, ltr.size);
    EXPECT_EQ(rtl.rows[0].dot.right(), rtl.size.width() - 12);
    EXPECT_GT(rtl.rows[0].dot.left(), rtl.rows[0].label.right());
    // Rows are one label height plus a gap of 4 apart.
    EXPECT_EQ(ltr.rows[1].dot.top() - ltr.rows[0].dot.top(), ltr.rows[0].label.height() + 4);
    EXPECT_EQ(ltr.rows[0].dotColor, TarviloTheme::light.color(TarviloColorToken::tjGhunnah));
    // The dot takes the colour of the class's group, so maddaNormal gets the madd token.
    EXPECT_EQ(ltr.rows[1].dotColor, TarviloTheme::light.color(TarviloColorToken::tjMad));
    EXPECT_EQ(ltr.fill, TarviloTheme::light.color(TarviloColorToken::paperRaised));
}

} // namespace
