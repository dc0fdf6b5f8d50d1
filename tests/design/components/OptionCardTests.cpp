/*
 * Tests the option card first as a computed scene and then as a live widget. The helper builds the
 * text blocks and calls the static layout, so colours, sizes and gaps can be checked without a
 * window. The later tests use real cards for what a scene cannot show: keyboard focus moving
 * between cards, clicks and accessibility.
 */
#include "design/components/OptionCard.h"
#include "design/components/TarviloFocusRing.h"
#include "design/tokens/TarviloTextStyle.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The defaults describe an enabled, unfocused card, 320 wide, in the light theme, so a test names
// only what it changes.
OptionCard::Scene optionCardScene(OptionCard::Style style, const QString& title,
                                  const std::optional<QString>& subtitle, bool selected, bool enabled = true,
                                  bool focused = false, qreal width = 320,
                                  TarviloTheme theme = TarviloTheme::light) {
    TarviloTextBlock titleBlock(title, TarviloTextStyle(TarviloTextStyle::bodyStrong).format());
    std::optional<TarviloTextBlock> subtitleBlock;
    if (subtitle) {
        subtitleBlock = TarviloTextBlock(*subtitle, TarviloTextStyle(TarviloTextStyle::caption).format());
    }
    // layout takes the subtitle as a pointer, null when there is none. Both blocks end with this
    // function, so tests should read only the geometry and colours of the scene.
    return OptionCard::layout(style, width, titleBlock, subtitleBlock ? &*subtitleBlock : nullptr, theme,
                              selected, enabled, focused);
}

TEST(OptionCardTest, DrawsSelectionInFillBorderAndIndicator) {
    const auto selected =
        optionCardScene(OptionCard::Style::wide, QStringLiteral("Kertas"), QStringLiteral("Terang"), true);
    EXPECT_EQ(rgb(selected.fill), 0xEEF3ECu);
    EXPECT_EQ(rgb(selected.border), 0x5E7B64u);
    EXPECT_EQ(selected.borderWidth, 2);
    // Stops here if the indicator is missing, since the lines below dereference it.
    ASSERT_TRUE(selected.indicator.has_value());
    EXPECT_TRUE(selected.indicator->selected);
    EXPECT_EQ(rgb(selected.indicator->color), 0x5E7B64u);
    EXPECT_EQ(rgb(selected.indicator->checkColor), 0xF6F3EAu);
    EXPECT_EQ(selected.indicator->circle.size(), QSizeF(22, 22));
    // The circle keeps 16 from the trailing edge: it ends at 304 and, being 22 wide, starts at
    // 282.
    EXPECT_EQ(selected.indicator->circle.right(), 320 - 16);

    const auto plain =
        optionCardScene(OptionCard::Style::wide, QStringLiteral("Kertas"), QStringLiteral("Terang"), false);
    EXPECT_EQ(rgb(plain.fill), 0xFFFDF6u);
    EXPECT_EQ(rgb(plain.border), 0xE2D9C4u);
    EXPECT_EQ(plain.borderWidth, 1);
    ASSERT_TRUE(plain.indicator.has_value());
    EXPECT_FALSE(plain.indicator->selected);
    EXPECT_EQ(rgb(plain.indicator->color), 0xE2D9C4u);
    EXPECT_EQ(plain.indicator->ringWidth, 2);

    for (const bool isSelected : {false, true}) {
        const auto compact =
            optionCardScene(OptionCard::Style::compact, QStringLiteral("Ayat"), std::nullopt, isSelected);
        EXPECT_FALSE(compact.indicator.has_value());
        // Compact cards have no indicator, so selection has to show in the card itself, with the
        // same fills as the wide style.
        EXPECT_EQ(compact.fill, isSelected ? selected.fill : plain.fill);
    }
}

TEST(OptionCardTest, KeepsSixtyFourHighAndGrowsForLongCompactTitles) {
    const auto shortCard = optionCardScene(OptionCard::Style::compact, QStringLiteral("Sepia"), std::nullopt,
                                           false, true, false, 120);
    EXPECT_EQ(shortCard.size.height(), 64);
    // At 120 wide the long title needs several lines, which pushes the card past its minimum
    // height of 64.
    const auto longCard =
        optionCardScene(OptionCard::Style::compact,
                        QStringLiteral("Mushaf Madinah dengan warna tajwid dan tata letak lima belas baris"),
                        QStringLiteral("Unduh"), false, true, false, 120);
    EXPECT_GT(longCard.size.height(), 64);
    ASSERT_TRUE(longCard.subtitle.has_value());
    // The subtitle has to end above the bottom padding of 12; the small extra only absorbs
    // floating point error.
    EXPECT_LE(longCard.subtitle->bottom(), longCard.size.height() - 12 + 1e-6) << "nothing is cut off";
}

