/*
 * Drives the selectable verse text through mouse, key and accessibility events, then checks its
 * selection, clipboard writes, rendered pixels and measured sizes. Most tests build their widget
 * from verseBlock, which turns bracketed footnote markers into raised digits, so positions count
 * in the shortened text. Each widget is resized to its own heightForWidth before lines or
 * rectangles are read, because those depend on the layout at that width. The last test works on
 * the text block alone and compares repeated layouts with fresh ones.
 */
#include "design/TarviloTheme.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/TarviloSelectableText.h"
#include "design/tokens/TarviloTextStyle.h"
#include "support/FakeClipboard.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTextCharFormat>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The bracketed numbers are footnote markers. They lose their brackets on the way into the block,
// so "Dia[1]" is shown and selected as "Dia1".
const QString kVerse =
    QStringLiteral("Allah, tidak ada tuhan selain Dia[1] Yang Mahahidup lagi terus-menerus "
                   "mengurus makhluk-Nya[2]; tidak mengantuk dan tidak tidur.");

/// The verse as a translation shows it: markers set as small raised labels.
TarviloTextBlock verseBlock(const QString& text = kVerse, Qt::LayoutDirection direction = Qt::LeftToRight) {
    // The stripped text and the marker formats come from the same call and have to be used
    // together: the format positions would miss the digits if they were applied to the bracketed
    // text.
    const FootnoteMarkers::Attributed attributed =
        FootnoteMarkers::attributed(text, TarviloTextStyle::body, 1);
    return TarviloTextBlock(attributed.text, TarviloTextStyle(TarviloTextStyle::body).format(),
                            Qt::AlignLeading, direction, attributed.formats);
}

/// A parent that records the keys its child leaves unhandled.
class KeyRecorder : public QWidget {
public:
    // Keys in order of arrival. The handler does not pass them on, so each unhandled key press is
    // noted once.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // QTest::keyClick with the Control modifier first sends a press of the Control key itself.
        // Leaving it out keeps the record to the keys the test names.
        if (event->key() != Qt::Key_Control) {
            keys.append(event->key());
        }
    }
};

// Sends the event straight to the widget, so the selection has changed by the time the call
// returns and the widget need not be shown. Qt describes a move with no causing button and the
// held ones in buttons; a release names the left button but no longer lists it as held.
void sendMouse(QWidget& widget, QEvent::Type type, const QPointF& point, Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, widget.mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Drags from the first letter to just past the first marker, then copies with the keyboard. The
// fake clipboard keeps a list of what was set, so a second, unwanted copy would show in its size.
TEST(SelectableTextTest, DraggingSelectsAndTheCopyShortcutCopiesPlainText) {
    test::FakeClipboard clipboard;
    KeyRecorder parent;
    auto* text = new TarviloSelectableText(verseBlock(), TarviloColorToken::text, &clipboard, &parent);
    text->resize(320, text->heightForWidth(320));
    ASSERT_GE(text->block().lineCount(), 3);
    EXPECT_EQ(text->text(),
              QStringLiteral("Allah, tidak ada tuhan selain Dia1 Yang Mahahidup lagi terus-menerus "
                             "mengurus makhluk-Nya2; tidak mengantuk dan tidak tidur."));

    // From before "Allah" to a point on the second line, across the raised marker.
    const qsizetype dia = text->text().indexOf(QStringLiteral("Dia1")) + 4;
    const std::vector<QRectF> diaRects = text->block().rangeRects(dia - 1, dia);
    ASSERT_EQ(diaRects.size(), 1u);
    sendMouse(*text, QEvent::MouseButtonPress, QPointF(0, 2), Qt::LeftButton);
    // Half a pixel inside the digit's right edge, so the nearest cursor position is the one after
    // the digit and the selection takes the marker in. The height comes from the digit's own
    // rectangle, which puts the point on the right line.
    const QPointF afterMarker(diaRects.front().right() - 0.5, diaRects.front().center().y());
    sendMouse(*text, QEvent::MouseMove, afterMarker, Qt::LeftButton);
    sendMouse(*text, QEvent::MouseButtonRelease, afterMarker, Qt::NoButton);
    EXPECT_EQ(text->selectionStart(), 0);
    EXPECT_EQ(text->selectionEnd(), dia);
    EXPECT_EQ(text->selectedText(), QStringLiteral("Allah, tidak ada tuhan selain Dia1"));
    EXPECT_FALSE(text->selectionRects().empty());

    text->setFocus();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.sets, QStringList{QStringLiteral("Allah, tidak ada tuhan selain Dia1")});
    EXPECT_TRUE(parent.keys.isEmpty());

    // Keys the text does not use (and the copy shortcut with nothing selected) reach the parent.
    text->clearSelection();
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Escape);
    QTest::keyClick(text, Qt::Key_PageDown);
    // The shortcut without a selection must not write an empty string over what was copied before,
    // so the list still has its single entry.
    EXPECT_EQ(clipboard.sets.size(), 1);
    EXPECT_EQ(parent.keys, (QList<int>{Qt::Key_C, Qt::Key_Escape, Qt::Key_PageDown}));
}

