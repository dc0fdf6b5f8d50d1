/*
 * Shows a text block, tracks a selection in it as an anchor and a cursor, and copies the selected
 * part as plain text. Mouse and key handlers turn input into text positions and hand them to
 * `setSelection`, which clamps them, repaints and announces the change. Hit testing, selection
 * rectangles and painting need lines wrapped at the widget's width, so they call `ensureLayout`
 * first. Size queries work on the same mutable block and can leave it wrapped at another width or
 * not at all; `laidOutWidth_` records which.
 */
#include "design/components/TarviloSelectableText.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloAccessibility.h"
#include "platform/Clipboard.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <cmath>

namespace tarvilo {

TarviloSelectableText::TarviloSelectableText(TarviloTextBlock block, TarviloColorToken color,
                                             Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), block_(std::move(block)), color_(color), clipboard_(clipboard) {
    TarviloAccessibility::install();
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TarviloSelectableText::setBlock(TarviloTextBlock block) {
    block_ = std::move(block);
    // What was measured on the old text must go before `updateGeometry` has the layout ask again.
    // If the laid-out width stayed, `ensureLayout` would take the new block as already wrapped;
    // the old anchor and cursor could lie past the end of a shorter text.
    naturalSize_.reset();
    heightsForWidths_.clear();
    laidOutWidth_.reset();
    anchor_ = 0;
    cursor_ = 0;
    dragging_ = false;
    updateGeometry();
    update();
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    Q_EMIT selectionChanged();
}

void TarviloSelectableText::setColorToken(TarviloColorToken color) {
    color_ = color;
    // The colour is handed to the block when it is drawn, so the lines stay valid and a repaint is
    // enough.
    update();
}

QString TarviloSelectableText::selectedText() const {
    QString selected = text().mid(selectionStart(), selectionEnd() - selectionStart());
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return selected;
}

void TarviloSelectableText::select(qsizetype anchor, qsizetype cursor) {
    setSelection(anchor, cursor);
}

void TarviloSelectableText::selectAll() {
    setSelection(0, text().size());
}

void TarviloSelectableText::clearSelection() {
    // Collapses the selection onto the cursor rather than position 0, so a later Shift movement
    // extends from where the cursor was.
    setSelection(cursor_, cursor_);
}

void TarviloSelectableText::setSelection(qsizetype anchor, qsizetype cursor) {
    const qsizetype length = text().size();
    anchor = std::clamp<qsizetype>(anchor, 0, length);
    cursor = std::clamp<qsizetype>(cursor, 0, length);
    // Compared after clamping: in a text of 10 characters, selecting 0 to 50 when 0 to 10 is
    // already selected emits no signal.
    if (anchor == anchor_ && cursor == cursor_) {
        return;
    }
    anchor_ = anchor;
    cursor_ = cursor;
    update();
    QAccessibleTextSelectionEvent changed(this, static_cast<int>(selectionStart()),
                                          static_cast<int>(selectionEnd()));
    changed.setCursorPosition(static_cast<int>(cursor_));
    QAccessible::updateAccessibility(&changed);
    Q_EMIT selectionChanged();
}

bool TarviloSelectableText::copy() {
    if (!hasSelection() || !clipboard_) {
        return false;
    }
    return clipboard_->setText(selectedText());
}

const TarviloTextBlock& TarviloSelectableText::block() const {
    ensureLayout();
    return block_;
}

qsizetype TarviloSelectableText::positionAt(const QPointF& point) const {
    ensureLayout();
    return block_.positionAt(point);
}

std::vector<QRectF> TarviloSelectableText::selectionRects() const {
    ensureLayout();
    return block_.rangeRects(selectionStart(), selectionEnd());
}

void TarviloSelectableText::ensureLayout() const {
    layOut(std::max(0, width()));
}

void TarviloSelectableText::layOut(int width) const {
    // An empty optional differs from every width, so the block is wrapped the first time and again
    // after the unwrapped layout.
    if (laidOutWidth_ != width) {
        // The block keeps its text shaped between widths: only the lines are made again.
        block_.layout(width);
        laidOutWidth_ = width;
    }
}

QSize TarviloSelectableText::sizeHint() const {
    // WA_Resized tells a width the widget was really given from the default one it has before any
    // layout.
    if (hintsCurrentWidth_ && testAttribute(Qt::WA_Resized) && width() > 0) {
        return {width(), heightForWidth(width())};
    }
    if (!naturalSize_) {
        // One line per paragraph: the unwrapped layout gives the width and the height at that width.
        block_.layout(0, false);
        // The block now holds unwrapped lines. Forgetting the width makes the next `ensureLayout`
        // wrap them again, even if the widget's width has not changed.
        laidOutWidth_.reset();
        // Rounded up so the text still fits: a width of 120.2 becomes 121, where 120 could force a
        // wrap.
        naturalSize_ = QSize(static_cast<int>(std::ceil(block_.size().width())),
                             static_cast<int>(std::ceil(block_.size().height())));
    }
    return *naturalSize_;
}

QSize TarviloSelectableText::minimumSizeHint() const {
    // Lets a layout make the widget narrower than its unwrapped text, which then wraps.
    return {0, 0};
}

int TarviloSelectableText::heightForWidth(int width) const {
    for (const auto& [known, height] : heightsForWidths_) {
        if (known == width) {
            return height;
        }
    }
    // As wide as the text or wider (layouts ask at their own natural width): nothing wraps.
    if (naturalSize_ && width >= naturalSize_->width()) {
        return naturalSize_->height();
    }
    // The widget is most likely given this width next: the lines made now are the ones painted then.
    layOut(std::max(0, width));
    const int height = static_cast<int>(std::ceil(block_.size().height()));
    // A layout pass asks for a few widths (with and without a scroll bar, say); the last four are kept.
    if (heightsForWidths_.size() == 4) {
        // The oldest entry stands first: after 300, 310, 320 and 330, asking for 340 drops 300.
        // Finding a known width does not move it back in the queue.
        heightsForWidths_.erase(heightsForWidths_.begin());
    }
    heightsForWidths_.emplace_back(width, height);
    return height;
}

bool TarviloSelectableText::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

void TarviloSelectableText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TarviloTheme theme = TarviloTheme::of(this);
    QList<QTextLayout::FormatRange> selections;
    if (hasSelection()) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(selectionStart());
        range.length = static_cast<int>(selectionEnd() - selectionStart());
        range.format.setBackground(theme.color(selectionToken));
        range.format.setForeground(theme.color(selectedTextToken));
        selections.append(range);
    }
    // A size query since the last paint may have wrapped the block at some other width.
    ensureLayout();
    block_.draw(painter, QPointF(0, 0), theme.color(color_), selections);
}

