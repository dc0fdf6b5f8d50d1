/*
 * Computes the diamond's text width: 30.4 * sqrt(2), about 43, less the text height.
 */
#include "design/tokens/TarviloComponentMetrics.h"

#include <cmath>

namespace tarvilo {

qreal TarviloComponentMetrics::surahDiamondInnerTextWidth(qreal textHeight) {
    return surahDiamondSize * (1 - 2 * surahDiamondInsetRatio) * std::sqrt(2.0) - textHeight;
}

} // namespace tarvilo
