#pragma once

#include "reader/navigation/PageRange.h"
#include "reader/navigation/PageSliderPreview.h"

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

class TableOfContents;

/// The arithmetic of the page slider, which runs right to left like the book: fraction 0 is the left end
/// and the last page, fraction 1 the right end and page 1.
struct PageSlider {
    /// At least 1.
    qint64 pageCount = 1;

    explicit PageSlider(qint64 pageCount);

    /// The page at a position along the slider; a position that is not a finite number counts as the
    /// right end (page 1), one outside 0...1 as the nearer end.
    qint64 page(double fraction) const;
    /// The position of a page (clamped into the page count); 1 for a one-page slider.
    double fraction(qint64 page) const;
    /// The page, or in two-page display the spread, holding `page` (clamped into the page count).
    PageRange shownPages(qint64 page, bool doublePage) const;
    /// The positions of the starts of every juz after the first, in table order; none without a table.
    std::vector<double> juzMarks(const TableOfContents* contents) const;
    /// The bubble of the page (or spread) at `page`.
    PageSliderPreview preview(qint64 page, bool doublePage, const TableOfContents* contents) const;

    bool operator==(const PageSlider&) const = default;
};

/// When the pointer reveals the page slider.
class PageSliderReveal {
public:
    PageSliderReveal() = delete;

    /// The height of the strip along the reader's bottom edge in which the pointer reveals the slider.
    static constexpr double zoneHeight = 96;

    /// Shown while dragging; else hidden with an ayah selected or a side panel open, or without a pointer;
    /// else shown when the pointer (y growing downwards) lies in the bottom strip of the reader.
    static bool isRevealed(std::optional<QPointF> cursor, QSizeF size, bool isDragging, bool hasSelection,
                           bool isPanelOpen);
};

} // namespace tarvilo