// Runs each key sequence from a collapsed caret and compares the selected string. Arrow keys
// follow the screen while the selection follows reading order, so in right-to-left text the left
// arrow moves forward through the string.
TEST(SelectableTextTest, KeysGrowTheSelectionOnScreen) {
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        // Caret position before the keys. From 8 in "satu dua tiga", Shift+Home reaches back to 0
        // and selects "satu dua"; from 5, Ctrl+Shift+End selects "dua tiga".
        qsizetype start;
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys;
        // Word steps land at the start of the next word, so the space between the words belongs to
        // the expected selection, as in "satu " from position 0 to 5.
        QString selected;
    };
    const QString latin = QStringLiteral("satu dua tiga");
    const QString arabic = QStringLiteral("بسم الله الرحمن");
    const Case cases[] = {
        {"shift right in left-to-right text",
         Qt::LeftToRight,
         0,
         {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
         QStringLiteral("sa")},
        {"a word to the right",
         Qt::LeftToRight,
         0,
         {{Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier}},
         QStringLiteral("satu ")},
        {"back to the line's start",
         Qt::LeftToRight,
         8,
         {{Qt::Key_Home, Qt::ShiftModifier}},
         QStringLiteral("satu dua")},
        {"to the end",
         Qt::LeftToRight,
         5,
         {{Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier}},
         QStringLiteral("dua tiga")},
        {"everything", Qt::LeftToRight, 3, {{Qt::Key_A, Qt::ControlModifier}}, latin},
        {"shift left reads on in right-to-left text",
         Qt::RightToLeft,
         0,
         {{Qt::Key_Left, Qt::ShiftModifier},
          {Qt::Key_Left, Qt::ShiftModifier},
          {Qt::Key_Left, Qt::ShiftModifier}},
         QStringLiteral("بسم")},
        {"a word to the left in right-to-left text",
         Qt::RightToLeft,
         0,
         {{Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier}},
         QStringLiteral("بسم ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction also picks the sample text, so a right-to-left case always runs on the
        // Arabic string.
        const QString shown = c.direction == Qt::RightToLeft ? arabic : latin;
        TarviloSelectableText text(TarviloTextBlock(shown, TarviloTextStyle(TarviloTextStyle::body).format(),
                                                    Qt::AlignLeading, c.direction));
        text.resize(400, text.heightForWidth(400));
        // Equal ends place the caret without selecting anything, which makes this the fixed end
        // from which the Shift keys grow the selection.
        text.select(c.start, c.start);
        for (const auto& [key, modifiers] : c.keys) {
            QTest::keyClick(&text, key, modifiers);
        }
        EXPECT_EQ(text.selectedText(), c.selected);
    }
}

TEST(SelectableTextTest, MovesBetweenLinesAndSelectsAWordOnDoubleClick) {
    TarviloSelectableText text(verseBlock());
    text.resize(240, text.heightForWidth(240));
    ASSERT_GE(text.block().lineCount(), 2);
    const QTextLayout* layout = text.block().textLayout();
    QTest::keyClick(&text, Qt::Key_Down, Qt::ShiftModifier);
    // Down from the start of the first line lands at the start of the second.
    EXPECT_EQ(text.cursorPosition(), layout->lineAt(1).textStart());
    // Shift moves only the cursor. The anchor stays where the selection began, here at the
    // untouched start position 0.
    EXPECT_EQ(text.anchor(), 0);

    const qsizetype tuhan = text.text().indexOf(QStringLiteral("tuhan"));
    // The second letter of the word, so the centre of its rectangle lies well inside "tuhan" and
    // not at a border where the neighbouring space could be hit.
    const std::vector<QRectF> rects = text.block().rangeRects(tuhan + 1, tuhan + 2);
    ASSERT_EQ(rects.size(), 1u);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, rects.front().center(),
                            text.mapToGlobal(rects.front().center()), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(&text, &doubleClick);
    EXPECT_EQ(text.selectedText(), QStringLiteral("tuhan"));
}

// Copies a two-line text with a clipboard that refuses, one that accepts, and none at all. The
// return value of copy() tells whether the text arrived, and a refusal must leave the earlier
// contents in place.
TEST(SelectableTextTest, AFailedCopyLeavesTheClipboardAndLineBreaksCopyAsLineFeeds) {
    test::FakeClipboard clipboard;
    clipboard.setText(QStringLiteral("sebelumnya"));
    TarviloSelectableText text(TarviloTextBlock(QStringLiteral("<b>satu</b>\ndua"),
                                                TarviloTextStyle(TarviloTextStyle::body).format()),
                               TarviloColorToken::text, &clipboard);
    text.resize(300, text.heightForWidth(300));
    // The text is short for 300 pixels, so the second line comes from the line break and not from
    // wrapping. QTextLayout breaks at U+2028 rather than at a line feed, yet the copied string
    // must hold a line feed.
    EXPECT_EQ(text.block().lineCount(), 2);
    text.selectAll();
    clipboard.failsToSet = true;
    EXPECT_FALSE(text.copy());
    EXPECT_EQ(clipboard.text(), QStringLiteral("sebelumnya"));
    clipboard.failsToSet = false;
    EXPECT_TRUE(text.copy());
    // Markup is text like any other.
    EXPECT_EQ(clipboard.text(), QStringLiteral("<b>satu</b>\ndua"));

    // Built without a clipboard: there is a selection to copy, but nowhere to put it, so copy()
    // reports false.
    TarviloSelectableText withoutClipboard(text.block());
    withoutClipboard.selectAll();
    EXPECT_FALSE(withoutClipboard.copy());
}

// Reads the widget as assistive technology would. The interface belongs to Qt's accessibility
// cache and is not deleted here; it reflects the live widget, so changes made through either one
// show in the other.
TEST(SelectableTextTest, ReadsAsStaticTextWithItsSelection) {
    TarviloSelectableText text(verseBlock());
    text.resize(320, text.heightForWidth(320));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&text);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), text.text());
    QAccessibleTextInterface* textInterface = accessible->textInterface();
    ASSERT_NE(textInterface, nullptr);
    // Counts the shown characters, markers without brackets, so offsets given to this interface
    // are the same as those of select().
    EXPECT_EQ(textInterface->characterCount(), text.text().size());
    EXPECT_EQ(textInterface->text(0, 5), QStringLiteral("Allah"));
    EXPECT_EQ(textInterface->selectionCount(), 0);

    // The end offset is exclusive: 7 to 12 covers the five letters of "tidak", after "Allah, ".
    textInterface->setSelection(0, 7, 12);
    EXPECT_EQ(text.selectedText(), QStringLiteral("tidak"));
    // Values that no selection can have, so the checks below fail if selection() leaves them
    // unwritten.
    int start = -1;
    int end = -1;
    textInterface->selection(0, &start, &end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 12);

    // An explicit name takes the place of the text; until one is set, the text itself serves as
    // the name.
    text.setAccessibleName(QStringLiteral("Terjemahan"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Terjemahan"));
}

// Renders the same widget at the same size with and without a selection, so single pixels can be
// compared between the two images. Painting a selection applies a format over the text, and this
// must not replace the format that raises the markers.
TEST(SelectableTextTest, ASelectionKeepsTheRaisedMarkersRaised) {
    TarviloSelectableText text(verseBlock());
    TarviloTheme::set(text, TarviloTheme::sepia);
    text.resize(320, text.heightForWidth(320));
    const QColor paper = TarviloTheme::sepia.color(TarviloColorToken::paper);
    const QColor band = TarviloTheme::sepia.color(TarviloSelectableText::selectionToken);
    const QImage plain = test::renderWidget(text, paper);
    text.select(7, 60);
    const QImage selected = test::renderWidget(text, paper);
    test::writeRender(selected, QStringLiteral("selectable-text-selected"));

    const QRectF first = text.selectionRects().front();
    // One pixel in from the corner avoids an edge that the band may cover only in part, and stays
    // clear of the letter's ink. The plain image at the same spot proves that the band comes from
    // the selection.
    EXPECT_EQ(selected.pixelColor(first.topLeft().toPoint() + QPoint(1, 1)), band);
    EXPECT_NE(plain.pixelColor(first.topLeft().toPoint() + QPoint(1, 1)), band);
    EXPECT_NE(selected.pixelColor(QPoint(1, 1)), band) << "the text before the selection";

    // The marker after "Dia" lies inside the selection: its lowest ink still stands well above that of the
    // letter before it, in the selected text's colour.
    const qsizetype label = text.text().indexOf(QStringLiteral("Dia1")) + 3;
    ASSERT_LT(label, 60);
    // Returns the largest y in the character's cell whose grey value differs from the background
    // by more than 60, or -1 when there is no such pixel. The limit skips faint antialiased edges.
    // The background is a parameter because the selected image has the band behind its letters and
    // the plain one has paper.
    const auto lowestInk = [&](const QImage& image, const QColor& background, qsizetype position) {
        const QRectF column = text.block().rangeRects(position, position + 1).front();
        int lowest = -1;
        for (int y = static_cast<int>(column.top()); y < static_cast<int>(column.bottom()); ++y) {
            for (int x = static_cast<int>(column.left()); x < static_cast<int>(column.right()); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(qGray(pixel.rgb()) - qGray(background.rgb())) > 60) {
                    lowest = std::max(lowest, y);
                }
            }
        }
        return lowest;
    };
    // Since y grows downwards, a raised marker has the smaller value. With the letter's lowest ink
    // at 20, the marker's may be at 16 at most, as 16 + 3 is below 20.
    EXPECT_LT(lowestInk(selected, band, label) + 3, lowestInk(selected, band, label - 1));
    // Selecting changes colours but not positions, so the marker ends on the same pixel row in
    // both images.
    EXPECT_EQ(lowestInk(selected, band, label), lowestInk(plain, paper, label));
}

