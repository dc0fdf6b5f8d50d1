/*
 * Shows right-to-left text whose height depends on its width. Measuring and painting both go
 * through the static layout(), so the size reported to Qt matches what is drawn. layout() changes
 * the block it is given, so the const methods and paintEvent() work on a copy of block_. Changes
 * of text, style or format pass through rebuild(), which replaces the block and asks for a new
 * layout and repaint.
 */
#include "design/components/ArabicTextBlock.h"

#include "design/TarviloTheme.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

// With a width of 200 and text measuring 120 by 30, the text rectangle starts at x = 80; the size
// is 200 by 30 when filling and 120 by 30 otherwise.
ArabicTextBlock::Scene ArabicTextBlock::layout(TarviloTextBlock& block, qreal width, bool fillsWidth) {
    block.layout(width);
    const QSizeF text = block.size();
    // Right to left and aligned to the leading edge: every line ends at the right edge of `width`.
    return {QRectF(QPointF(width - text.width(), 0), text),
            QSizeF(fillsWidth ? width : std::min(width, text.width()), text.height())};
}

ArabicTextBlock::ArabicTextBlock(const QString& text, TarviloTextStyle style, bool fillsWidth,
                                 QWidget* parent)
    : QWidget(parent), fillsWidth_(fillsWidth) {
    rebuild(text, style.format());
    setFillsWidth(fillsWidth);
}

void ArabicTextBlock::rebuild(const QString& text, const TarviloTextFormat& format) {
    block_ = TarviloTextBlock(text, format, Qt::AlignLeading, Qt::RightToLeft);
    // Set along with the block, so that screen readers get the text being shown.
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ArabicTextBlock::setText(const QString& text) {
    if (text != block_.text()) {
        rebuild(text, block_.format());
    }
}

void ArabicTextBlock::setTextStyle(TarviloTextStyle style) {
    rebuild(block_.text(), style.format());
}

void ArabicTextBlock::setTextFormat(const TarviloTextFormat& format) {
    rebuild(block_.text(), format);
}

void ArabicTextBlock::setColorToken(TarviloColorToken token) {
    colorToken_ = token;
    update();
}

void ArabicTextBlock::setFillsWidth(bool fillsWidth) {
    fillsWidth_ = fillsWidth;
    // Maximum lets a layout shrink the widget but not widen it beyond sizeHint(), which keeps it
    // as wide as its text; Expanding claims spare width.
    QSizePolicy policy(fillsWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void ArabicTextBlock::setMarks(std::vector<Mark> marks, TarviloColorToken token) {
    // Offsets count into the current text. rebuild() leaves marks_ untouched, so new text calls
    // for new marks.
    marks_ = std::move(marks);
    markToken_ = token;
    update();
}

ArabicTextBlock::Scene ArabicTextBlock::scene() const {
    TarviloTextBlock block = block_;
    return layout(block, width(), fillsWidth_);
}

QSize ArabicTextBlock::sizeHint() const {
    TarviloTextBlock block = block_;
    // Rounded up so the hint is never narrower than the text: 100.2 becomes 101, where 100 could
    // force a line break.
    const qreal width = std::ceil(block.naturalWidth());
    return {static_cast<int>(width), heightForWidth(static_cast<int>(width))};
}

QSize ArabicTextBlock::minimumSizeHint() const {
    // A minimum width of 0 lets a layout squeeze the block and wrap its lines; the height is the
    // one at the hinted width.
    return {0, sizeHint().height()};
}

int ArabicTextBlock::heightForWidth(int width) const {
    TarviloTextBlock block = block_;
    return static_cast<int>(std::ceil(layout(block, width, fillsWidth_).size.height()));
}

void ArabicTextBlock::paintEvent(QPaintEvent*) {
    TarviloTextBlock block = block_;
    layout(block, width(), fillsWidth_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor band = TarviloTheme::of(this).color(markToken_);
    // Bands are painted before the text so that the glyphs stay on top. One mark can cover several
    // rectangles.
    for (const Mark& mark : marks_) {
        for (const QRectF& rect : block.rangeRects(mark.start, mark.end)) {
            painter.fillRect(rect, band);
        }
    }
    block.draw(painter, QPointF(0, 0), TarviloTheme::of(this).color(colorToken_));
}

} // namespace tarvilo
