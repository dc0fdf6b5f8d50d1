/*
 * Derives the reader's whole arrangement in one pass: first the margins, then the page layout
 * within them, then the controls over the pages. Later steps use earlier results, so the order
 * matters: swiping, for instance, depends on the finished layout's scale.
 */
#include "pagereader/MushafReaderGeometry.h"

#include "reader/navigation/PageSlider.h"

#include <algorithm>

namespace tarvilo {

qreal MushafReaderGeometry::sliderWidth(qreal readerWidth) {
    // A reader 1000 wide gets the maximum of 640, one 700 wide gets 540, and one narrower than 160
    // gets 0 instead of a negative width.
    return std::max<qreal>(0, std::min(sliderMaximumWidth, readerWidth - sliderSideRoom));
}

MushafReaderGeometry MushafReaderGeometry::make(const Input& input) {
    MushafReaderGeometry geometry;
    const qreal w = input.size.width();
    const qreal h = input.size.height();
    geometry.inset = input.isFocusActive ? focusInset : readingInset;
    geometry.topInset = input.isFocusActive ? focusTopInset : readingInset;
    // In normal reading a reader 50 wide would leave 50 - 64 = -14, which becomes 0.
    geometry.innerSize = QSizeF(std::max<qreal>(0, w - 2 * geometry.inset),
                                std::max<qreal>(0, h - geometry.topInset - geometry.inset));
    geometry.layout =
        MushafReaderLayout(input.pageMode, input.page, geometry.innerSize, input.fontScale, input.pageCount);
    if (const MushafSpread* spread = geometry.layout.arrangement.spreadValue()) {
        geometry.pages = spread->pages();
        geometry.doublePage = true;
    } else {
        geometry.pages = geometry.layout.arrangement.pages();
    }

    const qreal width = sliderWidth(w);
    geometry.slider = QRectF((w - width) / 2, h - sliderBottom - sliderHeight, width, sliderHeight);
    geometry.isSliderRevealed = PageSliderReveal::isRevealed(input.cursor, input.size, input.isSliderDragging,
                                                             input.hasSelection, input.isNavigationPanelOpen);
    if (input.isFocusActive) {
        geometry.focusReveal = FocusReveal::at(input.cursor, input.size, input.isNavigationPanelOpen);
    }
    geometry.ayahMenuBottom = input.isFocusActive ? ayahMenuRiseInFocus : ayahMenuRise;
    // Gives 72 + 56 = 128 in normal reading and 24 + 56 = 80 in focus mode.
    geometry.cardReservedBottom = geometry.ayahMenuBottom + cardReserveOverMenu;
    // The tolerance keeps a tiny rounding difference between the two scales from counting as an
    // enlargement.
    geometry.isSwipeEnabled = geometry.layout.scale <= geometry.layout.fitScale + swipeScaleTolerance &&
                              !input.isNavigationPanelOpen;
    return geometry;
}

} // namespace tarvilo
