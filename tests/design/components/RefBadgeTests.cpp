/*
 * Tests the reference badge from its text to its look: how a surah name and a range of ayahs
 * become one string, how a range orders its bounds, and how the capsule is sized around the text.
 * Colours are the same in every theme.
 */
#include "design/components/RefBadge.h"
#include "design/tokens/TarviloTextStyle.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Range = RefBadge::AyahRange;

TEST(RefBadgeTest, FormatsSingleAyahsAndRanges) {
    struct Case {
        const char* surah;
        Range ayah;
        const char* expected;
    };
    // Equal bounds are written as one number and others are joined by an en dash. The name goes in
    // untouched, so an empty one leaves its space behind and outer spaces stay; 1000 gets no
    // separator.
    const Case cases[] = {
        {"Al-Fatihah", {1, 7}, "QS. Al-Fatihah: 1\u20137"},
        {"Yasin", Range::single(9), "QS. Yasin: 9"},
        {"Al-Baqarah", {255, 255}, "QS. Al-Baqarah: 255"},
        {"Al-Kahf", {1, 10}, "QS. Al-Kahf: 1\u201310"},
        {"", {3, 4}, "QS. : 3\u20134"},
        {" Ali 'Imran ", Range::single(1000), "QS.  Ali 'Imran : 1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefBadge::format(QString::fromUtf8(c.surah), c.ayah), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(RefBadge::format(QStringLiteral("X"), {1, 7}).count(QChar(0x2013)), 1);
}

TEST(RefBadgeTest, OrdersTheBoundsOfARange) {
    // Reversed bounds are not swapped: the range shrinks to its first value, so 5 to 3 becomes 5
    // alone.
    EXPECT_EQ(Range::between(5, 3), Range::single(5));
    EXPECT_EQ(Range::between(3, 3), Range::single(3));
    EXPECT_EQ(Range::between(3, 8), (Range{3, 8}));
    const RefBadge badge(QStringLiteral("An-Nas"), Range::between(5, 3));
    EXPECT_EQ(badge.text(), QStringLiteral("QS. An-Nas: 5"));
    EXPECT_EQ(badge.text(), RefBadge::format(badge.surahName(), badge.ayah()));
}

TEST(RefBadgeTest, IsDarkTextOnAYellowCapsuleInEveryTheme) {
    for (const TarviloThemeID id : TarviloThemeID::allCases()) {
        TarviloTextBlock text(QStringLiteral("QS. Yasin: 9"),
                              TarviloTextStyle(TarviloTextStyle::label).format());
        // 1000 is far more than the text needs, so it stays on one line and the capsule adds only
        // its padding, 2 * 12 across and 2 * 4 down.
        const auto scene = RefBadge::layout(text, 1000, TarviloTheme(id));
        EXPECT_EQ(scene.fill.rgb() & 0xFFFFFFu, 0xFCD53Bu);
        EXPECT_EQ(scene.textColor.rgb() & 0xFFFFFFu, 0x1C1A16u);
        EXPECT_EQ(scene.text.topLeft(), QPointF(12, 4));
        EXPECT_NEAR(scene.size.width(), text.size().width() + 24, 1e-9);
        EXPECT_NEAR(scene.size.height(), text.size().height() + 8, 1e-9);
    }
    RefBadge badge(QStringLiteral("Al-Ikhlas"), Range::single(1));
    const QSize hint = badge.sizeHint();
    // After the padding of 24, a width of 40 leaves 16 for the text.
    EXPECT_GT(badge.heightForWidth(40), hint.height()) << "a narrow badge wraps rather than cutting the text";
}

} // namespace
