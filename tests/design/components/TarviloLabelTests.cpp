/*
 * Checks that a label's text stands at the leading edge of its column, whichever script it is
 * written in. The first test covers the rule as a pure function from alignment and direction to
 * alignment. The second renders labels inside real columns and measures the empty room on either
 * side of the ink. The column's direction decides the side, not that of the text.
 */
#include "design/TarviloTheme.h"
#include "design/components/TarviloLabel.h"
#include "support/RenderOutput.h"

#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(TarviloLabelTest, LeadingAndTrailingTurnIntoTheEdgeOfTheLayoutDirection) {
    // In Qt, AlignLeading has the same value as AlignLeft and is mirrored in right-to-left
    // layouts. AlignAbsolute switches the mirroring off, so it alone tells a fixed left from a
    // leading edge.
    const Qt::Alignment absoluteLeft = Qt::AlignLeft | Qt::AlignAbsolute;
    const Qt::Alignment absoluteRight = Qt::AlignRight | Qt::AlignAbsolute;
    struct Case {
        Qt::Alignment given;
        Qt::LayoutDirection direction;
        Qt::Alignment expected;
    };
    const Case cases[] = {
        {Qt::AlignLeading | Qt::AlignVCenter, Qt::LeftToRight, absoluteLeft | Qt::AlignVCenter},
        {Qt::AlignLeading | Qt::AlignVCenter, Qt::RightToLeft, absoluteRight | Qt::AlignVCenter},
        {Qt::AlignTrailing | Qt::AlignTop, Qt::LeftToRight, absoluteRight | Qt::AlignTop},
        {Qt::AlignTrailing | Qt::AlignTop, Qt::RightToLeft, absoluteLeft | Qt::AlignTop},
        // Centred and absolute alignments are kept as they are.
        {Qt::AlignCenter, Qt::RightToLeft, Qt::AlignCenter},
        {Qt::AlignHCenter | Qt::AlignTop, Qt::RightToLeft, Qt::AlignHCenter | Qt::AlignTop},
        {absoluteLeft, Qt::RightToLeft, absoluteLeft},
        {absoluteRight | Qt::AlignBottom, Qt::LeftToRight, absoluteRight | Qt::AlignBottom},
    };
    for (const Case& c : cases) {
        // A result that is already absolute comes back unchanged, so resolving an alignment twice
        // does no harm.
        EXPECT_EQ(TarviloLabel::visualAlignment(c.given, c.direction), c.expected)
            << c.given.toInt() << " in " << c.direction;
    }
}

// Pairs Latin and Arabic text with columns of both directions, since a text's own direction could
// otherwise pull it to the wrong side. Wrapped and single-line labels are both included.
TEST(TarviloLabelTest, TextStandsAtTheLeadingEdgeOfTheColumnWhateverItsOwnDirection) {
    const QString latin = u"QS. Al-Baqarah: 255"_qs;
    const QString arabic = u"\u0627\u0644\u0628\u0642\u0631\u0629"_qs;
    struct Case {
        const char* name;
        QString text;
        Qt::LayoutDirection column;
        /// The label is told its alignment (leading) rather than keeping the default.
        bool aligned;
        bool wraps;
    };
    const Case cases[] = {
        {"Latin in a right-to-left column", latin, Qt::RightToLeft, false, true},
        {"Latin in a right-to-left column, one line", latin, Qt::RightToLeft, false, false},
        {"Latin told to lead in a right-to-left column", latin, Qt::RightToLeft, true, true},
        {"Arabic in a left-to-right column", arabic, Qt::LeftToRight, false, true},
        {"Arabic in a right-to-left column", arabic, Qt::RightToLeft, true, true},
        {"Latin in a left-to-right column", latin, Qt::LeftToRight, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget column;
        column.setLayoutDirection(c.column);
        TarviloTheme::set(column, TarviloTheme::light);
        auto* layout = new QVBoxLayout(&column);
        // Without margins the label spans the full 600 pixels, so room measured in its image is
        // room in the column.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new TarviloLabel(c.text, TarviloTextStyle::heading, TarviloColorToken::text);
        label->setWordWrap(c.wraps);
        if (c.aligned) {
            label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        }
        layout->addWidget(label);
        column.resize(600, 60);
        // The column is never shown, so the layout has to be run by hand; otherwise the label
        // would not have its width yet.
        layout->activate();
        ASSERT_EQ(label->width(), 600);
        const QColor paper = Qt::white;
        const QImage image = test::renderWidget(*label, paper);
        const QRect ink = test::inkBounds(image, paper);
        ASSERT_FALSE(ink.isEmpty());
        // Ink narrower than 400 leaves more than 200 of the 600 pixels empty, enough to tell one
        // side from the other.
        ASSERT_LT(ink.width(), 400) << "the text fills the label: no side to stand at";
        const int leftRoom = ink.left();
        // QRect::right() is the last column inside the rectangle, hence the extra 1: ink ending at
        // column 595 of 600 leaves 4 pixels.
        const int rightRoom = image.width() - 1 - ink.right();
        if (c.column == Qt::RightToLeft) {
            // The few pixels allowed cover the blank space a glyph carries at its side; the
            // opposite side must stay wide open, which rules out centred text.
            EXPECT_LT(rightRoom, 8) << "away from the right edge";
            EXPECT_GT(leftRoom, 200);
        } else {
            EXPECT_LT(leftRoom, 8) << "away from the left edge";
            EXPECT_GT(rightRoom, 200);
        }
    }
}

} // namespace
