/*
 * Translates Qt's accessible text calls into calls on the widget, which owns the text, the
 * selection and the cursor; nothing is cached here. Offsets count QString characters, and points
 * are in screen coordinates on the accessible side and in widget coordinates on the other.
 * `interface_cast()` is the way in: through it a client gets from the plain widget interface to
 * the text methods.
 */
#include "design/components/TarviloAccessibleSelectableText.h"

#include "design/components/TarviloSelectableText.h"

namespace tarvilo {

TarviloAccessibleSelectableText::TarviloAccessibleSelectableText(TarviloSelectableText* text)
    : QAccessibleWidget(text, QAccessible::StaticText) {}

// The cast is sound because the constructor accepts nothing but a `TarviloSelectableText`.
TarviloSelectableText* TarviloAccessibleSelectableText::selectable() const {
    return static_cast<TarviloSelectableText*>(widget());
}

void* TarviloAccessibleSelectableText::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    // Other interfaces, such as actions, still come from the base class.
    return QAccessibleWidget::interface_cast(type);
}

QString TarviloAccessibleSelectableText::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return selectable()->text();
    }
    return QAccessibleWidget::text(type);
}

void TarviloAccessibleSelectableText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const TarviloSelectableText* text = selectable();
    // Index 0 is the sole valid selection; another index, or no selection, reads as the empty
    // range 0 to 0.
    const bool has = selectionIndex == 0 && text->hasSelection();
    *startOffset = has ? static_cast<int>(text->selectionStart()) : 0;
    *endOffset = has ? static_cast<int>(text->selectionEnd()) : 0;
}

int TarviloAccessibleSelectableText::selectionCount() const {
    return selectable()->hasSelection() ? 1 : 0;
}

void TarviloAccessibleSelectableText::addSelection(int startOffset, int endOffset) {
    // One selection at most: a new one replaces it.
    selectable()->select(startOffset, endOffset);
}

void TarviloAccessibleSelectableText::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        selectable()->clearSelection();
    }
}

void TarviloAccessibleSelectableText::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        selectable()->select(startOffset, endOffset);
    }
}

int TarviloAccessibleSelectableText::cursorPosition() const {
    return static_cast<int>(selectable()->cursorPosition());
}

void TarviloAccessibleSelectableText::setCursorPosition(int position) {
    // An empty range moves the cursor and drops a selection made before.
    selectable()->select(position, position);
}

QString TarviloAccessibleSelectableText::text(int startOffset, int endOffset) const {
    const QString& all = selectable()->text();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
    // A negative end means "to the end of the text". Clamping the end to no less than the start
    // keeps the length from going negative: in "hello", (-2, 3) gives "hel" and (4, 2) gives an
    // empty string.
    const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
    return all.mid(start, end - start);
}

int TarviloAccessibleSelectableText::characterCount() const {
    return static_cast<int>(selectable()->text().size());
}

QRect TarviloAccessibleSelectableText::characterRect(int offset) const {
    // A character is the range from `offset` up to, but not including, `offset + 1`; the first
    // rectangle stands for it.
    const std::vector<QRectF> rects = selectable()->block().rangeRects(offset, offset + 1);
    if (rects.empty()) {
        return {};
    }
    return QRect(selectable()->mapToGlobal(rects.front().topLeft().toPoint()), rects.front().size().toSize());
}

int TarviloAccessibleSelectableText::offsetAtPoint(const QPoint& point) const {
    const QPoint local = selectable()->mapFromGlobal(point);
    // Checked first, so that a point outside the widget gives -1 rather than a text position.
    if (!selectable()->rect().contains(local)) {
        return -1;
    }
    return static_cast<int>(selectable()->positionAt(local));
}

void TarviloAccessibleSelectableText::scrollToSubstring(int, int) {
    // The text is never scrolled within itself.
}

QString TarviloAccessibleSelectableText::attributes(int offset, int* startOffset, int* endOffset) const {
    // No attributes: the whole text is one run.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace tarvilo
