/*
 * Joins coloured runs into one string, shapes it a single time, then maps each run back to the
 * glyphs and rectangles that its characters produced. Both constructors end in shape(), which
 * fills the joined text, the offset table and the line layout; the const methods only read these
 * afterwards. Work on a single run goes through partOnLine(), which intersects the run's
 * characters with a line's, while xShift() turns layout coordinates into ones measured from the
 * text's left edge. draw() brings both together.
 */
#include "reader/tajweed/TajweedRunLayout.h"

#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace tarvilo {

TajweedRunLayout::TajweedRunLayout(std::vector<TajweedTextRun> runs, const QFont& font)
    : runs_(std::move(runs)) {
    shape(font, std::nullopt);
}

TajweedRunLayout::TajweedRunLayout(std::vector<TajweedTextRun> runs, const QFont& font, qreal width,
                                   qreal lineSpacing)
    : runs_(std::move(runs)), wrapped_(true), lineSpacing_(lineSpacing) {
    shape(font, width);
}

// Appends to text_ and offsets_ without clearing them, so it can run only once per object, on the
// empty members a constructor leaves.
void TajweedRunLayout::shape(const QFont& font, std::optional<qreal> width) {
    offsets_.reserve(runs_.size());
    for (const TajweedTextRun& run : runs_) {
        // Taken before the append, so a run starts where the earlier ones end: texts of 3, 0 and 2
        // units give offsets 0, 3 and 3.
        offsets_.push_back(static_cast<int>(text_.size()));
        text_ += run.text;
    }
    layout_ = std::make_unique<QTextLayout>(text_, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    // One line at the left of a huge width, or lines broken within the width and ending at its right edge.
    option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment((width ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    qreal y = 0;
    // createLine() returns an invalid line once the text is used up. Setting the width decides
    // which characters a line holds, so it must come before the ascent and descent are read.
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width ? std::max<qreal>(0, *width) : 1.0e6);
        line.setPosition(QPointF(0, y));
        // The step added after the last line is never used; size() counts only the gaps between
        // lines.
        y += line.ascent() + line.descent() + lineSpacing_;
    }
    layout_->endLayout();
}

qreal TajweedRunLayout::xShift() const {
    // The single line lies at the right edge of its huge width in right-to-left text: measure from its
    // natural left edge.
    if (wrapped_ || layout_->lineCount() == 0) {
        return 0;
    }
    // A line whose natural rectangle starts at 999800 gives -999800, which brings its left edge to
    // 0.
    return -layout_->lineAt(0).naturalTextRect().left();
}

QSizeF TajweedRunLayout::size() const {
    const int count = layout_->lineCount();
    if (count == 0) {
        return {};
    }
    qreal width = 0;
    qreal height = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout_->lineAt(i);
        width = std::max(width, line.naturalTextWidth());
        height += line.ascent() + line.descent();
    }
    // Three lines of 20 with a spacing of 5 give 60 + 10 = 70.
    return {width, height + lineSpacing_ * (count - 1)};
}

qreal TajweedRunLayout::ascent() const {
    return layout_->lineCount() == 0 ? 0 : layout_->lineAt(0).ascent();
}

int TajweedRunLayout::lineCount() const {
    return layout_->lineCount();
}

std::vector<QRectF> TajweedRunLayout::lineRects() const {
    std::vector<QRectF> rects;
    const qreal shift = xShift();
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const QRectF natural = line.naturalTextRect();
        rects.emplace_back(natural.left() + shift, line.y(), natural.width(), line.ascent() + line.descent());
    }
    return rects;
}

// Intersects two half-open ranges. A run at 5 to 9 gives {5, 7} on a line holding 0 to 7 and {7,
// 9} on the next. Equal ends mean that the run is empty or only touches the line. The index is not
// checked here, so callers check it first.
std::pair<int, int> TajweedRunLayout::partOnLine(std::size_t index, const QTextLine& line) const {
    const int from = offsets_[index];
    const int to = from + static_cast<int>(runs_[index].text.size());
    return {std::max(from, line.textStart()), std::min(to, line.textStart() + line.textLength())};
}

QList<QGlyphRun> TajweedRunLayout::glyphRuns(std::size_t index) const {
    QList<QGlyphRun> glyphs;
    if (index >= runs_.size() || runs_[index].text.isEmpty()) {
        return glyphs;
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        if (const auto [start, end] = partOnLine(index, line); start < end) {
            glyphs += line.glyphRuns(start, end - start);
        }
    }
    return glyphs;
}

QList<QGlyphRun> TajweedRunLayout::glyphRuns() const {
    return layout_->glyphRuns();
}

std::vector<QRectF> TajweedRunLayout::runRects(std::size_t index) const {
    std::vector<QRectF> rects;
    if (index >= runs_.size()) {
        return rects;
    }
    const qreal shift = xShift();
    const bool empty = runs_[index].text.isEmpty();
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const auto [start, end] = partOnLine(index, line);
        // An empty run is measured at its place on the first line.
        if (start > end || (start == end && (!empty || i > 0))) {
            continue;
        }
        const qreal a = line.cursorToX(start) + shift;
        const qreal b = line.cursorToX(end) + shift;
        // In right-to-left text x falls as the position grows, so the end usually lies left of the
        // start; the minimum and the absolute value make the rectangle valid either way.
        rects.emplace_back(std::min(a, b), line.y(), std::abs(b - a), line.ascent() + line.descent());
    }
    return rects;
}

QRectF TajweedRunLayout::runRect(std::size_t index) const {
    const std::vector<QRectF> rects = runRects(index);
    return rects.empty() ? QRectF() : rects.front();
}

void TajweedRunLayout::draw(QPainter& painter, const QPointF& topLeft, TarviloTheme theme,
                            TarviloColorToken defaultForeground) const {
    if (layout_->lineCount() == 0) {
        return;
    }
    // Glyph positions are still in layout coordinates and need the shift here. The rectangles from
    // runRects() already include it, so the backgrounds move by topLeft alone.
    const QPointF origin = topLeft + QPointF(xShift(), 0);
    // Backgrounds get a pass of their own, since a later run's fill could otherwise cover glyphs
    // of an earlier run that reach over its edge.
    for (std::size_t index = 0; index < runs_.size(); ++index) {
        if (const std::optional<TarviloColorToken> background = runs_[index].background) {
            for (const QRectF& rect : runRects(index)) {
                painter.fillRect(rect.translated(topLeft), theme.color(*background));
            }
        }
    }
    painter.save();
    for (std::size_t index = 0; index < runs_.size(); ++index) {
        painter.setPen(theme.color(runs_[index].foreground.value_or(defaultForeground)));
        for (const QGlyphRun& run : glyphRuns(index)) {
            painter.drawGlyphRun(origin, run);
        }
    }
    painter.restore();
}

} // namespace tarvilo
