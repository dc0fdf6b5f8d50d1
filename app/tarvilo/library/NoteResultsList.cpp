/*
 * Shows a long list of notes in a scroll area while keeping widgets only for the rows around the
 * viewport. New results or a resize run a measuring pass that fills the shared geometry and the
 * scroll range, then a placing pass that turns the scroll offset into a span of row indexes and
 * makes, moves or deletes buttons to match. Scrolling runs the placing pass alone. Measuring has
 * to come first, since placing, the dividers and the outline read the geometry. A row's height and
 * its painting are worked out separately and have to add up the same parts.
 */
#include "library/NoteResultsList.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace tarvilo {

namespace {

/// A row's keyboard-focus ring lies this far inside its edge.
constexpr qreal kNoteRowFocusInset = -3;

qreal linePitch(TarviloTextStyle style) {
    return style.format().linePitch();
}

/// The text block of a note's text, laid out in `width`, and the height of at most three of its lines.
qreal textHeight(const QString& text, qreal width) {
    TarviloTextBlock block(text, TarviloTextStyle(TarviloTextStyle::body).format());
    // A list narrower than the two side paddings gives a negative width: 20 wide leaves 20 - 32 =
    // -12, which is laid out as 1.
    block.layout(std::max<qreal>(1, width));
    const int lines = std::min(block.lineCount(), NoteResultsList::maxTextLines);
    // The pitch counts the gap below a line, which the last line does not need: two lines take 2 *
    // pitch - lineSpacing.
    return lines * linePitch(TarviloTextStyle::body) - TarviloTextStyle(TarviloTextStyle::body).format().lineSpacing;
}

/// One result: the reference with the page, up to three lines of text, the tags. A click anywhere in it opens
/// the note.
class NoteRowButton : public QAbstractButton {
public:
    NoteRowButton(NoteListView::Row row, QWidget* parent) : QAbstractButton(parent), row_(std::move(row)) {
        // The row paints its texts itself and sets no button text, so screen readers get them from
        // the accessible name and description.
        QString name = row_.reference;
        if (row_.detail) {
            name += QStringLiteral(", ") + *row_.detail;
        }
        setAccessibleName(name);
        setAccessibleDescription(row_.text);
        // Tab reaches the row, but a mouse click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // Inside the row: the rows lie edge to edge across the whole list.
        new TarviloFocusRing(*this, kNoteRowFocusInset, 0);
    }

    const NoteListView::Row& row() const { return row_; }

protected:
    // Paints from the top down, with y moving past each part. The parts and gaps have to match
    // rowHeight, which sizes the widget: a part added only here would be cut off at the bottom.
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.fillRect(rect(), theme.color(TarviloColorToken::paperRaised));
        const qreal left = NoteResultsList::rowPaddingX;
        const qreal width = this->width() - 2 * NoteResultsList::rowPaddingX;
        qreal y = NoteResultsList::rowPaddingY;
        const Qt::LayoutDirection direction = layoutDirection();

