#pragma once

#include "design/tokens/TarviloTextFormat.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;

namespace tarvilo {

/// Plain text (never markup) laid out in a text style: wrapped at word boundaries within a width, each line
/// the font's natural height with the style's line spacing between lines, aligned within the width. Extra
/// character formats (for example raised footnote markers) apply to ranges of the text.
class TarviloTextBlock {
public:
    TarviloTextBlock() = default;
    TarviloTextBlock(QString text, TarviloTextFormat format, Qt::Alignment alignment = Qt::AlignLeading,
                     Qt::LayoutDirection direction = Qt::LeftToRight,
                     QList<QTextLayout::FormatRange> formats = {});

    /// Lays the text out in `width`; with `wrap` false every paragraph stays on one line. The text is shaped
    /// once (most of a layout's cost): a block laid out again, at any width, makes only its lines again,
    /// unless a copy of it shares its layout.
    void layout(qreal width, bool wrap = true);

    /// The width given to `layout`.
    qreal layoutWidth() const { return layoutWidth_; }
    /// The tight size of the laid-out text: its widest line by the height of all lines.
    QSizeF size() const { return size_; }
    int lineCount() const;
    /// The text's width on one line (without wrapping), whatever the last layout.
    qreal naturalWidth() const;

    /// Draws the laid-out text with its top-left corner at `origin` (alignment within the layout width).
    /// `selections` are drawn over the text's own formats (a selection background keeps raised markers).
    void draw(QPainter& painter, const QPointF& origin, const QColor& color,
              const QList<QTextLayout::FormatRange>& selections = {}) const;

    /// The text position (UTF-16 offset, 0 to the text's length) nearest to `point`, relative to the
    /// top-left corner of the laid-out text: the line under the point (the first above the text, the last
    /// below it), then the nearest cursor position on that line. 0 before any layout.
    qsizetype positionAt(const QPointF& point) const;
    /// The rectangles a range of text covers on each line it touches, relative to the top-left corner of the
    /// laid-out text, top line first; empty for an empty range or before any layout.
    std::vector<QRectF> rangeRects(qsizetype start, qsizetype end) const;
    /// The last layout, null before any; its text equals `text()` position for position.
    const QTextLayout* textLayout() const { return layout_.get(); }

    const QString& text() const { return text_; }
    const TarviloTextFormat& format() const { return format_; }
    Qt::LayoutDirection direction() const { return direction_; }
    /// The extra character formats and the ranges they apply to.
    const QList<QTextLayout::FormatRange>& formats() const { return formats_; }

private:
    std::shared_ptr<QTextLayout> makeLayout() const;

    QString text_;
    TarviloTextFormat format_;
    Qt::Alignment alignment_ = Qt::AlignLeading;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    QList<QTextLayout::FormatRange> formats_;
    /// Shared by copies of the block until one of them is laid out again.
    std::shared_ptr<QTextLayout> layout_;
    qreal layoutWidth_ = 0;
    QSizeF size_;
};

} // namespace tarvilo
