/*
 * Prepares a search hit for drawing in three ordered steps: make the texts, lay them out at a
 * width, then paint. Layout works on the caller's texts in place, so painting needs those same
 * texts together with the scene returned for them. The Arabic flag selects both the text builder
 * and the ink colour, while the shared row frame does the placing and drawing.
 */
#include "search/SearchAyahRow.h"

#include "design/components/FootnoteMarkers.h"
#include "reader/search/SearchHighlight.h"
#include "search/SearchRowFrame.h"

#include <QPainter>

namespace tarvilo {

SearchAyahRow::SearchAyahRow(SearchAyahHit hit, bool isArabic, bool isSelected,
                             std::vector<QString> arabicTokens, std::vector<QString> translationTokens)
    : hit_(std::move(hit)), isArabic_(isArabic), isSelected_(isSelected),
      arabicTokens_(std::move(arabicTokens)), translationTokens_(std::move(translationTokens)) {}

TarviloTextBlock SearchAyahRow::arabicText(const QString& text, const std::vector<QString>& tokens,
                                           const QColor& highlight) {
    // The matching yields words rather than character ranges, and the frame joins them and applies
    // the colour.
    return SearchRowFrame::arabicWords(SearchHighlight::arabicWords(text, tokens), highlight);
}

TarviloTextBlock SearchAyahRow::translationText(const QString& text, const std::vector<QString>& tokens,
                                                const QColor& highlight, Qt::LayoutDirection direction) {
    // Markers are processed first and matches are then sought in the resulting text, so the ranges
    // refer to the string that is drawn and not to the raw input.
    FootnoteMarkers::Attributed attributed = FootnoteMarkers::attributed(text, TarviloTextStyle::body, 1.0);
    QList<QTextLayout::FormatRange> formats = attributed.formats;
    for (const SearchHighlight::Range& range : SearchHighlight::translationRanges(attributed.text, tokens)) {
        // A range that does not lie in the text as shown is left unmarked.
        if (range.start < 0 || range.end > attributed.text.size() || range.start >= range.end) {
            // This also drops empty and reversed ranges, which would give a length of zero or
            // less.
            continue;
        }
        QTextLayout::FormatRange mark;
        mark.start = static_cast<int>(range.start);
        // The end is exclusive: a range from 4 to 9 becomes start 4, length 5.
        mark.length = static_cast<int>(range.end - range.start);
        // Only the background is set, so a match that overlaps a raised marker does not replace
        // the marker's own format.
        mark.format.setBackground(highlight);
        formats.append(mark);
    }
    // The translation runs left to right; it stands at the interface's leading edge.
    const Qt::Alignment leading = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    // The absolute flag stops Qt from mirroring the side chosen above: a right-to-left interface
    // gets right alignment although the text itself runs left to right.
    return TarviloTextBlock(attributed.text, TarviloTextStyle(TarviloTextStyle::body).format(),
                            leading | Qt::AlignAbsolute, Qt::LeftToRight, formats);
}

SearchAyahRow::Texts SearchAyahRow::texts(TarviloTheme theme, Qt::LayoutDirection direction) const {
    // The highlight colour is fixed into the texts here, while the ink is chosen at layout. After
    // a theme change both steps have to run again.
    const QColor highlight = theme.color(TarviloColorToken::hlWord);
    return {SearchRowFrame::referenceText(hit_.ayah),
            isArabic_ ? arabicText(hit_.text, arabicTokens_, highlight)
                      : translationText(hit_.text, translationTokens_, highlight, direction)};
}

SearchAyahRow::Scene SearchAyahRow::layout(Texts& texts, qreal width, TarviloTheme theme,
                                           Qt::LayoutDirection direction) const {
    return SearchRowFrame::layoutReferenceRow(
        texts, width, isSelected_, isArabic_ ? TarviloColorToken::inkQuran : TarviloColorToken::text, theme,
        direction);
}

void SearchAyahRow::paint(QPainter& painter, const Scene& scene, const Texts& texts) {
    SearchRowFrame::paintReferenceRow(painter, scene, texts);
}

QString SearchAyahRow::referenceName() const {
    return SearchRowFrame::referenceName(hit_.surahName, hit_.ayah);
}

} // namespace tarvilo
