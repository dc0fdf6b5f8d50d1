/*
 * Holds the geometry, colours and drawing that the search panel's rows have in common, as static
 * functions without state. For a reference row, the caller makes the two text blocks,
 * layoutReferenceRow sizes them in place and returns their rectangles and colours, and
 * paintReferenceRow draws them over the background. Both steps need the same blocks, since drawing
 * relies on the layout done before. Rows with other parts use the constants, fill and
 * paintBackground directly.
 */
#include "search/SearchRowFrame.h"

#include "design/components/RefBadge.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tarvilo {

TarviloTextBlock SearchRowFrame::referenceText(const MushafAyahKey& ayah) {
    TarviloTextBlock block(QStringLiteral("%1:%2").arg(ayah.surah).arg(ayah.ayah),
                           TarviloTextStyle(TarviloTextStyle::bodyStrong).format(), Qt::AlignHCenter);
    block.layout(referenceWidth);
    return block;
}

QString SearchRowFrame::referenceName(const QString& surahName, const MushafAyahKey& ayah) {
    return RefBadge::format(surahName, RefBadge::AyahRange::single(static_cast<int>(ayah.ayah)));
}

// No value means that paintBackground draws nothing, so what lies behind the row stays visible.
std::optional<QColor> SearchRowFrame::fill(bool isSelected, TarviloTheme theme) {
    if (!isSelected) {
        return std::nullopt;
    }
    return theme.color(TarviloColorToken::hlAyah);
}

// Reads just the font of the block's format, so the result does not depend on the width the block
// is laid out for.
qreal SearchRowFrame::firstBaseline(const TarviloTextBlock& block) {
    return QFontMetricsF(block.format().font).ascent();
}

TarviloTextBlock SearchRowFrame::arabicWords(const std::vector<SearchHighlight::Word>& words,
                                             const QColor& highlight) {
    QString shown;
    QList<QTextLayout::FormatRange> marks;
    for (const SearchHighlight::Word& word : words) {
        // The space goes in before the mark's start is taken, so the highlight covers the word and
        // not the gap.
        if (!shown.isEmpty()) {
            shown += u' ';
        }
        if (word.isMatch) {
            QTextLayout::FormatRange mark;
            // Marks count UTF-16 units in the joined text: after a first word of 4 units, a
            // matching second word of 3 gets start 5 and length 3.
            mark.start = static_cast<int>(shown.size());
            mark.length = static_cast<int>(word.word.size());
            mark.format.setBackground(highlight);
            marks.append(mark);
        }
        shown += word.word;
    }
    return TarviloTextBlock(shown, TarviloTextStyle(TarviloTextStyle::quranPage).format(), Qt::AlignLeading,
                            Qt::RightToLeft, marks);
}

SearchRowFrame::ReferenceRow SearchRowFrame::layoutReferenceRow(ReferenceRowTexts& texts, qreal width,
                                                                bool isSelected, TarviloColorToken textColor,
                                                                TarviloTheme theme,
                                                                Qt::LayoutDirection direction) {
    // At width 400 the text gets 400 - 24 - 72 - 12 = 292; a row narrower than its fixed parts
    // gives 0.
    const qreal textWidth = std::max<qreal>(0, width - 2 * padding - referenceWidth - spacing);
    texts.reference.layout(referenceWidth);
    texts.text.layout(textWidth);
    // The label and the text stand on the text's first baseline.
    const qreal referenceBaseline = firstBaseline(texts.reference);
    const qreal textBaseline = firstBaseline(texts.text);
    // The larger ascent sets the shared baseline, so neither block rises into the padding. With
    // ascents of 14 and 30 it lies at 12 + 30 = 42, which puts the label's top at 28 and the
    // text's at 12.
    const qreal baseline = padding + std::max(referenceBaseline, textBaseline);
    ReferenceRow scene;
    scene.reference =
        QRectF(padding, baseline - referenceBaseline, referenceWidth, texts.reference.size().height());
    scene.text = QRectF(padding + referenceWidth + spacing, baseline - textBaseline, textWidth,
                        texts.text.size().height());
    if (direction == Qt::RightToLeft) {
        // The label must move first, as the text is placed against its new left edge. At width 400
        // the label ends at 388 and starts at 316, and the text then spans 12 to 304.
        scene.reference.moveRight(width - padding);
        scene.text.moveRight(scene.reference.left() - spacing);
    }
    // The label is shifted down to the baseline and can end below a short text, so the lower of
    // the two bottoms counts.
    scene.size = QSizeF(width, std::max(scene.reference.bottom(), scene.text.bottom()) + padding);
    scene.fill = fill(isSelected, theme);
    scene.referenceColor = theme.color(TarviloColorToken::textMuted);
    scene.textColor = theme.color(textColor);
    return scene;
}

void SearchRowFrame::paintReferenceRow(QPainter& painter, const ReferenceRow& scene,
                                       const ReferenceRowTexts& texts) {
    paintBackground(painter, scene.size, scene.fill);
    texts.reference.draw(painter, scene.reference.topLeft(), scene.referenceColor);
    texts.text.draw(painter, scene.text.topLeft(), scene.textColor);
}

void SearchRowFrame::paintBackground(QPainter& painter, const QSizeF& size,
                                     const std::optional<QColor>& fill) {
    if (fill) {
        // Saving and restoring keeps the antialiasing hint from leaking into the drawing that
        // follows.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        TarviloShapePainter::fill(painter, QRectF(QPointF(0, 0), size), cornerRadius, *fill);
        painter.restore();
    }
}

} // namespace tarvilo