        TarviloTextBlock reference(row_.reference, TarviloTextStyle(TarviloTextStyle::bodyStrong).format(),
                                   Qt::AlignLeading, direction);
        reference.layout(width, false);
        const qreal referenceWidth = std::min(reference.naturalWidth(), width);
        // The reference's left edge, needed to put the detail beside it. With left 16, width 300
        // and a reference 120 wide, the room is 172: left to right the detail starts at 16 + 120 +
        // 8 = 144, right to left the reference starts at 196 and the detail at 196 - 8 - 172 = 16.
        const qreal referenceX = direction == Qt::RightToLeft ? left + width - referenceWidth : left;
        painter.save();
        painter.setClipRect(QRectF(left, y, width, reference.size().height()));
        reference.draw(painter, QPointF(left, y),
                       theme.color(TarviloColorToken::text));
        painter.restore();
        if (row_.detail) {
            TarviloTextBlock detail(*row_.detail, TarviloTextStyle(TarviloTextStyle::caption).format(),
                                    Qt::AlignLeading, direction);
            const qreal room = width - referenceWidth - 8;
            // A reference that fills the whole width leaves a room of -8, and the detail is left
            // out.
            if (room > 0) {
                detail.layout(room, false);
                const qreal top = y + (reference.size().height() - detail.size().height()) / 2;
                const qreal x = direction == Qt::RightToLeft ? referenceX - 8 - room : referenceX + referenceWidth + 8;
                painter.save();
                painter.setClipRect(QRectF(x, top, room, detail.size().height()));
                detail.draw(painter, QPointF(x, top), theme.color(TarviloColorToken::textMuted));
                painter.restore();
            }
        }
        y += reference.size().height();
        if (!row_.text.isEmpty()) {
            y += NoteResultsList::lineSpacing;
            TarviloTextBlock text(row_.text, TarviloTextStyle(TarviloTextStyle::body).format(), Qt::AlignLeading,
                                  direction);
            text.layout(width);
            // The block holds every line of the text; clipping to this height hides those after
            // the third.
            const qreal height = textHeight(row_.text, width);
            painter.save();
            painter.setClipRect(QRectF(left, y, width, height));
            text.draw(painter, QPointF(left, y), theme.color(TarviloColorToken::text));
            painter.restore();
            y += height;
        }
        if (!row_.tags.isEmpty()) {
            y += NoteResultsList::lineSpacing;
            TarviloTextBlock tags(row_.tags, TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading,
                                  direction);
            tags.layout(width, false);
            painter.save();
            painter.setClipRect(QRectF(left, y, width, tags.size().height()));
            tags.draw(painter, QPointF(left, y), theme.color(TarviloColorToken::sageInk));
            painter.restore();
        }
    }

private:
    NoteListView::Row row_;
};

/// The rounded outline over the rows; the corners outside it take the list's background, so the rows look
/// clipped to the rounded shape. Lets clicks through.
class NoteListFrame : public QWidget {
public:
    NoteListFrame(NoteResultsList& list, QWidget* parent) : QWidget(parent), list_(list) {
        // The frame lies above all rows and covers the viewport, so without this it would take
        // their clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        // The shape is as tall as the whole list and moves with the scrolling, so rounded corners
        // show only at the list's ends. Scrolled by 100 with a total of 900, it runs from -100 to
        // 800.
        const qreal top = -list_.verticalScrollBar()->value();
        const QRectF shape(0, top, width(), list_.geometry().total);
        if (shape.height() <= 0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        TarviloShapePainter::maskOutside(painter, shape, NoteResultsList::cornerRadius,
                                         theme.color(TarviloColorToken::paper));
        TarviloShapePainter::strokeInside(painter, shape, NoteResultsList::cornerRadius,
                                          theme.color(TarviloColorToken::border), 1);
    }

private:
    NoteResultsList& list_;
};

} // namespace

NoteResultsList::NoteResultsList(std::shared_ptr<MushafStore> store, std::function<void(const AyahNote&)> onOpen,
                                 QWidget* parent)
    : QAbstractScrollArea(parent), store_(std::move(store)), onOpen_(std::move(onOpen)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    frame_ = new NoteListFrame(*this, viewport());
}

// Adds up the parts that NoteRowButton paints, with the same paddings and gaps; change both
// together.
qreal NoteResultsList::rowHeight(const AyahNote& note, qreal width) {
    const qreal inner = width - 2 * rowPaddingX;
    qreal height = 2 * rowPaddingY + linePitch(TarviloTextStyle::bodyStrong) -
                   TarviloTextStyle(TarviloTextStyle::bodyStrong).format().lineSpacing;
    if (!note.text.isEmpty()) {
        height += lineSpacing + textHeight(note.text, inner);
    }
    // The tags take one line however many there are, so the cached height depends only on whether
    // there are tags, not on which.
    if (!note.tags.empty()) {
        height += lineSpacing + linePitch(TarviloTextStyle::caption) -
                  TarviloTextStyle(TarviloTextStyle::caption).format().lineSpacing;
    }
    // Whole heights, with dividers of 1, keep every top a whole number, so the casts to int in
    // placeRows lose nothing.
    return std::ceil(height);
}

void NoteResultsList::setResults(std::vector<AyahNote> results) {
    results_ = std::move(results);
    // Rows are keyed by index, not by note: one kept here would go on showing the old note at its
    // index.
    for (auto& [index, widget] : rows_) {
        delete widget;
    }
    rows_.clear();
    // The geometry of the new results first: going back to the top places rows, which reads it.
    measure();
    verticalScrollBar()->setValue(0);
    placeRows();
}