void TarviloSelectableText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Laid out when next needed, in the new width.
}

void TarviloSelectableText::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const qsizetype position = positionAt(event->position());
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
        // Only the cursor end moves: with the anchor at 4, a Shift-click at 9 selects 4 to 9, and
        // another at 2 selects 2 to 4.
        setSelection(anchor_, position);
    } else {
        setSelection(position, position);
    }
    dragging_ = true;
    event->accept();
}

void TarviloSelectableText::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    setSelection(anchor_, positionAt(event->position()));
    event->accept();
}

void TarviloSelectableText::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
    event->accept();
}

void TarviloSelectableText::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer; at a word's edge, that word rather than the space beside it.
    const QString& shown = text();
    const qsizetype position = positionAt(event->position());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, shown);
    finder.setPosition(position);
    const QTextBoundaryFinder::BoundaryReasons reasons =
        finder.isAtBoundary() ? finder.boundaryReasons() : QTextBoundaryFinder::BoundaryReasons();
    // In "one two", position 4 starts a word, so the start stays 4 and the end becomes 7. Position
    // 3 ends one, so the start goes back to 0 and the end stays 3. Position 1 is inside, giving 0
    // to 3.
    qsizetype start =
        reasons.testFlag(QTextBoundaryFinder::StartOfItem) ? position : finder.toPreviousBoundary();
    // The search for the start may have moved the finder, so it is put back before looking for the
    // end.
    finder.setPosition(position);
    // Without the `start < position` test, a position that both ends one item and starts the next
    // would give an empty selection.
    qsizetype end = reasons.testFlag(QTextBoundaryFinder::EndOfItem) && start < position
                        ? position
                        : finder.toNextBoundary();
    // The finder returns -1 when there is no boundary further on that side; the text's own edge is
    // used then.
    start = start < 0 ? 0 : start;
    end = end < 0 ? shown.size() : end;
    setSelection(start, end);
    // Ends any drag, so moving the pointer with the button still held leaves the word selected.
    dragging_ = false;
    event->accept();
}

