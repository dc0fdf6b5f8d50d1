#include "design/components/TarviloTextBlock.h"

#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <limits>

namespace tarvilo {

TarviloTextBlock::TarviloTextBlock(QString text, TarviloTextFormat format, Qt::Alignment alignment,
                                   Qt::LayoutDirection direction, QList<QTextLayout::FormatRange> formats)
    : text_(std::move(text)), format_(std::move(format)), alignment_(alignment), direction_(direction),
      formats_(std::move(formats)) {}

namespace {

/// Leading and trailing as left and right for `direction` (QTextLayout keeps an unmarked left as left).
Qt::Alignment visualAlignment(Qt::Alignment alignment, Qt::LayoutDirection direction) {
    if (alignment & Qt::AlignAbsolute) {
        return alignment;
    }
    if (direction == Qt::RightToLeft && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        alignment ^= Qt::AlignLeft | Qt::AlignRight;
    }
    return alignment | Qt::AlignAbsolute;
}

} // namespace

std::shared_ptr<QTextLayout> TarviloTextBlock::makeLayout() const {
    // Line and paragraph separators of outside text become line breaks of the layout.
    QString text = text_;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(text, format_.font);
    QTextOption option(visualAlignment(alignment_ & Qt::AlignHorizontal_Mask, direction_));
    option.setTextDirection(direction_);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->setFormats(formats_);
    // The shaped text outlives endLayout: painting and laying out again at another width reuse it.
    layout->setCacheEnabled(true);
    return layout;
}

void TarviloTextBlock::layout(qreal width, bool wrap) {
    const auto wrapping = [wrap](QTextLayout& layout) {
        QTextOption option = layout.textOption();
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
    };
    std::shared_ptr<QTextLayout> layout;
    QTextLine line;
    if (layout_.use_count() == 1) {
        // This block's own layout: only its lines are made again, over the shaping it keeps (beginLayout would
        // shape the whole text anew). Another copy's lines stay as they are: a shared layout is left to it.
        layout = std::move(layout_);
        wrapping(*layout);
        layout->clearLayout();
        line = layout->createLine();
    }
    if (!line.isValid()) {
        // A new text, or a Qt that makes lines only between beginLayout and endLayout.
        layout = makeLayout();
        wrapping(*layout);
        layout->beginLayout();
        line = layout->createLine();
    }
    const qreal lineWidth = std::max<qreal>(0, width);
    qreal y = 0;
    qreal widest = 0;
    for (; line.isValid(); line = layout->createLine()) {
        line.setLineWidth(wrap ? lineWidth : std::numeric_limits<qreal>::max() / 4);
        if (!wrap) {
            // Unwrapped lines are aligned within the given width, not the huge measuring width.
            line.setLineWidth(std::max(lineWidth, line.naturalTextWidth()));
        }
        line.setPosition(QPointF(0, y));
        y += line.height() + format_.lineSpacing;
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    const int lines = layout->lineCount();
    layoutWidth_ = lineWidth;
    size_ = QSizeF(widest, lines == 0 ? 0 : y - format_.lineSpacing);
    layout_ = std::move(layout);
}

int TarviloTextBlock::lineCount() const {
    return layout_ ? layout_->lineCount() : 0;
}

qreal TarviloTextBlock::naturalWidth() const {
    TarviloTextBlock single = *this;
    single.layout(0, false);
    return single.size().width();
}

void TarviloTextBlock::draw(QPainter& painter, const QPointF& origin, const QColor& color,
                            const QList<QTextLayout::FormatRange>& selections) const {
    if (!layout_) {
        return;
    }
    painter.save();
    painter.setPen(color);
    layout_->draw(&painter, origin, selections);
    painter.restore();
}

qsizetype TarviloTextBlock::positionAt(const QPointF& point) const {
    if (!layout_ || layout_->lineCount() == 0) {
        return 0;
    }
    // The gap between two lines belongs to the upper one up to its middle.
    const int count = layout_->lineCount();
    int index = count - 1;
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout_->lineAt(i);
        if (point.y() < line.y() + line.height() + format_.lineSpacing / 2) {
            index = i;
            break;
        }
    }
    return layout_->lineAt(index).xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
}

std::vector<QRectF> TarviloTextBlock::rangeRects(qsizetype start, qsizetype end) const {
    std::vector<QRectF> rects;
    if (!layout_ || start >= end) {
        return rects;
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const qsizetype lineStart = line.textStart();
        const qsizetype lineEnd = lineStart + line.textLength();
        const qsizetype from = std::max(start, lineStart);
        const qsizetype to = std::min(end, lineEnd);
        if (from >= to) {
            continue;
        }
        // A range of mixed direction covers one extent per visual run; its outer bounds on the line suffice.
        const qreal a = line.cursorToX(static_cast<int>(from));
        const qreal b = line.cursorToX(static_cast<int>(to));
        rects.emplace_back(QPointF(std::min(a, b), line.y()),
                           QPointF(std::max(a, b), line.y() + line.height()));
    }
    return rects;
}

} // namespace tarvilo
