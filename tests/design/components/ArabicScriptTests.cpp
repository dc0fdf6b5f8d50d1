/*
 * Follows Arabic text from classification to pixels. Single characters are told apart first,
 * strings are then cut into runs by that distinction, and finally text blocks and input fields are
 * checked for the side on which their text ends up. The widget tests render to an image and
 * measure the ink, so a correct layout that is painted in the wrong place still fails.
 */
#include "design/components/ArabicInputAlignment.h"
#include "design/components/ArabicScript.h"
#include "design/components/ArabicTextBlock.h"
#include "support/RenderOutput.h"
#include "support/TestText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

TEST(ArabicScriptTest, TellsArabicCharacters) {
    struct Case {
        QString character;
        bool arabic;
    };
    // The code points sit at the edges of the Arabic blocks, with neighbours just outside them as
    // counterexamples. A character is passed as a string because a letter and its marks take
    // several code units; one Arabic mark is enough to make a Latin letter count as Arabic.
    const Case cases[] = {
        {u("ب"), true},
        {u("بَ"), true}, // a letter with a fatha
        {QString(QChar(0x060C)), true},
        {QString(QChar(0xFB50)), true},
        {QString(QChar(0xFDFF)), true},
        {QString(QChar(0xFE70)), true},
        {QString(QChar(0xFEFF)), true},
        {QString(QChar(0x0870)), true},
        {QString(QChar(0x0780)), false}, // Thaana, between the blocks
        {QString(QChar(0x0900)), false},
        {u("a\u0651"), true}, // a Latin letter carrying an Arabic shadda
        {u("a"), false},
        {u("1"), false},
        {u(" "), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArabicScript::isArabic(c.character), c.arabic) << c.character.toStdString();
    }
}

TEST(ArabicScriptTest, SplitsTextIntoArabicAndOtherRuns) {
    struct Case {
        const char* name;
        QString text;
        std::vector<ArabicScript::Segment> expected;
    };
    // Spaces after Arabic are held until the next character decides: between Arabic words they
    // stay in the run, before other text they open the new run, as in the number case with its
    // leading space. Spaces after Latin stay with the Latin. Held spaces at the end of the text
    // become a segment of their own that is still marked Arabic.
    const Case cases[] = {
        {"empty", {}, {}},
        {"spaces only", u("   "), {{u("   "), false}}},
        {"Arabic phrase", u("بسم الله الرحمن"), {{u("بسم الله الرحمن"), true}}},
        {"Arabic then number", u("الله 12"), {{u("الله"), true}, {u(" 12"), false}}},
        {"Latin then Arabic", u("Surah الفاتحة"), {{u("Surah "), false}, {u("الفاتحة"), true}}},
        {"trailing spaces", u("الله  "), {{u("الله"), true}, {u("  "), true}}},
        {"parentheses", u("(الله)"), {{u("("), false}, {u("الله"), true}, {u(")"), false}}},
        {"Arabic comma stays", u("قال، ثم"), {{u("قال، ثم"), true}}},
        {"mixed",
         u("Lihat رب العالمين, ayat 2"),
         {{u("Lihat "), false}, {u("رب العالمين"), true}, {u(", ayat 2"), false}}},
        {"combining marks", u("بِسْمِ"), {{u("بِسْمِ"), true}}},
        {"held spaces go with what follows",
         u("الله  رب  x"),
         {{u("الله  رب"), true}, {u("  x"), false}}},
        {"a character outside the basic plane", u("\U0001F600الله"), {{u("\U0001F600"), false}, {u("الله"), true}}},
    };
    for (const Case& c : cases) {
        const auto segments = ArabicScript::segments(c.text);
        EXPECT_EQ(segments, c.expected) << c.name;
        QString joined;
        for (const ArabicScript::Segment& segment : segments) {
            EXPECT_FALSE(segment.text.isEmpty()) << c.name;
            joined += segment.text;
        }
        // The segments must add up to the input exactly, with no space lost or moved and no
        // surrogate pair broken.
        EXPECT_EQ(joined, c.text) << c.name;
    }
}

