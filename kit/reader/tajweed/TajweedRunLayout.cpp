#include "reader/tajweed/TajweedRunLayout.h"

#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace tarvilo {

TajweedRunLayout::TajweedRunLayout(std::vector<TajweedTextRun> runs, const QFont& font)
    : runs_(std::move(runs)) {
    offsets_.reserve(runs_.size());
    for (const TajweedTextRun& run : runs_) {
        offsets_.push_back(static_cast<int>(text_.size()));
        text_ += run.text;
    }
    layout_ = std::make_unique<QTextLayout>(text_, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    if (line.isValid()) {
        line.setLineWidth(1.0e6);
        line.setPosition(QPointF(0, 0));
    }
    layout_->endLayout();
}

QSizeF TajweedRunLayout::size() const {
    if (layout_->lineCount() == 0) {
        return {};
    }
    const QTextLine line = layout_->lineAt(0);
    return {line.naturalTextWidth(), line.ascent() + line.descent()};
}

qreal TajweedRunLayout::ascent() const {
    return layout_->lineCount() == 0 ? 0 : layout_->lineAt(0).ascent();
}

QList<QGlyphRun> TajweedRunLayout::glyphRuns(std::size_t index) const {
    if (index >= runs_.size() || runs_[index].text.isEmpty() || layout_->lineCount() == 0) {
        return {};
    }
    return layout_->lineAt(0).glyphRuns(offsets_[index], static_cast<int>(runs_[index].text.size()));
}

QList<QGlyphRun> TajweedRunLayout::glyphRuns() const {
    return layout_->glyphRuns();
}

QRectF TajweedRunLayout::runRect(std::size_t index) const {
    if (index >= runs_.size() || layout_->lineCount() == 0) {
        return {};
    }
    const QTextLine line = layout_->lineAt(0);
    // The line sits at the right edge of its huge width in right-to-left text: measure from its natural
    // left edge.
    const qreal left = line.naturalTextRect().left();
    const int from = offsets_[index];
    const int to = from + static_cast<int>(runs_[index].text.size());
    const qreal a = line.cursorToX(from) - left;
    const qreal b = line.cursorToX(to) - left;
    return QRectF(std::min(a, b), 0, std::abs(b - a), line.ascent() + line.descent());
}

void TajweedRunLayout::draw(QPainter& painter, const QPointF& topLeft, TarviloTheme theme,
                            TarviloColorToken defaultForeground) const {
    if (layout_->lineCount() == 0) {
        return;
    }
    const QTextLine line = layout_->lineAt(0);
    const QPointF origin = topLeft - QPointF(line.naturalTextRect().left(), 0);
    for (std::size_t index = 0; index < runs_.size(); ++index) {
        if (const std::optional<TarviloColorToken> background = runs_[index].background) {
            painter.fillRect(runRect(index).translated(topLeft), theme.color(*background));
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