// Separates three sizes: the natural one without wrapping, the height for a given width, and the
// size hint, which gives the natural size until it is told to follow the current width.
TEST(SelectableTextTest, SizesFollowTheWidthWithoutLayingTheTextOutAgain) {
    TarviloSelectableText text(verseBlock());
    const QSize natural = text.sizeHint();
    EXPECT_EQ(text.heightForWidth(natural.width() + 500), natural.height()) << "nothing wraps when wider";
    const int wrapped = text.heightForWidth(120);
    EXPECT_GT(wrapped, natural.height());

    // Laid out at the width it was measured for; the texts of a column then hint at that width.
    text.resize(120, wrapped);
    EXPECT_EQ(text.block().layoutWidth(), 120);
    // Widget heights are whole pixels while the block's height is fractional, so the measure has
    // to round up; rounding down could cut the last line.
    EXPECT_EQ(static_cast<int>(std::ceil(text.block().size().height())), wrapped);
    EXPECT_EQ(text.sizeHint(), natural);
    // From here the hint is the present width with its wrapped height, in place of the natural
    // size.
    text.setHintsCurrentWidth(true);
    EXPECT_EQ(text.sizeHint(), QSize(120, wrapped));

    // Another text forgets every measure of the old one.
    text.setBlock(verseBlock(u"pendek"_qs));
    EXPECT_LT(text.heightForWidth(120), wrapped);
    EXPECT_EQ(text.block().layoutWidth(), 120);
}