std::map<std::size_t, QWidget*> NoteResultsList::rowWidgets() const {
    return rows_;
}

void NoteResultsList::relayout() {
    measure();
    placeRows();
}

void NoteResultsList::measure() {
    const qreal width = viewport()->width();
    geometry_ = {};
    geometry_.tops.reserve(results_.size());
    geometry_.heights.reserve(results_.size());
    // Dividers take 1 between rows and none before the first: heights 50 and 70 give tops 0 and 51
    // and a total of 121.
    qreal y = 0;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const AyahNote& note = results_[i];
        if (i > 0) {
            y += 1;
        }
        // A note seen for the first time gets an entry with width -1, which matches no viewport
        // width, so it is measured below.
        Measured& measured = measured_[note.id];
        if (measured.width != width || measured.text != note.text || measured.hasTags != !note.tags.empty()) {
            measured = {note.text, !note.tags.empty(), width, rowHeight(note, width)};
        }
        geometry_.tops.push_back(y);
        geometry_.heights.push_back(measured.height);
        y += measured.height;
    }
    geometry_.total = y;
    // The scroll bar comes last, when the geometry is complete: a new range can show or hide the
    // bar, which resizes the viewport and comes back here through resizeEvent.
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(24);
    // A range that shrinks below the offset moves the offset: the rows are placed then, on this geometry.
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(y)) - viewport()->height()));
}

// Safe to call repeatedly: rows still in the span keep their widgets and are only moved. The
// geometry must belong to the current results, and the store must not be null once there is a row
// to make.
void NoteResultsList::placeRows() {
    const int offset = verticalScrollBar()->value();
    const int viewHeight = viewport()->height();
    // The rows in view: the first whose bottom is below the top, up to the first whose top is past the bottom.
    const auto first = std::upper_bound(geometry_.tops.begin(), geometry_.tops.end(), static_cast<qreal>(offset));
    // The row before the first top past the offset is the one at the viewport's top edge. With
    // tops 0, 51 and 122 and an offset of 60, the search finds 122 and begin is 1. Without results
    // both begin and end stay 0.
    std::size_t begin = first == geometry_.tops.begin() ? 0 : static_cast<std::size_t>(first - geometry_.tops.begin()) - 1;
    std::size_t end = begin;
    while (end < results_.size() && geometry_.tops[end] < offset + viewHeight) {
        ++end;
    }
    for (auto row = rows_.begin(); row != rows_.end();) {
        if (row->first < begin || row->first >= end) {
            delete row->second;
            row = rows_.erase(row);
        } else {
            ++row;
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        // An index without a widget gets a null entry here, which the next check fills.
        QWidget*& widget = rows_[i];
        if (widget == nullptr) {
            // The click handler keeps its own copy of the note, so it does not depend on results_
            // staying unchanged.
            const AyahNote note = results_[i];
            auto* button = new NoteRowButton(NoteListView::row(note, *store_), viewport());
            connect(button, &QAbstractButton::clicked, this, [this, note] {
                if (onOpen_) {
                    onOpen_(note);
                }
            });
            widget = button;
            widget->show();
        }
        widget->setGeometry(0, static_cast<int>(geometry_.tops[i]) - offset, viewport()->width(),
                            static_cast<int>(geometry_.heights[i]));
    }
    frame_->setGeometry(viewport()->rect());
    // New rows are stacked above their older siblings and would cover the outline. The repaint is
    // asked for as well, because scrolling changes what the frame draws but not its size.
    frame_->raise();
    frame_->update();
    viewport()->update();
}

void NoteResultsList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The distances are not needed: placeRows positions every row from the scroll bar's current value.
void NoteResultsList::scrollContentsBy(int, int) {
    placeRows();
}

void NoteResultsList::paintEvent(QPaintEvent*) {
    // The dividers between rows.
    QPainter painter(viewport());
    const QColor divider = TarviloTheme::of(this).color(TarviloColorToken::borderSoft);
    const int offset = verticalScrollBar()->value();
    // Only rows with widgets are visited. Each draws the divider above itself, so the first row
    // has none.
    for (const auto& [index, widget] : rows_) {
        if (index > 0) {
            painter.fillRect(QRectF(0, geometry_.tops[index] - 1 - offset, viewport()->width(), 1), divider);
        }
    }
}

} // namespace tarvilo
