/*
 * Settles on one page or a spread first, since the scale is then worked out from the number of
 * columns that choice gives.
 */
#include "reader/mushaf/MushafReaderLayout.h"

#include "design/tokens/TarviloLayout.h"

#include <algorithm>

namespace tarvilo {

MushafReaderLayout::MushafReaderLayout(PageDisplayMode mode, qint64 page, QSizeF available, qreal fontScale,
                                       qint64 pageCount) {
    const bool twoPages =
        mode == PageDisplayMode::double_ || (mode == PageDisplayMode::automatic && fitsTwoPages(available));
    if (twoPages) {
        arrangement = MushafArrangement::spread(MushafSpread::containing(page, pageCount));
    } else {
        // The upper bound is applied last and so wins when it is below 1, a case std::clamp does
        // not allow.
        arrangement = MushafArrangement::single(std::min(std::max<qint64>(page, 1), pageCount));
    }
    fitScale = fitScaleFor(arrangement.columnCount(), available);
    scale = fontScale * fitScale;
}

bool MushafReaderLayout::fitsTwoPages(QSizeF available) {
    const qreal width = available.width();
    const qreal height = available.height();
    // 1200 by 800 gives 1.5 and passes; 1000 by 800 gives 1.25 and does not.
    return width > 0 && height > 0 && width / height >= doublePageMinimumAspect;
}

qreal MushafReaderLayout::fitScaleFor(int columns, QSizeF available) {
    const qreal width = available.width();
    const qreal height = available.height();
    // Written as negations so that a NaN dimension also ends here.
    if (columns <= 0 || !(width > 0) || !(height > 0)) {
        return 1;
    }
    const qreal fit =
        std::min(height / TarviloLayout::pageHeight, width / (columns * TarviloLayout::pageWidth));
    // When the floor applies, the pages take more room than `available` has.
    return fit > minimumFitScale ? fit : minimumFitScale;
}

} // namespace tarvilo