TEST(ArabicTextBlockTest, HugsTheRightEdgeAndFillsOnlyWhenAsked) {
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    row->setContentsMargins(0, 0, 0, 0);
    auto* hugging = new ArabicTextBlock(u("الرحمن"), TarviloTextStyle::quranLabel, false);
    auto* filling = new ArabicTextBlock(u("الرحمن"), TarviloTextStyle::quranLabel, true);
    row->addWidget(hugging);
    row->addWidget(filling);
    host.resize(600, 80);
    host.show();
    // Applies the pending layout at once, because the widths are read right below without an event
    // loop running.
    host.layout()->activate();

    const ArabicTextBlock::Scene hug = hugging->scene();
    EXPECT_LE(hugging->width(), hugging->sizeHint().width());
    EXPECT_NEAR(hug.size.width(), hugging->width(), 1.0);

    const ArabicTextBlock::Scene fill = filling->scene();
    // Both blocks hold the same text, so the filling one gets its width from the 600 px row and
    // not from its content.
    EXPECT_GT(filling->width(), 400);
    EXPECT_EQ(fill.size.width(), filling->width());
    EXPECT_NEAR(fill.text.right(), filling->width(), 1e-6) << "the text starts at the right edge";
    EXPECT_LT(fill.text.width(), 100);

    // Drawn, the text's ink ends at the right edge of the filling block.
    const QImage image = test::renderWidget(*filling, Qt::white);
    const QRect ink = test::inkBounds(image, Qt::white);
    ASSERT_FALSE(ink.isEmpty());
    // The 8 px leave room for the space a glyph keeps beside its ink.
    EXPECT_GT(ink.right(), filling->width() - 8);
    EXPECT_GT(ink.left(), filling->width() / 2);
}

TEST(ArabicTextBlockTest, WrapsLongTextToTheWidth) {
    ArabicTextBlock block(u("بسم الله الرحمن الرحيم الحمد لله رب العالمين"), TarviloTextStyle::quranLabel,
                          true);
    // 2000 px is taken as wide enough for a single line and gives the height that the narrow
    // result is measured against. The block is never shown, so the height has to come from the
    // given width alone.
    const int oneLine = block.heightForWidth(2000);
    EXPECT_GT(block.heightForWidth(120), oneLine * 2);
}

TEST(ArabicInputAlignmentTest, AlignsArabicToTheFieldsTrailingEdge) {
    struct Case {
        bool arabic;
        Qt::LayoutDirection direction;
        Qt::Alignment side;
    };
    const Case cases[] = {
        {true, Qt::LeftToRight, Qt::AlignRight},
        {false, Qt::LeftToRight, Qt::AlignLeft},
        {true, Qt::RightToLeft, Qt::AlignLeft},
        {false, Qt::RightToLeft, Qt::AlignRight},
    };
    for (const Case& c : cases) {
        QLineEdit field;
        // Without a frame, the only ink in the rendered field is its text.
        field.setFrame(false);
        field.resize(300, 30);
        field.setText(c.arabic ? u("بسم الله") : u("2:255"));
        ArabicInputAlignment::apply(field, c.arabic, c.direction);
        EXPECT_EQ(field.layoutDirection(), c.direction);
        // AlignAbsolute has to be set, because Qt otherwise swaps left and right in a
        // right-to-left field and AlignRight would draw on the left.
        EXPECT_EQ(field.alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), c.side | Qt::AlignAbsolute);
        // The text is drawn on that side of the field, whatever its own direction.
        const QRect ink = test::inkBounds(test::renderWidget(field, Qt::white), Qt::white);
        ASSERT_FALSE(ink.isEmpty());
        // The field is 300 px wide, so 150 divides its left half from its right.
        EXPECT_EQ(ink.center().x() > 150, c.side == Qt::AlignRight) << c.arabic << " " << int(c.direction);
    }
}

} // namespace
