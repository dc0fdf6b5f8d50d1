#pragma once

#include "design/poster/PosterGlyphs.h"
#include "design/poster/PosterModel.h"
#include "reader/share/PosterPlan.h"

namespace tarvilo {

/// Measures and plans posters with their real glyph words. GUI thread only (the glyph caches are the GUI
/// thread's).
class PosterMeasurer {
public:
    /// The glyph words as the mushaf page draws them: shaped in the page font by its name without font
    /// merging and drawn as glyph runs at exactly the poster's size.
    static const PosterGlyphs& glyphs();

    /// The height the poster view's content needs at the canvas width (its intrinsic layout); no widget is
    /// made.
    static qreal height(const PosterModel& model);
    /// The planner's plan of `model` with `height` as its measure.
    static PosterPlan plan(const PosterModel& model);
};

} // namespace tarvilo