qsizetype TarviloSelectableText::lineMove(qsizetype position, int lines) const {
    ensureLayout();
    const QTextLayout* layout = block_.textLayout();
    const int index = layout->lineForTextPosition(static_cast<int>(position)).lineNumber();
    const int target = index + lines;
    if (index < 0 || target < 0) {
        return 0;
    }
    if (target >= layout->lineCount()) {
        return text().size();
    }
    // Taken afresh from the position on each move, so after passing through a short line the
    // cursor goes on from that line's x.
    const qreal x = layout->lineAt(index).cursorToX(static_cast<int>(position));
    return layout->lineAt(target).xToCursor(x, QTextLine::CursorBetweenCharacters);
}

// Works out where the cursor would go without changing anything; `keyPressEvent` joins the result
// to the unmoved anchor. Only the selecting forms of the movement keys are matched, so plain
// arrows give no position and go on to the parent.
std::optional<qsizetype> TarviloSelectableText::movedCursor(const QKeyEvent& event) const {
    ensureLayout();
    const QTextLayout* layout = block_.textLayout();
    if (!layout) {
        return std::nullopt;
    }
    const int at = static_cast<int>(cursor_);
    // Left and right move on screen; a word to the right of right-to-left text lies before the cursor.
    const bool rightToLeft = block_.direction() == Qt::RightToLeft;
    const QTextLine line = layout->lineForTextPosition(at);
    if (event.matches(QKeySequence::SelectNextChar)) {
        return layout->rightCursorPosition(at);
    }
    if (event.matches(QKeySequence::SelectPreviousChar)) {
        return layout->leftCursorPosition(at);
    }
    if (event.matches(QKeySequence::SelectNextWord)) {
        return rightToLeft ? layout->previousCursorPosition(at, QTextLayout::SkipWords)
                           : layout->nextCursorPosition(at, QTextLayout::SkipWords);
    }
    if (event.matches(QKeySequence::SelectPreviousWord)) {
        return rightToLeft ? layout->nextCursorPosition(at, QTextLayout::SkipWords)
                           : layout->previousCursorPosition(at, QTextLayout::SkipWords);
    }
    if (event.matches(QKeySequence::SelectNextLine)) {
        return lineMove(cursor_, 1);
    }
    if (event.matches(QKeySequence::SelectPreviousLine)) {
        return lineMove(cursor_, -1);
    }
    if (event.matches(QKeySequence::SelectStartOfLine) && line.isValid()) {
        return line.textStart();
    }
    if (event.matches(QKeySequence::SelectEndOfLine) && line.isValid()) {
        return line.textStart() + line.textLength();
    }
    if (event.matches(QKeySequence::SelectStartOfDocument)) {
        return 0;
    }
    if (event.matches(QKeySequence::SelectEndOfDocument)) {
        return text().size();
    }
    return std::nullopt;
}

void TarviloSelectableText::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Without a selection the shortcut is left to the window.
        if (hasSelection()) {
            copy();
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    // Tests whether there is a position, not whether it is nonzero: a move to 0 counts. A key that
    // matches is accepted even when the cursor is already at the text's edge and nothing changes.
    if (const std::optional<qsizetype> moved = movedCursor(*event)) {
        setSelection(anchor_, *moved);
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace tarvilo