/// Where each line starts and ends, and the laid-out size.
struct Lines {
    // Each pair holds a line's first character position and its length.
    std::vector<std::pair<int, int>> ranges;
    QSizeF size;
    // Compares the ranges exactly and the size with QSizeF's own tolerant comparison, so rounding
    // noise in the layout does not count as a difference.
    bool operator==(const Lines&) const = default;
};

Lines linesOf(const TarviloTextBlock& block) {
    Lines lines{{}, block.size()};
    for (int i = 0; i < block.lineCount(); ++i) {
        const QTextLine line = block.textLayout()->lineAt(i);
        lines.ranges.emplace_back(line.textStart(), line.textLength());
    }
    return lines;
}

// Lays one block out at a series of widths and compares each result with an untouched copy of the
// source laid out once. Any state left over from an earlier width would make the two differ. A
// copy kept midway shows whether blocks share a layout that one of them then changes.
TEST(TarviloTextBlockTest, LaidOutAgainItMatchesAFreshLayoutAndLeavesItsCopiesAlone) {
    // Two paragraphs with an Arabic stretch in another face, like a tafsir passage.
    const QString text = kVerse + QStringLiteral(" \u0627\u0644\u0652\u062d\u064e\u064a\u0651\u064f\n") + kVerse;
    QTextCharFormat arabic;
    arabic.setFont(TarviloTextStyle(TarviloTextStyle::quranLabel).font(1.25), QTextCharFormat::FontPropertiesAll);
    // The Arabic range starts after the verse and one space and spans eight characters, letters
    // and vowel signs together, ending just before the line feed.
    const TarviloTextBlock source(text, TarviloTextStyle(TarviloTextStyle::body).format(), Qt::AlignLeading,
                                  Qt::LeftToRight, {{static_cast<int>(kVerse.size()) + 1, 8, arabic}});
    TarviloTextBlock block = source;
    // The width 300 comes back after 120 and after an unwrapped layout, so both growing and
    // shrinking are covered. The last entry leaves the block wider than the copy taken at 120,
    // which the line counts below rely on.
    const std::pair<qreal, bool> widths[] = {{0, false}, {300, true}, {120, true}, {300, false}, {300, true}};
    std::optional<TarviloTextBlock> copy;
    for (const auto& [width, wrap] : widths) {
        block.layout(width, wrap);
        TarviloTextBlock fresh = source;
        fresh.layout(width, wrap);
        EXPECT_EQ(linesOf(block), linesOf(fresh)) << width << (wrap ? " wrapped" : " on one line");
        EXPECT_EQ(block.layoutWidth(), fresh.layoutWidth());
        if (width == 120) {
            // Taken while the block is at 120; the block is then laid out twice more, which must
            // not move the copy's lines.
            copy = block;
        }
    }
    // The copy taken at 120 still has its lines there.
    TarviloTextBlock narrow = source;
    narrow.layout(120);
    EXPECT_GT(copy->lineCount(), block.lineCount());
    EXPECT_EQ(linesOf(*copy), linesOf(narrow));
}

} // namespace
