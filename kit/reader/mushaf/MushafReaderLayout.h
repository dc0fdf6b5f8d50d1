#pragma once

#include "reader/mushaf/MushafArrangement.h"
#include "reader/mushaf/PageDisplayMode.h"

#include <QSizeF>

namespace tarvilo {

/// For one window: one page or a two-page spread, which pages, and the scale they are drawn at. Computed
/// again on every change of window size, preference, page or font scale.
struct MushafReaderLayout {
    /// Two 480-unit pages side by side over a 704-unit height: 15 / 11.
    static constexpr qreal doublePageMinimumAspect = 960.0 / 704.0;
    static constexpr qreal minimumFitScale = 0.3;

    MushafArrangement arrangement;
    /// The largest scale at which the arrangement fits the available size, never below 0.3 (1 when the size
    /// is empty).
    qreal fitScale = 1;
    /// `fitScale` times the user's font scale: what the pages are drawn at.
    qreal scale = 1;

    /// Page 1 alone at scale 1.
    MushafReaderLayout() = default;
    /// `available` is the window's room for the pages (each dimension at least 0). A spread shows for
    /// `double_`, or for `automatic` when `fitsTwoPages(available)`; a single page is clamped to 1 through
    /// `pageCount` (so a count of 0 gives page 0).
    MushafReaderLayout(PageDisplayMode mode, qint64 page, QSizeF available, qreal fontScale,
                       qint64 pageCount);

    bool operator==(const MushafReaderLayout&) const = default;

    /// Whether the size is at least as wide, relative to its height, as two pages side by side; false for an
    /// empty size.
    static bool fitsTwoPages(QSizeF available);
    /// The scale at which `columns` pages side by side fit `available`, at least `minimumFitScale`; 1 when
    /// `columns` or either dimension is not positive.
    static qreal fitScaleFor(int columns, QSizeF available);
};

} // namespace tarvilo
