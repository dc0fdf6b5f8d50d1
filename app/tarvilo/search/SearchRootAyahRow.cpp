/*
 * Draws one ayah of a root's detail by handing its data to the reference row shared through
 * SearchRowFrame. A caller makes the texts, lays them out for a width and then paints the
 * resulting scene with those same texts.
 */
#include "search/SearchRootAyahRow.h"

#include "search/SearchRowFrame.h"

#include <QPainter>

namespace tarvilo {

SearchRootAyahRow::SearchRootAyahRow(SearchRootAyah ayah, bool isSelected)
    : ayah_(std::move(ayah)), isSelected_(isSelected) {}

TarviloTextBlock SearchRootAyahRow::arabicText(const SearchRootAyah& ayah, const QColor& highlight) {
    std::vector<SearchHighlight::Word> words;
    words.reserve(ayah.words.size());
    for (const SearchRootWord& word : ayah.words) {
        words.push_back({word.text, word.isMatch});
    }
    return SearchRowFrame::arabicWords(words, highlight);
}

// The highlight colour is built into the Arabic text here, so a theme change needs new texts and
// not just a new layout.
SearchRootAyahRow::Texts SearchRootAyahRow::texts(TarviloTheme theme) const {
    return {SearchRowFrame::referenceText(ayah_.ayah),
            arabicText(ayah_, theme.color(TarviloColorToken::hlWord))};
}

// Changes `texts`: the blocks are laid out in place, and paint must get them in that state.
SearchRootAyahRow::Scene SearchRootAyahRow::layout(Texts& texts, qreal width, TarviloTheme theme,
                                                   Qt::LayoutDirection direction) const {
    return SearchRowFrame::layoutReferenceRow(texts, width, isSelected_, TarviloColorToken::inkQuran, theme,
                                              direction);
}

void SearchRootAyahRow::paint(QPainter& painter, const Scene& scene, const Texts& texts) {
    SearchRowFrame::paintReferenceRow(painter, scene, texts);
}

QString SearchRootAyahRow::referenceName() const {
    return SearchRowFrame::referenceName(ayah_.surahName, ayah_.ayah);
}

} // namespace tarvilo
