#pragma once

#include "reader/focus/FocusReveal.h"
#include "reader/mushaf/MushafReaderLayout.h"
#include "reader/mushaf/PageDisplayMode.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

/// Where everything of the page reader goes for one reader size and state: the margin around the pages, the
/// page layout, which pages to load, and the places and visibility of the controls laid over the pages.
/// Pure: computed afresh whenever any input changes.
struct MushafReaderGeometry {
    struct Input {
        /// The whole area of the reader.
        QSizeF size;
        PageDisplayMode pageMode = PageDisplayMode::automatic;
        qint64 page = 1;
        qint64 pageCount = 1;
        double fontScale = 1;
        bool isFocusActive = false;
        /// The pointer in reader coordinates, none while it is outside the reader.
        std::optional<QPointF> cursor;
        /// The table of contents or the search overlay is open.
        bool isNavigationPanelOpen = false;
        bool hasSelection = false;
        bool isSliderDragging = false;
    };

    /// Margin around the pages in normal reading.
    static constexpr qreal readingInset = 32;
    /// In focus mode: a narrow margin on the sides and at the bottom, so the pages do not touch the window's
    /// edges, and at the top the exit button's band (the button, 30 high, 12 from the top, and as much again
    /// below it), so the button never covers a page's head.
    static constexpr qreal focusInset = 12;
    static constexpr qreal focusTopInset = 54;
    static constexpr qreal sliderMaximumWidth = 640;
    /// The slider leaves this much of the reader's width free.
    static constexpr qreal sliderSideRoom = 160;
    static constexpr qreal sliderHeight = 32;
    static constexpr qreal sliderBottom = 16;
    static constexpr qreal ayahMenuRise = 72;
    static constexpr qreal ayahMenuRiseInFocus = 24;
    /// The translation card keeps this much more free at the bottom than the ayah menu's rise.
    static constexpr qreal cardReserveOverMenu = 56;
    static constexpr qreal swipeScaleTolerance = 0.0001;

    /// The margin on the sides and at the bottom, and at the top.
    qreal inset = readingInset;
    qreal topInset = readingInset;
    /// The room for the pages: the size less the margins, never negative.
    QSizeF innerSize;
    MushafReaderLayout layout;
    /// The pages to show, the right page first.
    std::vector<qint64> pages;
    bool doublePage = false;

    /// The page slider's capsule, centred at the bottom.
    QRectF slider;
    bool isSliderRevealed = false;
    /// The focus-mode reveal zones the pointer is in; none outside focus mode.
    std::optional<FocusReveal> focusReveal;
    /// The ayah menu's bottom edge lies this far above the reader's bottom.
    qreal ayahMenuBottom = ayahMenuRise;
    /// Room the translation card leaves free at the bottom.
    qreal cardReservedBottom = ayahMenuRise + cardReserveOverMenu;
    /// Trackpad swipes turn pages (the pages are not enlarged beyond the fit and no side panel is open).
    bool isSwipeEnabled = true;

    static MushafReaderGeometry make(const Input& input);

    /// The slider's width in a reader `readerWidth` wide.
    static qreal sliderWidth(qreal readerWidth);
};

} // namespace tarvilo
