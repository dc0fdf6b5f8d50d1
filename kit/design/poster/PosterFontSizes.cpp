/*
 * Interpolates the poster's type sizes linearly from a scale clamped to 0 to 1; a scale of 0.5
 * gives Arabic 31, translation 17 and footnotes 13.6.
 */
#include "design/poster/PosterFontSizes.h"

#include "design/poster/PosterMetrics.h"

#include <algorithm>
#include <cmath>

namespace tarvilo {

PosterFontSizes PosterFontSizes::at(qreal scale) {
    // NaN counts as the smallest scale as well.
    const qreal s = !(scale > 0) ? 0 : std::min<qreal>(scale, 1);
    PosterFontSizes sizes;
    sizes.arabic = PosterMetrics::arabicMin + (PosterMetrics::arabicMax - PosterMetrics::arabicMin) * s;
    sizes.translation =
        PosterMetrics::translationMin + (PosterMetrics::translationMax - PosterMetrics::translationMin) * s;
    // Depends on the translation size set just before; at scale 0 the ratio gives exactly the
    // minimum, 0.8 × 15 = 12.
    sizes.footnote = std::max(PosterMetrics::footnoteMin, PosterMetrics::footnoteRatio * sizes.translation);
    return sizes;
}

} // namespace tarvilo