TEST(OptionCardTest, AddsNoGapWithoutASubtitle) {
    const auto alone =
        optionCardScene(OptionCard::Style::wide, QStringLiteral("Halaman"), std::nullopt, false);
    EXPECT_FALSE(alone.subtitle.has_value());
    const auto both =
        optionCardScene(OptionCard::Style::wide, QStringLiteral("Halaman"), QStringLiteral("Mushaf"), false);
    ASSERT_TRUE(both.subtitle.has_value());
    // The gap of 4 belongs to the subtitle. If it were kept for a lone title, that title would sit
    // off centre.
    EXPECT_NEAR(both.subtitle->top() - both.title.bottom(), 4, 1e-9);
    // A lone title is centred in the card.
    EXPECT_NEAR(alone.title.center().y(), alone.size.height() / 2, 1e-9);
}

TEST(OptionCardTest, DisabledKeepsSelectedColoursAtHalfOpacity) {
    const auto disabled =
        optionCardScene(OptionCard::Style::wide, QStringLiteral("Malam"), std::nullopt, true, false);
    // Only the opacity tells the state; the fill is the one an enabled selected card has.
    EXPECT_EQ(disabled.opacity, 0.5);
    EXPECT_EQ(rgb(disabled.fill), 0xEEF3ECu);
}

TEST(OptionCardTest, ShowsItsFocusRingOutsideTheCardWhileFocused) {
    struct Case {
        TarviloTheme theme;
        std::uint32_t ring;
    };
    // Light and sepia share a ring colour, and dark has a lighter one.
    const Case cases[] = {
        {TarviloTheme::light, 0x3A5240}, {TarviloTheme::sepia, 0x3A5240}, {TarviloTheme::dark, 0x9FC2A5}};
    for (const Case& c : cases) {
        const auto focused = optionCardScene(OptionCard::Style::wide, QStringLiteral("A"), std::nullopt, true,
                                             true, true, 320, c.theme);
        ASSERT_TRUE(focused.focusRing.has_value());
        // The ring lies 4 outside the card on each side, so it is 8 wider and 8 higher than the
        // card.
        EXPECT_EQ(*focused.focusRing, focused.shape.adjusted(-4, -4, 4, 4));
        EXPECT_EQ(rgb(focused.focusRingColor), c.ring);
    }
    EXPECT_FALSE(optionCardScene(OptionCard::Style::wide, QStringLiteral("A"), std::nullopt, true)
                     .focusRing.has_value());

    // From here on real cards are used, because focus has to move between widgets in a shown
    // window.
    QWidget host;
    TarviloTheme::set(host, TarviloTheme::dark);
    auto* column = new QVBoxLayout(&host);
    // The margin leaves room inside the host for a ring that reaches beyond its card.
    column->setContentsMargins(20, 20, 20, 20);
    auto* first = new OptionCard(QStringLiteral("Satu"), std::nullopt, true, OptionCard::Style::wide);
    auto* second = new OptionCard(QStringLiteral("Dua"), std::nullopt, false, OptionCard::Style::wide);
    column->addWidget(first);
    column->addWidget(second);
    host.resize(400, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const TarviloFocusRing* ring = first->focusRing();
    ASSERT_NE(ring, nullptr);
    // Showing a window can hand focus to a child, so both cards are cleared to start from a known
    // state.
    first->clearFocus();
    second->clearFocus();
    EXPECT_FALSE(ring->isVisible());
    EXPECT_FALSE(first->scene().focusRing.has_value());

    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(ring->isVisible());
    // The ring is a child of the host, not of the card: Qt clips a child to its parent, which
    // would cut off everything outside the card.
    EXPECT_EQ(ring->parentWidget(), &host);
    // Both rectangles are in the host's coordinates, so they compare directly. The 5 asks for one
    // more than the 4 in the scene, as the ring's stroke needs space too.
    EXPECT_TRUE(ring->geometry().contains(first->geometry().adjusted(-5, -5, 5, 5)));
    EXPECT_EQ(rgb(ring->color()), 0x9FC2A5u);
    EXPECT_TRUE(first->scene().focusRing.has_value());

    // Tab moves focus to the next card. Each card has its own ring, so one must vanish as the
    // other appears.
    QTest::keyClick(&host, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(ring->isVisible());
    EXPECT_TRUE(second->focusRing()->isVisible());
}

TEST(OptionCardTest, ClicksWithoutChangingItsOwnSelectionAndReportsItToAccessibility) {
    OptionCard card(QStringLiteral("Indonesia"), QStringLiteral("Kemenag"), false, OptionCard::Style::wide);
    // The card is never shown or put in a layout, so it gets its size by hand, with the height
    // that fits the width.
    card.resize(320, card.heightForWidth(320));
    QSignalSpy clicks(&card, &QAbstractButton::clicked);
    // A point near the corner, away from the text, shows that the card's surface takes the click.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // A click only emits the signal. Whoever owns the group of cards has to call setSelected,
    // which allows one choice among several.
    EXPECT_FALSE(card.isSelected());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&card);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    // Title and subtitle are joined into one name, so both are read out.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Indonesia, Kemenag"));
    EXPECT_FALSE(accessible->state().selected);
    card.setSelected(true);
    EXPECT_TRUE(accessible->state().selected);
    EXPECT_TRUE(accessible->state().selectable);

    card.setEnabled(false);
    // The spy still holds the first click, so an unchanged count of 1 means this one was ignored.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
